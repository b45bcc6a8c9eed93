#include "LabelPainter.h"

#include "picture/Fonts.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace larkspan {

QFont labelFont(const LayoutText& text, int pixelSize, bool raster)
{
    QFont font;
    switch (text.face) {
    case TextFace::OcrB:
        // The plain cut of the family (the others are Sharp, Outline and
        // Inverted forms of it).
        font.setFamily(QStringLiteral("OCR B"));
        font.setStyleName(QStringLiteral("Regular"));
        break;
    case TextFace::Window:
        font.setFamily(resolveFontFamily(QStringLiteral("Arial")));
        font.setBold(true);
        break;
    case TextFace::Caption:
        font.setFamily(resolveFontFamily(QStringLiteral("Courier New")));
        font.setBold((text.style & 1) != 0);
        font.setItalic((text.style & 2) != 0);
        font.setUnderline((text.style & 4) != 0);
        break;
    }
    font.setPixelSize(std::max(1, pixelSize));
    font.setStyleStrategy(raster ? QFont::NoAntialias : QFont::PreferDefault);
    font.setHintingPreference(raster ? QFont::PreferFullHinting : QFont::PreferNoHinting);
    return font;
}

void turnPainter(QPainter& painter, QPointF origin, QSizeF size, int degrees)
{
    painter.translate(origin);
    if (degrees == 90)
        painter.translate(size.height(), 0);
    else if (degrees == 180)
        painter.translate(size.width(), size.height());
    else if (degrees == 270)
        painter.translate(0, size.width());
    painter.rotate(degrees);
    painter.translate(-origin);
}

QImage turned(const QImage& picture, int degrees)
{
    return degrees == 0 ? picture : picture.transformed(QTransform().rotate(degrees));
}

void paintLayout(QPainter& painter, const SymbolLayout& layout, QPointF origin, double unitsPerModule,
                 bool wholeUnits)
{
    const auto at = [&](double modules, double offset) {
        const double v = offset + modules * unitsPerModule;
        return wholeUnits ? std::round(v) : v;
    };
    // A matrix symbol's bars are one shape: filled as one path, the edges
    // where two rows' runs meet leave no seam when a viewer blends edges.
    QPainterPath matrix;
    for (const LayoutBar& bar : layout.bars) {
        const double left = at(bar.x, origin.x());
        const double top = at(bar.top, origin.y());
        const QRectF box(left, top, at(bar.x + bar.width, origin.x()) - left,
                         at(bar.top + bar.height, origin.y()) - top);
        if (layout.matrix)
            matrix.addRect(box);
        else
            painter.fillRect(box, Qt::black);
    }
    if (layout.matrix) {
        matrix.setFillRule(Qt::WindingFill);
        painter.fillPath(matrix, Qt::black);
    }
    painter.setPen(Qt::black);
    // Texts of one face and size share a font: a symbol's digits are set one
    // by one, and a font and its metrics cost more than drawing a digit.
    std::optional<QFontMetricsF> metrics;
    const LayoutText* fontOf = nullptr;
    for (const LayoutText& text : layout.texts) {
        if (fontOf == nullptr || fontOf->face != text.face || fontOf->style != text.style ||
            fontOf->size != text.size) {
            const QFont font =
                labelFont(text, static_cast<int>(std::lround(text.size * unitsPerModule)), wholeUnits);
            painter.setFont(font);
            metrics.emplace(font, painter.device());
            fontOf = &text;
        }
        const double advance = metrics->horizontalAdvance(text.text);
        double x = origin.x() + text.centreX * unitsPerModule - advance / 2;
        double y = origin.y() + text.baseline * unitsPerModule;
        if (wholeUnits) {
            x = std::round(x);
            y = std::round(y);
        }
        painter.drawText(QPointF(x, y), text.text);
    }
}

namespace {

// One character as a picture draws it: its dark pixels in a grey box whose
// top left corner lies at `offset` from the pen's origin on the baseline.
struct Glyph
{
    // A run of black pixels in one row of the box.
    struct Span
    {
        int row;
        int first;
        int last;
    };

