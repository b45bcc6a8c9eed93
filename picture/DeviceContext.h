#pragma once

// A small GDI-like drawing layer of our own over a QImage, with just what the
// Code 128 renderer needs: a selected font described by LOGFONT-like
// attributes, its text metrics and text extents, a pen and a brush, filled
// rectangles, and single-line text in a rectangle. Coordinates are device
// pixels; the image is 96 dpi. Every call that paints opens its own QPainter
// and closes it before returning, so the image can be read at any time.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace larkspan {

// A rectangle in pixels; right and bottom are exclusive.
struct DcRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const DcRect&) const = default;
};

// Attributes of a font to create, after LOGFONT.
struct LogFont
{
    // < 0: character (em) height in pixels; > 0: cell height (ascent plus
    // descent) in pixels; 0: a default 12 pixels.
    int height = 0;
    int escapement = 0; // text angle in tenths of a degree, counter-clockwise
    int weight = 400;   // 100..900; 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString faceName; // "Courier New" and "Arial" map to their Liberation faces
};

// Metrics of the selected font, in pixels, and how each comes from Qt:
// - height = QFontMetrics::height() (ascent + descent: the cell height);
// - ascent, descent = QFontMetrics::ascent(), descent();
// - internalLeading = height - the em height (the font's pixel size): the
//   room for accents inside the cell, as a Windows font reports it;
// - externalLeading = QFontMetrics::leading(), never negative: the extra line
//   gap the font designer recommends outside the cell;
// - aveCharWidth = QFontMetrics::averageCharWidth() (the font's OS/2
//   xAvgCharWidth, the same table value Windows reports).
struct TextMetrics
{
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
};

struct TextExtent
{
    int cx = 0;
    int cy = 0;
    bool operator==(const TextExtent&) const = default;
};

enum class TextAlign { Left, Center, Right };

// Pixels per inch of every device context of this layer.
inline constexpr int kDcPixelsPerInch = 96;

// a * b / c rounded to the nearest integer, halves away from zero, computed
// without intermediate overflow; -1 when c is 0 or the result does not fit
// 32 bits (callers check their ranges first).
int mulDiv(int a, int b, int c);

// 0x00BBGGRR to a colour.
QColor colorFromColorRef(std::int32_t colorRef);

class DeviceContext
{
public:
    // Draws into target, which must outlive this object. Starts with the
    // default font (Liberation Sans 12 px), a black pen, a white brush, black
    // text, transparent text background and no character extra.
    explicit DeviceContext(QImage& target);
    // The same, drawing only inside clip (pixels): nothing outside it changes.
    DeviceContext(QImage& target, const QRect& clip);

    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    int pixelsPerInchX() const { return kDcPixelsPerInch; }
    int pixelsPerInchY() const { return kDcPixelsPerInch; }

    // Selects a new font built from the attributes and returns the one that
    // was selected, so a caller can put it back (see FontSelection).
    LogFont selectFont(const LogFont& font);
    const LogFont& font() const { return logFont_; }
    TextMetrics textMetrics() const;

    // Width and height of text on one line in the selected font: the sum of
    // the characters' advances plus the character extra once per character,
    // and the cell height.
    TextExtent textExtent(QStringView text) const;

    // nullopt is the null pen or brush: nothing is drawn with it.
    void setPen(std::optional<QColor> color) { pen_ = color; }
    void setBrush(std::optional<QColor> color) { brush_ = color; }
    void setTextColor(QColor color) { textColor_ = color; }
    QColor textColor() const { return textColor_; }
    void setTextCharacterExtra(int extra) { characterExtra_ = extra; }
    int textCharacterExtra() const { return characterExtra_; }

    // Fills left..right-1 by top..bottom-1 with the brush and outlines the
    // same pixels with a 1-pixel pen. Corners in any order; clipped to the image.
    void rectangle(int left, int top, int right, int bottom);

    // Tells the context that every pixel of area already holds rgb (the
    // stored 32-bit value), so an opaque fill of that colour inside area can
    // be skipped. Forgotten at the next drawing that is not skipped.
    void assumeFilled(const QRect& area, QRgb rgb) { known_ = Known{area, rgb}; }

    // Fills runs side by side from x = left over rows top..bottom-1, the
    // first widths[0] pixels wide in the colour first, the next in second and
    // so on alternating; the pixels of filling each run's rectangle with a
    // brush and pen of its colour. Clipped to the image. Widths are >= 0.
    void fillRuns(int left, int top, int bottom, std::span<const int> widths, QColor first, QColor second);

    // Draws text on one line at the top of rect, aligned left, centred or
    // right, clipped to rect, in the text colour with a transparent background;
    // the character extra follows every character. Returns the text height.
    int drawText(QStringView text, const DcRect& rect, TextAlign align);
    // The measuring variant: draws nothing and narrows rect so that it bounds
    // the text: right = left + text width, bottom = top + text height.
    int calcTextRect(QStringView text, DcRect& rect) const;

private:
    // The advance of c in the selected font, remembered for Latin-1.
    int advance(const QFontMetrics& metrics, QChar c) const;

    // Where drawing may change pixels: the image, within the clip if set.
    QRect drawable() const { return clip_ ? *clip_ & target_.rect() : target_.rect(); }
    // Fills left..right-1 by top..bottom-1 with rgb, clipped to drawable().
    void fillOpaque(int left, int top, int right, int bottom, QRgb rgb);

    struct Known
    {
        QRect area;
        QRgb rgb;
    };

    QImage& target_;
    std::optional<QRect> clip_;
    std::optional<Known> known_;
    LogFont logFont_;
    // A Qt font with what has been measured of it, shared by every context
    // on this thread that selects the same logical font.
    struct MeasuredFont;
    static std::shared_ptr<MeasuredFont> fontFor(const LogFont& log);
    const QFont& qtFont() const;

    std::shared_ptr<MeasuredFont> font_;
    std::optional<QColor> pen_ = QColor(Qt::black);
    std::optional<QColor> brush_ = QColor(Qt::white);
    QColor textColor_ = Qt::black;
    int characterExtra_ = 0;
};

// Selects a font for the life of a scope and puts the previous one back.
class FontSelection
{
public:
    FontSelection(DeviceContext& dc, const LogFont& font) : dc_(dc), previous_(dc.selectFont(font)) {}
    ~FontSelection() { dc_.selectFont(previous_); }
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    DeviceContext& dc_;
    LogFont previous_;
};

} // namespace larkspan
