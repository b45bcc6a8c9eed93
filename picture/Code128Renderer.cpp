#include "Code128Renderer.h"

#include "symbology/Code128Encoding.h"
#include "DeviceContext.h"

#include "symbology/CodePage1252.h"
#include "picture/DrawingSurface.h"
#include "picture/RenderErrors.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace larkspan {

namespace {

constexpr std::int32_t kSymbologyCode128 = 16;
constexpr int kAlignLeft = 1;
constexpr int kAlignCenter = 2;
constexpr int kAlignRight = 3;
constexpr int kAlignJustify = 4;
constexpr int kPosBottom = 1;
constexpr int kPosTop = 2;
constexpr int kStyleBold = 1;
constexpr int kStyleItalic = 2;
constexpr int kStyleUnderline = 4;
constexpr int kStyleStrikeOut = 8;
constexpr qsizetype kMaxFaceNameLength = 30;

// Steps 1 to 3: the field checks in their fixed order, then the character
// scan, whose failure replaces any earlier code.
std::int32_t validate(const Code128Params& p, const std::string& data)
{
    std::int32_t code = RenderOk;
    if (p.ModuleWidth <= 0)
        code = ErrInvalidWidth;
    else if (p.BarHeight <= 0)
        code = ErrInvalidHeight;
    else if (p.CaptionAlign < kAlignLeft || p.CaptionAlign > kAlignJustify)
        code = ErrInvalidCaptionAlignment;
    else if (p.CaptionFontSize <= 0 || p.CaptionFontName.isEmpty() || p.CaptionFontStyle < 0 ||
             p.CaptionFontStyle > 15 || p.Orientation < 0 || p.Orientation > 3)
        code = ErrFontCreation;
    else if (p.Symbology != kSymbologyCode128)
        code = ErrUnknownSymbology;
    else if (p.CaptionPos != kPosBottom && p.CaptionPos != kPosTop)
        code = ErrInvalidCaptionPosition;

    for (const char c : data) {
        if (!Code128AcceptsChar(static_cast<unsigned char>(c))) {
            code = ErrIllegalCharacter;
            break;
        }
    }
    return code;
}

// The caption as the code page can carry it: characters it lacks become '?'.
QString ansiText(const QString& text)
{
    const std::string bytes = toWindows1252(text);
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]) == kUnmappable1252)
            out[i] = QLatin1Char('?');
    }
    return out;
}

LogFont captionFont(const Code128Params& p, int pixelsPerInch)
{
    if (p.CaptionFontName.size() > kMaxFaceNameLength)
        throw std::out_of_range("Subscript out of range");
    LogFont font;
    font.height = -mulDiv(p.CaptionFontSize, pixelsPerInch, 72);
    font.escapement = p.Orientation * 900;
    if (p.Orientation == 0)
        font.escapement = 3600;
    font.weight = (p.CaptionFontStyle & kStyleBold) ? 700 : 400;
    font.italic = (p.CaptionFontStyle & kStyleItalic) != 0;
    font.underline = (p.CaptionFontStyle & kStyleUnderline) != 0;
    font.strikeOut = (p.CaptionFontStyle & kStyleStrikeOut) != 0;
    font.faceName = p.CaptionFontName;
    return font;
}

int pixelsPerInchFor(const Code128Params& p, const DeviceContext& dc)
{
    return (p.Orientation == 1 || p.Orientation == 3) ? dc.pixelsPerInchX() : dc.pixelsPerInchY();
}

bool fits(std::int64_t v) { return v >= -kCode128MaxDrawnExtent && v <= kCode128MaxDrawnExtent; }

// Everything RenderCode128 decides before it paints (steps 1 to 6).
struct Layout
{
    std::vector<Code128Symbol> symbols;
    LogFont font;
    TextMetrics tm;
    QString caption; // as drawn; empty = none
    TextExtent captionExtent;
    std::int64_t wb = 0;
    std::int64_t boxLeft = 0;
    std::int64_t boxRight = 0;
    std::int64_t boxBottom = 0;
};

