#include "ErrorReport.h"

namespace larkspan {

QString buildErrorReport(const QString& description, const QString& handler, int step,
                         const QString& supportEmail)
{
    // The form's qualified name carries the build stamp users have always
    // quoted to support; it stays as it is.
    return description + QStringLiteral("\r\n") + QStringLiteral("in Larkspan11/7/2013.Form1.") + handler +
           QLatin1Char(' ') + QStringLiteral("at line ") + QString::number(step) + QStringLiteral("\r\r") +
           QStringLiteral("Please email screenshot of this message to ") + supportEmail;
}

} // namespace larkspan
