#include "StepRunner.h"

#include "ErrorReport.h"

#include <new>
#include <stdexcept>

namespace larkspan {

StepRunner::StepRunner(QString handler, MessageBoxes& messages, QString supportEmail)
    : handler_(std::move(handler)), messages_(messages), supportEmail_(std::move(supportEmail))
{
}

void StepRunner::report(int number, const QString& description)
{
    ++failures_;
    messages_.show(buildErrorReport(description, handler_, number, supportEmail_), kErrorReportTitle,
                   MessageIcon::Exclamation);
}

QString describeException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace larkspan