// Returns 0 with layout filled, or the engine's code; an empty text returns 0
// with no symbols.
std::int32_t layOut(const Code128Params& p, DeviceContext& dc, Layout& layout)
{
    const std::string data = toWindows1252(p.DataText);
    if (const std::int32_t code = validate(p, data); code != RenderOk || data.empty())
        return code;

    layout.symbols = Code128Symbols(data, p.WithCheck == 1);
    layout.wb = std::int64_t{p.ModuleWidth} * Code128TotalModules(layout.symbols);
    layout.boxLeft = p.OriginX;
    layout.boxRight = std::int64_t{p.OriginX} + layout.wb;

    const int ppi = pixelsPerInchFor(p, dc);
    if (std::int64_t{p.CaptionFontSize} * ppi / 72 > kCode128MaxDrawnExtent)
        return ErrOutOfMemory;
    layout.font = captionFont(p, ppi);
    layout.caption = ansiText(p.CaptionText);
    // Without a caption no metric is used, and a batch without captions
    // never has to load the font database.
    if (!layout.caption.isEmpty()) {
        const FontSelection selected(dc, layout.font);
        layout.tm = dc.textMetrics();
        layout.captionExtent = dc.textExtent(layout.caption);
    }

    const std::int64_t originY = p.OriginY;
    const std::int64_t gap = p.CaptionGap;
    if (!layout.caption.isEmpty()) {
        const TextExtent& c = layout.captionExtent;
        if (c.cx > layout.wb)
            layout.boxRight = std::int64_t{p.OriginX} + c.cx + 2 * std::int64_t{layout.tm.internalLeading};
        layout.boxBottom = p.CaptionPos == kPosBottom ? originY + p.BarHeight + gap + layout.tm.height + 2
                                                      : originY + p.BarHeight + gap + c.cy + 2;
        if (!fits(originY + p.BarHeight + gap + c.cy) || !fits(originY + c.cy + gap + 1))
            return ErrOutOfMemory;
    } else {
        layout.boxBottom = originY + p.BarHeight + 1;
    }
    // The background reaches two pixels past boxRight.
    if (!fits(layout.boxLeft) || !fits(layout.boxRight + 2) || !fits(originY) || !fits(layout.boxBottom) ||
        !fits(originY + p.BarHeight))
        return ErrOutOfMemory;
    return RenderOk;
}

int roundHalfEven(double value) { return roundToPixel(value); }

void drawCaption(DeviceContext& dc, const Code128Params& p, const Layout& layout, DcRect rect)
{
    dc.setTextColor(colorFromColorRef(p.TextColor));
    switch (p.CaptionAlign) {
    case kAlignLeft: dc.drawText(layout.caption, rect, TextAlign::Left); break;
    case kAlignCenter: dc.drawText(layout.caption, rect, TextAlign::Center); break;
    case kAlignRight: dc.drawText(layout.caption, rect, TextAlign::Right); break;
    case kAlignJustify: {
        const auto count = static_cast<int>(std::min<qsizetype>(layout.caption.size(), std::numeric_limits<int>::max()));
        dc.setTextCharacterExtra(justifyCharacterExtra(rect.width(), count, layout.tm.aveCharWidth));
        // The measuring call narrows the rectangle to the spaced text, which
        // is then centred in it. The extra stays set on the context.
        dc.calcTextRect(layout.caption, rect);
        dc.drawText(layout.caption, rect, TextAlign::Center);
        break;
    }
    default: break;
    }
}

void paint(Code128Params& params, DeviceContext& dc, const Layout& layout);

} // namespace

int justifyCharacterExtra(int rectWidth, int charCount, int aveCharWidth)
{
    if (charCount <= 0)
        return 0;
    const int perChar = roundHalfEven(static_cast<double>(rectWidth) / charCount);
    return perChar - aveCharWidth;
}

