#pragma once

#include "MessageBoxes.h"

#include <QString>

#include <exception>

namespace larkspan {

// The run-time description of an exception, as the error report shows it.
QString describeException(std::exception_ptr error);

// Runs the numbered steps of a command handler. A step that throws is
// reported in the common "Application Error" box with its number, and the
// handler goes on with the next step. A condition that throws counts as met,
// so the handler goes on with the first step inside it.
class StepRunner
{
public:
    StepRunner(QString handler, MessageBoxes& messages, QString supportEmail);

    // Templates rather than std::function: a command runs twenty steps or so
    // per barcode, and wrapping each lambda could cost an allocation.
    template <typename Action>
    void step(int number, Action&& action)
    {
        lastStep_ = number;
        try {
            action();
        } catch (...) {
            report(number, describeException(std::current_exception()));
        }
    }
    template <typename Condition>
    bool test(int number, Condition&& condition)
    {
        lastStep_ = number;
        try {
            return condition();
        } catch (...) {
            report(number, describeException(std::current_exception()));
            return true;
        }
    }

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

} // namespace larkspan
