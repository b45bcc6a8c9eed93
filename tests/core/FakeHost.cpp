#include "FakeHost.h"

#include <stdexcept>

namespace larkspan::test {

void RecordingMessageBoxes::show(const QString& text, const QString& title, MessageIcon icon)
{
    shown.push_back({text, title, icon});
    if (onShow)
        onShow(shown.back());
}

void FakeHost::processEvents()
{
    ++eventPumps;
    if (eventPumps == throwOnPump)
        throw std::runtime_error("Injected failure");
}

} // namespace larkspan::test