std::pair<std::int32_t, std::int32_t> MeasureCode128(const Code128Params& params, DeviceContext& dc)
{
    const std::string data = toWindows1252(params.DataText);
    if (data.empty() || validate(params, data) == ErrIllegalCharacter)
        return {0, 0};
    const auto symbols = Code128Symbols(data, params.WithCheck == 1);
    std::int64_t height = params.BarHeight;
    if (!params.CaptionText.isEmpty() && params.CaptionFontSize > 0 &&
        std::int64_t{params.CaptionFontSize} * pixelsPerInchFor(params, dc) / 72 <= kCode128MaxDrawnExtent) {
        const FontSelection selected(dc, captionFont(params, pixelsPerInchFor(params, dc)));
        height += std::int64_t{params.CaptionGap} + dc.textMetrics().height;
    }
    const std::int64_t width = std::int64_t{params.ModuleWidth} * Code128TotalModules(symbols);
    const auto clamp32 = [](std::int64_t v) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    return {clamp32(height), clamp32(width)};
}

QString Code128ErrorText(std::int32_t code) { return renderErrorText(code); }

std::int32_t RenderCode128(Code128Params& params, DeviceContext& dc)
{
    Layout layout;
    if (const std::int32_t code = layOut(params, dc, layout); code != RenderOk || layout.symbols.empty())
        return code;
    paint(params, dc, layout);
    return RenderOk;
}

namespace {

// Steps 7 on: paints what layOut decided, which succeeded for params and dc.
void paint(Code128Params& params, DeviceContext& dc, const Layout& layout)
{

    // Every coordinate below lies inside the checked box, so 32 bits hold it.
    const int originX = params.OriginX;
    const int originY = params.OriginY;
    const int boxLeft = static_cast<int>(layout.boxLeft);
    const int boxRight = static_cast<int>(layout.boxRight);
    const int boxBottom = static_cast<int>(layout.boxBottom);
    const int wb = static_cast<int>(layout.wb);
    const bool hasCaption = !layout.caption.isEmpty();
    const TextExtent c = layout.captionExtent;
    const bool captionWider = hasCaption && c.cx > wb;

    std::optional<FontSelection> selected;
    if (hasCaption)
        selected.emplace(dc, layout.font);

    dc.setBrush(colorFromColorRef(params.BackColor));
    dc.setPen(std::nullopt);
    dc.rectangle(boxLeft, originY, boxRight + 2, boxBottom);
    dc.setPen(QColor(Qt::black));
    dc.setBrush(QColor(Qt::white));

    const QColor barColor = colorFromColorRef(params.BarColor);
    dc.setBrush(barColor);
    dc.setPen(barColor);
    dc.setTextColor(colorFromColorRef(params.TextColor));

    if (params.Orientation == 0) {
        int barTop = originY;
        DcRect topRect;
        if (hasCaption && params.CaptionPos == kPosTop) {
            const int right = captionWider ? originX + c.cx + layout.tm.internalLeading : originX + wb;
            topRect = {originX, originY, right, originY + c.cy + params.CaptionGap};
            barTop = originY + c.cy + params.CaptionGap + 1;
        }

        const int xStart = captionWider ? boxLeft + roundHalfEven(((boxRight - boxLeft) - wb) / 2.0) : originX;
        const int m = params.ModuleWidth;
        // Bars and spaces as one row of runs, bar first. The spaces lie on the
        // background rectangle just painted, so painting them in its colour
        // changes no pixel and lets every row of the symbol come out alike.
        std::vector<int> runs;
        runs.reserve(layout.symbols.size() * 7);
        for (const Code128Symbol& symbol : layout.symbols) {
            bool bar = true;
            for (const std::uint8_t width : symbol.pattern.elements()) {
                if (bar != (runs.size() % 2 == 0))
                    runs.push_back(0); // keep the bar/space alternation
                runs.push_back(width * m);
                bar = !bar;
            }
        }
        dc.fillRuns(xStart, barTop, barTop + params.BarHeight, runs, barColor, colorFromColorRef(params.BackColor));
        const int xEnd = xStart + wb;

        if (hasCaption) {
            DcRect rect = topRect;
            if (params.CaptionPos == kPosBottom) {
                const int top = barTop + params.BarHeight + params.CaptionGap;
                const int right = captionWider ? originX + c.cx + 2 * layout.tm.internalLeading : xEnd;
                rect = {originX, top, right, top + c.cy};
            }
            drawCaption(dc, params, layout, rect);
        }

        params.OutHeight = boxBottom - originY;
        params.OutWidth = boxRight - boxLeft;
    }

    dc.setBrush(std::nullopt);
    dc.setPen(QColor(Qt::black));
}

} // namespace