    QImage box;
    QPoint offset;
    double advance = 0;      // pixels
    std::vector<Span> spans; // the box's black, when it holds only black and white
    bool twoTone = false;
};

// A symbol's digits are set one at a time, the same few thousands of times
// over in a batch: each is drawn once per thread, face and size, then copied.
const Glyph& glyphOf(const LayoutText& text, int pixelSize, QChar character)
{
    struct Key
    {
        TextFace face;
        int style;
        int pixelSize;
        char16_t character;
        auto operator<=>(const Key&) const = default;
    };
    thread_local std::map<Key, Glyph> cache;
    const Key key{text.face, text.style, pixelSize, character.unicode()};
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    const QFont font = labelFont(text, pixelSize, true);
    const QString one(character);
    const QFontMetricsF metrics(font);
    // The box holds the glyph and, for underlined text, its stretch of line.
    QRect bounds = QFontMetrics(font).boundingRect(one);
    if (font.underline())
        bounds |= QRect(0, 0, static_cast<int>(std::ceil(metrics.horizontalAdvance(one))),
                        static_cast<int>(std::ceil(metrics.underlinePos())) + 2);
    bounds.adjust(-2, -2, 2, 2);
    Glyph glyph{QImage(bounds.size(), QImage::Format_Grayscale8),
                bounds.topLeft(),
                metrics.horizontalAdvance(one),
                {}};
    glyph.box.fill(255);
    {
        QPainter painter(&glyph.box);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(-bounds.topLeft(), one);
    }
    // Unantialiased glyphs are black and white: stamping then only blackens
    // runs, a few per row, instead of comparing every pixel of the box.
    glyph.twoTone = true;
    for (int row = 0; row < glyph.box.height() && glyph.twoTone; ++row) {
        const uchar* line = glyph.box.constScanLine(row);
        for (int col = 0; col < glyph.box.width(); ++col) {
            if (line[col] != 0 && line[col] != 255) {
                glyph.twoTone = false;
                break;
            }
            if (line[col] == 0 && (col == 0 || line[col - 1] != 0))
                glyph.spans.push_back({row, col, col});
            if (line[col] == 0)
                glyph.spans.back().last = col;
        }
    }
    // A handful of faces and sizes in any one run; a runaway is dropped.
    if (cache.size() > 4096)
        cache.clear();
    return cache.emplace(key, std::move(glyph)).first->second;
}

// Darkens image with glyph at pen position (x, y), clipped to the image.
void stamp(QImage& image, const Glyph& glyph, int x, int y)
{
    if (glyph.twoTone) {
        const QPoint at = QPoint(x, y) + glyph.offset;
        for (const Glyph::Span& span : glyph.spans) {
            const int row = at.y() + span.row;
            const int first = std::max(0, at.x() + span.first);
            const int last = std::min(image.width() - 1, at.x() + span.last);
            if (row >= 0 && row < image.height() && first <= last)
                std::memset(image.scanLine(row) + first, 0, static_cast<std::size_t>(last - first + 1));
        }
        return;
    }
    const QRect target = QRect(QPoint(x, y) + glyph.offset, glyph.box.size()) & image.rect();
    for (int row = target.top(); row <= target.bottom(); ++row) {
        uchar* out = image.scanLine(row);
        const uchar* in = glyph.box.constScanLine(row - y - glyph.offset.y());
        for (int col = target.left(); col <= target.right(); ++col)
            out[col] = std::min(out[col], in[col - x - glyph.offset.x()]);
    }
}

} // namespace

void prepareLabelFacesForThreads()
{
    BarcodeRequest request;
    request.symbology = Symbology::UpcA;
    request.text = QStringLiteral("036000291452");
    rasterizeLayout(layOutSymbol(request, {}), 1);
    request.symbology = Symbology::Code39;
    rasterizeLayout(layOutSymbol(request, {}), 1);
    request.symbology = Symbology::Code128;
    for (int style = 0; style < 5; ++style) {
        request.captionStyle = style;
        rasterizeLayout(layOutSymbol(request, {}), 1);
    }
}

