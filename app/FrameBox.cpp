/*
 * Paints a group box as a one-pixel rectangle whose top edge runs through the caption's middle.
 * The caption is drawn over a patch of window colour. A style sheet on the widget or any ancestor
 * hands painting back to QGroupBox.
 */
#include "FrameBox.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace larkspan {

namespace {

constexpr int kCaptionIndent = 6; // pixels from the frame's left edge

bool styledBySheet(const QWidget* widget)
{
    // A sheet set only on the window or a parent frame still counts.
    for (; widget != nullptr; widget = widget->parentWidget())
        if (!widget->styleSheet().isEmpty())
            return true;
    return false;
}

} // namespace

void FrameBox::paintEvent(QPaintEvent* event)
{
    if (styledBySheet(this)) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The caption sits on the top border line, which breaks around it.
    QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    label.moveLeft(kCaptionIndent);
    const int top = label.center().y();

    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(QRect(0, top, width() - 1, height() - 1 - top));
    // Widened two pixels each side, so the border line stops short of the caption's text.
    painter.fillRect(label.adjusted(-2, 0, 2, 0), palette().window());
    style()->drawItemText(&painter, label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

} // namespace larkspan
