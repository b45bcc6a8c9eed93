#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringView>

namespace larkspan {

// Draws text on target exactly as a QPainter with the given render hints,
// font, an opaque pen of color and the clip rectangle would with
// drawText(x, baseline, text): same pixels, without a painter or text shaping
// per call. The text's pixels are drawn once per thread into a scratch image
// and remembered by font and text, then stamped; this holds because text
// without antialiasing sets whole pixels in the pen colour and leaves the
// rest, wherever it is drawn at whole-pixel positions. Anything else (an
// antialiased font, a translucent colour, an image that is not 32-bit RGB,
// text wider than a scratch image) is drawn through QPainter as before.
void stampText(QImage& target, const QFont& font, QPainter::RenderHints hints, QStringView text, int x,
               int baseline, QColor color, const QRect& clip);

// stampText for many texts in one font on one target: the font is looked up
// once. Lives on one thread, for the length of one drawing call.
class TextStamper
{
public:
    TextStamper(const QImage& target, const QFont& font, QPainter::RenderHints hints);
    void draw(QImage& target, QStringView text, int x, int baseline, QColor color, const QRect& clip);

private:
    struct Table;
    QFont font_;
    QPainter::RenderHints hints_;
    Table* table_ = nullptr; // this thread's stamps of the font; null: draw directly
};

} // namespace larkspan