QImage rasterizeLayout(const SymbolLayout& layout, int pixelsPerModule)
{
    if (layout.bars.empty())
        return {};
    const int n = std::max(1, pixelsPerModule);
    QImage image(static_cast<int>(std::ceil(layout.width * n - 1e-6)),
                 static_cast<int>(std::ceil(layout.height * n - 1e-6)), QImage::Format_Grayscale8);
    image.fill(255);
    // Bars at whole pixels, straight into grey bytes (a quarter of what
    // QPainter fills in 32-bit colour). Rows between two bar ends are alike:
    // the first of them is drawn and copied down.
    std::vector<QRect> boxes;
    std::vector<int> edges{0, image.height()};
    for (const LayoutBar& bar : layout.bars) {
        const QRect box =
            QRect(QPoint(static_cast<int>(std::round(bar.x * n)), static_cast<int>(std::round(bar.top * n))),
                  QPoint(static_cast<int>(std::round((bar.x + bar.width) * n)) - 1,
                         static_cast<int>(std::round((bar.top + bar.height) * n)) - 1)) &
            image.rect();
        if (box.isEmpty())
            continue;
        boxes.push_back(box);
        edges.push_back(box.top());
        edges.push_back(box.bottom() + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Boxes by their tops, taken in as the rows reach them: a matrix symbol
    // has a few hundred, a row of modules each.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    std::vector<QRect> open;
    std::size_t next = 0;
    uchar* bits = image.bits();
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        uchar* first = bits + stride * static_cast<std::size_t>(edges[e]);
        for (; next < boxes.size() && boxes[next].top() <= edges[e]; ++next)
            open.push_back(boxes[next]);
        std::erase_if(open, [&](const QRect& box) { return box.bottom() < edges[e]; });
        bool dark = false;
        for (const QRect& box : open) {
            std::memset(first + box.left(), 0, static_cast<std::size_t>(box.width()));
            dark = true;
        }
        for (int row = edges[e] + 1; dark && row < edges[e + 1]; ++row)
            std::memcpy(bits + stride * static_cast<std::size_t>(row), first, stride);
    }
    for (const LayoutText& text : layout.texts) {
        const int pixelSize = std::max(1, static_cast<int>(std::lround(text.size * n)));
        if (text.text.size() == 1) {
            const Glyph& glyph = glyphOf(text, pixelSize, text.text.front());
            stamp(image, glyph, static_cast<int>(std::round(text.centreX * n - glyph.advance / 2)),
                  static_cast<int>(std::round(text.baseline * n)));
            continue;
        }
        // Longer texts: each character stamped where drawing the whole text
        // would put it. OCR B and the caption face are monospaced, without
        // kerning: the advances add up. The window's face kerns, so its text
        // is laid out as a whole.
        const int y = static_cast<int>(std::round(text.baseline * n));
        if (text.face != TextFace::Window) {
            double advance = 0;
            for (const QChar c : text.text)
                advance += glyphOf(text, pixelSize, c).advance;
            double pen = std::round(text.centreX * n - advance / 2);
            for (const QChar c : text.text) {
                const Glyph& glyph = glyphOf(text, pixelSize, c);
                stamp(image, glyph, static_cast<int>(std::round(pen)), y);
                pen += glyph.advance;
            }
            continue;
        }
        const QFont font = labelFont(text, pixelSize, true);
        QTextLayout shaped(text.text, font);
        shaped.beginLayout();
        shaped.createLine();
        shaped.endLayout();
        const double x = std::round(text.centreX * n - QFontMetricsF(font).horizontalAdvance(text.text) / 2);
        qsizetype i = 0;
        for (const QGlyphRun& run : shaped.glyphRuns()) {
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < positions.size() && i < text.text.size(); ++g, ++i)
                stamp(image, glyphOf(text, pixelSize, text.text[i]),
                      static_cast<int>(std::round(x + positions[g].x())), y);
        }
    }
    return image;
}

