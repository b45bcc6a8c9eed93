#pragma once

#include "core/BarcodeDocument.h"

#include <QString>

#include <functional>
#include <vector>

namespace larkspan::test {

struct ShownMessage
{
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
};

// Message boxes that return at once and remember what they showed.
class RecordingMessageBoxes final : public MessageBoxes
{
public:
    void show(const QString& text, const QString& title, MessageIcon icon) override;
    std::vector<ShownMessage> shown;
    // Called inside show(), as a modal box would let the test act.
    std::function<void(const ShownMessage&)> onShow;
};

// A command host for driving commands without a window.
class FakeHost final : public CommandHost
{
public:
    MessageBoxes& messages() override { return boxes; }
    QString supportEmail() const override { return QStringLiteral("help@example.test"); }
    void processEvents() override;
    void setMousePointer(MousePointer pointer) override { pointers.push_back(pointer); }

    RecordingMessageBoxes boxes;
    std::vector<MousePointer> pointers;
    int eventPumps = 0;
    // Throws from the processEvents call with this 1-based number; 0 = never.
    int throwOnPump = 0;
};

} // namespace larkspan::test
