#pragma once

#include "MessageBoxes.h"

#include <QString>

#include <exception>
#include <functional>

namespace larkspan {

// Runs the numbered steps of a command handler. A step that throws is
// reported in the common "Application Error" box with its number, and the
// handler goes on with the next step. A condition that throws counts as met,
// so the handler goes on with the first step inside it.
class StepRunner
{
public:
    StepRunner(QString handler, MessageBoxes& messages, QString supportEmail);

    void step(int number, const std::function<void()>& action);
    bool test(int number, const std::function<bool()>& condition);

    int lastStep() const { return lastStep_; }
    int failures() const { return failures_; }

private:
    void report(int number, const QString& description);

    QString handler_;
    MessageBoxes& messages_;
    QString supportEmail_;
    int lastStep_ = 0;
    int failures_ = 0;
};

// The run-time description of an exception, as the error report shows it.
QString describeException(std::exception_ptr error);

} // namespace larkspan