std::int32_t DrawCode128(DrawingSurface& picture, const Code128WindowInput& input, Code128Params& record)
{
    picture.cls();
    record.DataText = input.text;
    record.Reserved2.clear();
    record.Reserved3.clear();
    record.CaptionText = input.withCaption ? input.text : QString();
    record.CaptionFontName = QStringLiteral("Courier New");
    record.Symbology = kSymbologyCode128;
    record.CaptionAlign = kAlignLeft;
    record.CaptionPos = input.captionPositionIndex + 1;
    record.CaptionFontSize = 10;
    record.CaptionFontStyle = input.captionStyleIndex;
    record.BarHeight = 40;
    record.OriginX = 0;
    record.OriginY = 0;
    record.ModuleWidth = 1;
    record.CaptionGap = 4;
    record.Reserved16 = 1;
    record.Reserved17 = 1;
    record.OutWidth = 0;
    record.OutHeight = 0;
    record.Orientation = 0;
    record.BarColor = 0x000000;
    record.BackColor = 0xFFFFFF;
    record.TextColor = 0x000000;
    record.WithCheck = 1;

    // Laying out needs the fonts only, no pixels.
    QImage noPixels;
    DeviceContext measuring(noPixels);
    Layout layout;
    if (const std::int32_t code = layOut(record, measuring, layout); code != RenderOk || layout.symbols.empty())
        return code; // nothing to draw
    // The window sized the picture for a short text; a longer one (a
    // restored text has no length limit) would be cut off, so make room for
    // the whole box, background rectangle included.
    const int needWidth = static_cast<int>(std::max<std::int64_t>(layout.boxRight + 2, 0));
    const int needHeight = static_cast<int>(std::max<std::int64_t>(layout.boxBottom, 0));
    picture.setPixelSize(std::max(picture.pixelWidth(), needWidth), std::max(picture.pixelHeight(), needHeight));

    // Everything the engine paints lies in its box, on the cleared picture.
    // The box's last two columns get only the background rectangle; when that
    // is the picture's own background they are left alone, so the pixels to
    // make are just the OutWidth x OutHeight the generate command keeps.
    const QColor back = colorFromColorRef(record.BackColor);
    const auto boxRight = static_cast<int>(layout.boxRight);
    const bool blank = picture.blank(); // no background picture shows
    const bool sameBackground = blank && back.rgb() == picture.backgroundPixel();
    const int drawnRight = sameBackground ? boxRight : boxRight + 2;
    const QRect box(QPoint(static_cast<int>(layout.boxLeft), record.OriginY),
                    QPoint(drawnRight - 1, static_cast<int>(layout.boxBottom) - 1));
    DeviceContext dc(picture.pixelsWithin(box), box);
    // The box was just made in the background colour, so painting the
    // background rectangle over it again can be skipped.
    if (blank)
        dc.assumeFilled(box, picture.backgroundPixel());
    paint(record, dc, layout);
    return RenderOk;
}

} // namespace larkspan