namespace {

// The rows, in modules, that every bar but those across the whole width
// covers; nullopt without such rows.
std::optional<std::pair<double, double>> barRows(const SymbolLayout& layout)
{
    double top = 0;
    double bottom = layout.height;
    bool any = false;
    for (const LayoutBar& bar : layout.bars) {
        if (bar.width >= layout.width)
            continue;
        top = std::max(top, bar.top);
        bottom = std::min(bottom, bar.top + bar.height);
        any = true;
    }
    if (!any || bottom <= top)
        return std::nullopt;
    return std::pair{top, bottom};
}

constexpr int kBandHalfRows = 8;

} // namespace

QRectF matrixArea(const SymbolLayout& layout)
{
    if (layout.bars.empty())
        return {};
    double left = layout.bars.front().x;
    double top = layout.bars.front().top;
    double right = left;
    double bottom = top;
    for (const LayoutBar& bar : layout.bars) {
        left = std::min(left, bar.x);
        top = std::min(top, bar.top);
        right = std::max(right, bar.x + bar.width);
        bottom = std::max(bottom, bar.top + bar.height);
    }
    const double quiet = layout.matrixQuiet;
    return QRectF(QPointF(left - quiet, top - quiet), QPointF(right + quiet, bottom + quiet));
}

namespace {

// The share of each pixel that [from, to) covers, from pixel `first` (set
// here) up to the last it reaches, at most pixel count - 1; in pixels.
void coverShares(double from, double to, int count, int& first, std::vector<double>& shares)
{
    first = std::max(0, static_cast<int>(std::floor(from)));
    const int end = std::min(count, static_cast<int>(std::ceil(to)));
    shares.assign(static_cast<std::size_t>(std::max(0, end - first)), 0.0);
    for (int p = first; p < end; ++p)
        shares[static_cast<std::size_t>(p - first)] =
            std::min(to, p + 1.0) - std::max(from, static_cast<double>(p));
}

std::uint8_t greyOf(double cover)
{
    if (cover <= 0)
        return 255;
    if (cover >= 1)
        return 0;
    return static_cast<std::uint8_t>(std::lround(255 * (1 - cover)));
}

// rasterizeMatrix at whole pixels a module: every pixel is wholly in a bar
// or out of all of them, black or white.
QImage wholePixelMatrix(const SymbolLayout& layout, const QRectF& area, int n, int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(255);
    const auto at = [n](double modules) { return static_cast<int>(std::round(modules * n)); };
    for (const LayoutBar& bar : layout.bars) {
        const int left = std::max(0, at(bar.x - area.left()));
        const int right = std::min(width, at(bar.x + bar.width - area.left()));
        const int top = std::max(0, at(bar.top - area.top()));
        const int bottom = std::min(height, at(bar.top + bar.height - area.top()));
        for (int y = top; left < right && y < bottom; ++y)
            std::memset(image.scanLine(y) + left, 0, static_cast<std::size_t>(right - left));
    }
    return image;
}

} // namespace

QImage rasterizeMatrix(const SymbolLayout& layout, double pixelsPerModule)
{
    const QRectF area = matrixArea(layout);
    if (area.isEmpty() || !(pixelsPerModule > 0))
        return {};
    const double n = pixelsPerModule;
    const bool whole = n == std::round(n);
    const auto at = [&](double modules) { return whole ? std::round(modules * n) : modules * n; };
    const int width = static_cast<int>(std::ceil(area.width() * n - 1e-6));
    const int height = static_cast<int>(std::ceil(area.height() * n - 1e-6));
    if (whole)
        return wholePixelMatrix(layout, area, static_cast<int>(n), width, height);
    const auto stride = static_cast<std::size_t>(width);
    std::vector<float> cover(stride * static_cast<std::size_t>(height), 0.0F);
    std::vector<double> across;
    std::vector<double> down;
    // Bars do not overlap: each one's share of a pixel is its share across
    // times its share down, and the shares of a pixel add up.
    for (const LayoutBar& bar : layout.bars) {
        const double left = at(bar.x - area.left());
        const double right = at(bar.x + bar.width - area.left());
        const double top = at(bar.top - area.top());
        const double bottom = at(bar.top + bar.height - area.top());
        int firstX = 0;
        int firstY = 0;
        coverShares(left, right, width, firstX, across);
        coverShares(top, bottom, height, firstY, down);
        for (std::size_t y = 0; y < down.size(); ++y) {
            const std::size_t rowStart = (static_cast<std::size_t>(firstY) + y) * stride;
            float* row = cover.data() + rowStart + static_cast<std::size_t>(firstX);
            for (std::size_t x = 0; x < across.size(); ++x)
                row[x] += static_cast<float>(across[x] * down[y]);
        }
    }
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        const float* row = cover.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x)
            line[x] = greyOf(row[x]);
    }
    return image;
}

