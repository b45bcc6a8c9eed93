#pragma once
#include <QGroupBox>

namespace larkspan {

// A frame as the window is designed: its caption, a one-pixel border and an
// inside of the widget's own window colour (white, or the skin's button face).
// The platform style fills group boxes with a shade of grey of its own, on
// which the white option buttons, check box and labels stood out as patches.
// A skin's style sheet, when there is one, draws the frame as it says.
class FrameBox final : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace larkspan