QRect scanBandRows(const SymbolLayout& layout, int pixelsPerModule)
{
    if (layout.bars.empty())
        return {};
    const int n = std::max(1, pixelsPerModule);
    if (layout.matrix) {
        const QRectF area = matrixArea(layout);
        const auto dots = [n](double modules) { return static_cast<int>(std::round(modules * n)); };
        return QRect(QPoint(dots(area.left()), dots(area.top())),
                     QPoint(dots(area.right()) - 1, dots(area.bottom()) - 1));
    }
    const int width = static_cast<int>(std::ceil(layout.width * n - 1e-6));
    const int height = static_cast<int>(std::ceil(layout.height * n - 1e-6));
    const std::optional<std::pair<double, double>> rows = barRows(layout);
    const int first = rows ? static_cast<int>(std::ceil(rows->first * n)) : 0;
    const int last = rows ? static_cast<int>(std::floor(rows->second * n)) - 1 : -1;
    if (last < first)
        return QRect(0, 0, width, height);
    const int middle = (first + last) / 2;
    const int half = std::min(kBandHalfRows, (last - first + 1) / 2);
    return QRect(0, middle - half, width, std::max(1, 2 * half));
}

std::vector<std::uint8_t> rasterizeScanLine(const SymbolLayout& layout, double pixelsPerModule)
{
    if (layout.bars.empty() || !(pixelsPerModule > 0))
        return {};
    const double n = pixelsPerModule;
    const bool whole = n == std::round(n);
    const int width = static_cast<int>(std::ceil(layout.width * n - 1e-6));
    // The band's middle, in modules: every bar that reaches it is on the line.
    const std::optional<std::pair<double, double>> rows = barRows(layout);
    const double middle = rows ? (rows->first + rows->second) / 2 : layout.height / 2;
    std::vector<double> cover(static_cast<std::size_t>(std::max(width, 1)), 0.0);
    for (const LayoutBar& bar : layout.bars) {
        if (bar.top > middle || bar.top + bar.height < middle)
            continue;
        double left = bar.x * n;
        double right = (bar.x + bar.width) * n;
        if (whole) {
            // As rasterizeLayout rounds every edge.
            left = std::round(left);
            right = std::round(right);
        }
        left = std::clamp(left, 0.0, static_cast<double>(width));
        right = std::clamp(right, 0.0, static_cast<double>(width));
        // The pixels from first to last: the two ends by the share the bar
        // covers, those between whole.
        const int first = static_cast<int>(std::floor(left));
        const int last = static_cast<int>(std::ceil(right)) - 1;
        if (last < first)
            continue;
        if (first == last) {
            cover[static_cast<std::size_t>(first)] += right - left;
            continue;
        }
        cover[static_cast<std::size_t>(first)] += (first + 1.0) - left;
        for (int x = first + 1; x < last; ++x)
            cover[static_cast<std::size_t>(x)] += 1.0;
        cover[static_cast<std::size_t>(last)] += right - last;
    }
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width));
    for (std::size_t x = 0; x < line.size(); ++x) {
        const double c = cover[x];
        if (c <= 0) {
            line[x] = 255;
        } else if (c >= 1) {
            line[x] = 0;
        } else {
            // Rounded as std::lround rounds (half away from zero), without
            // its call into libm for each edge pixel.
            const double grey = 255 * (1 - c);
            const auto below = static_cast<std::uint8_t>(grey);
            line[x] = static_cast<std::uint8_t>(grey - below >= 0.5 ? below + 1 : below);
        }
    }
    return line;
}

} // namespace larkspan
