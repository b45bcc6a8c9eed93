#include "DeviceContext.h"

#include "picture/Fonts.h"
#include "picture/TextStamp.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace larkspan {

namespace {

constexpr int kDefaultFontPixels = 12;

QFont baseFont(const LogFont& log, int pixelSize)
{
    // Underline and strike-out are drawn by drawText itself, across the whole
    // spaced text, so the Qt font never carries them.
    QFont font = makeImageFont(log.faceName.isEmpty() ? QStringLiteral("Arial") : log.faceName, 10.0);
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(log.weight == 0 ? 400 : log.weight, 1, 1000)));
    font.setItalic(log.italic);
    // Characters are placed one by one at their own advances, without kerning.
    font.setKerning(false);
    return font;
}

QFont makeFontFor(const LogFont& log)
{
    if (log.height < 0)
        return baseFont(log, -log.height);
    if (log.height == 0)
        return baseFont(log, kDefaultFontPixels);
    // A positive height asks for a cell height: take the largest em size whose
    // cell fits.
    for (int pixels = log.height; pixels > 1; --pixels) {
        QFont candidate = baseFont(log, pixels);
        if (QFontMetrics(candidate).height() <= log.height)
            return candidate;
    }
    return baseFont(log, 1);
}

} // namespace

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t q = num / c;
    const std::int64_t r = num % c;
    if (2 * std::llabs(r) >= std::llabs(static_cast<std::int64_t>(c)))
        q += ((num < 0) != (c < 0)) ? -1 : 1;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}

QColor colorFromColorRef(std::int32_t colorRef)
{
    const auto v = static_cast<std::uint32_t>(colorRef);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

struct DeviceContext::MeasuredFont
{
    QFont font;
    std::optional<TextMetrics> metrics;
    std::array<int, 256> advances; // by Latin-1 code; -1: not measured yet
};

// Made once per thread: a copy of a QFont shares the font engine the first
// one resolved, which a new QFont looks up again, and what is measured of it
// stays measured.
std::shared_ptr<DeviceContext::MeasuredFont> DeviceContext::fontFor(const LogFont& log)
{
    using Key = std::tuple<int, int, bool, QString>;
    thread_local std::map<Key, std::shared_ptr<MeasuredFont>> fonts;
    Key key{log.height, log.weight, log.italic, log.faceName};
    if (const auto it = fonts.find(key); it != fonts.end())
        return it->second;
    if (fonts.size() >= 64)
        fonts.clear();
    auto made = std::make_shared<MeasuredFont>(MeasuredFont{makeFontFor(log), std::nullopt, {}});
    made->advances.fill(-1);
    return fonts.emplace(std::move(key), std::move(made)).first->second;
}

const QFont& DeviceContext::qtFont() const { return font_->font; }

DeviceContext::DeviceContext(QImage& target) : target_(target), font_(fontFor(logFont_)) {}

DeviceContext::DeviceContext(QImage& target, const QRect& clip) : DeviceContext(target)
{
    clip_ = clip;
}

void DeviceContext::fillOpaque(int left, int top, int right, int bottom, QRgb rgb)
{
    known_.reset();
    const QRect area = drawable();
    left = std::max(left, area.left());
    top = std::max(top, area.top());
    right = std::min(right, area.right() + 1);
    bottom = std::min(bottom, area.bottom() + 1);
    if (left >= right || top >= bottom)
        return;
    uchar* bits = target_.bits(); // one detach check, not one per row
    const qsizetype stride = target_.bytesPerLine();
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + left, row + right, rgb);
    }
}

LogFont DeviceContext::selectFont(const LogFont& font)
{
    LogFont previous = logFont_;
    logFont_ = font;
    font_ = fontFor(font);
    return previous;
}

int DeviceContext::advance(const QFontMetrics& metrics, QChar c) const
{
    if (c.unicode() >= font_->advances.size())
        return metrics.horizontalAdvance(c);
    int& known = font_->advances[c.unicode()];
    if (known < 0)
        known = metrics.horizontalAdvance(c);
    return known;
}

TextMetrics DeviceContext::textMetrics() const
{
    if (font_->metrics)
        return *font_->metrics;
    const QFont& font = qtFont();
    const QFontMetrics metrics(font);
    TextMetrics tm;
    tm.height = metrics.height();
    tm.ascent = metrics.ascent();
    tm.descent = metrics.descent();
    tm.internalLeading = std::max(0, tm.height - font.pixelSize());
    tm.externalLeading = std::max(0, metrics.leading());
    tm.aveCharWidth = metrics.averageCharWidth();
    font_->metrics = tm;
    return tm;
}

TextExtent DeviceContext::textExtent(QStringView text) const
{
    const QFontMetrics metrics(qtFont());
    std::int64_t width = 0;
    for (const QChar c : text)
        width += advance(metrics, c) + characterExtra_;
    const auto clamped = std::clamp<std::int64_t>(width, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return {static_cast<int>(clamped), metrics.height()};
}

void DeviceContext::rectangle(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1 || target_.isNull())
        return;
    // Opaque colours on a 32-bit RGB image are plain stores: writing the rows
    // gives the raster painter's pixels without a painter per bar.
    const bool opaque = (!brush_ || brush_->alpha() == 255) && (!pen_ || pen_->alpha() == 255);
    if (opaque && target_.format() == QImage::Format_RGB32) {
        const QRect fill = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & drawable();
        const bool alreadyFilled = known_ && brush_ && known_->rgb == brush_->rgb() && known_->area.contains(fill);
        if (brush_ && !alreadyFilled)
            fillOpaque(left, top, right, bottom, brush_->rgb());
        // An outline in the brush's colour lies on pixels already filled.
        if (pen_ && !(brush_ && brush_->rgb() == pen_->rgb())) {
            const QRgb rgb = pen_->rgb();
            fillOpaque(left, top, right, top + 1, rgb);
            fillOpaque(left, bottom - 1, right, bottom, rgb);
            fillOpaque(left, top, left + 1, bottom, rgb);
            fillOpaque(right - 1, top, right, bottom, rgb);
        }
        return;
    }
    known_.reset();
    QPainter painter(&target_);
    painter.setClipRect(drawable());
    const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (brush_)
        painter.fillRect(area, *brush_);
    if (pen_) {
        // The 1-pixel outline lies on the outermost pixels of the same area.
        painter.fillRect(QRect(left, top, area.width(), 1), *pen_);
        painter.fillRect(QRect(left, bottom - 1, area.width(), 1), *pen_);
        painter.fillRect(QRect(left, top, 1, area.height()), *pen_);
        painter.fillRect(QRect(right - 1, top, 1, area.height()), *pen_);
    }
}

void DeviceContext::fillRuns(int left, int top, int bottom, std::span<const int> widths, QColor first,
                             QColor second)
{
    if (top > bottom)
        std::swap(top, bottom);
    if (target_.isNull() || bottom - top < 1)
        return;
    const bool anyNegative = std::any_of(widths.begin(), widths.end(), [](int w) { return w < 0; });
    if (target_.format() != QImage::Format_RGB32 || first.alpha() != 255 || second.alpha() != 255 || anyNegative) {
        const std::optional<QColor> pen = pen_;
        const std::optional<QColor> brush = brush_;
        int x = left;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const QColor color = i % 2 == 0 ? first : second;
            pen_ = brush_ = color;
            rectangle(x, top, x + widths[i], bottom);
            x += widths[i];
        }
        pen_ = pen;
        brush_ = brush;
        return;
    }
    // Every run covers whole columns, so all rows come out the same: lay the
    // row out once, then copy it into every visible row.
    const QRect area = drawable();
    const int firstRow = std::max(top, area.top());
    const int endRow = std::min(bottom, area.bottom() + 1);
    std::int64_t total = 0;
    for (const int width : widths)
        total += width;
    const std::int64_t from = std::max<std::int64_t>(left, area.left());
    const std::int64_t to = std::min<std::int64_t>(left + total, area.right() + 1);
    if (firstRow >= endRow || from >= to)
        return;
    known_.reset();
    // Narrow runs are written as a fixed block of kBlock pixels, which the
    // next run partly overwrites: no branch on the width per run.
    constexpr int kBlock = 4;
    thread_local std::vector<QRgb> line;
    line.resize(static_cast<std::size_t>(total) + kBlock);
    const QRgb colors[2] = {first.rgb(), second.rgb()};
    QRgb* out = line.data();
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const QRgb color = colors[i % 2];
        if (widths[i] <= kBlock)
            std::fill_n(out, kBlock, color);
        else
            std::fill_n(out, widths[i], color);
        out += widths[i];
    }
    uchar* bits = target_.bits(); // one detach check
    const qsizetype stride = target_.bytesPerLine();
    const QRgb* source = line.data() + (from - left);
    const auto bytes = static_cast<std::size_t>(to - from) * sizeof(QRgb);
    for (int y = firstRow; y < endRow; ++y)
        std::memcpy(bits + y * stride + from * qsizetype(sizeof(QRgb)), source, bytes);
}

int DeviceContext::calcTextRect(QStringView text, DcRect& rect) const
{
    const TextExtent extent = textExtent(text);
    rect.right = rect.left + extent.cx;
    rect.bottom = rect.top + extent.cy;
    return extent.cy;
}

int DeviceContext::drawText(QStringView text, const DcRect& rect, TextAlign align)
{
    const QFontMetrics metrics(qtFont());
    const TextExtent extent = textExtent(text);
    int x = rect.left;
    switch (align) {
    case TextAlign::Left: break;
    case TextAlign::Center: {
        // Floor of half the free room, so an odd remainder leaves the extra pixel on the right.
        const int room = rect.width() - extent.cx;
        x = rect.left + (room >= 0 ? room / 2 : -((-room + 1) / 2));
        break;
    }
    case TextAlign::Right: x = rect.right - extent.cx; break;
    }
    if (target_.isNull() || rect.width() <= 0 || rect.height() <= 0)
        return extent.cy;

    const QRect clip = QRect(rect.left, rect.top, rect.width(), rect.height()) & drawable();
    if (clip.isEmpty())
        return extent.cy;
    known_.reset();
    const int baseline = rect.top + metrics.ascent();
    const int lineWidth = std::max(1, metrics.lineWidth());
    const bool lines = logFont_.underline || logFont_.strikeOut;
    if (logFont_.escapement % 3600 == 0 && target_.format() == QImage::Format_RGB32 && textColor_.alpha() == 255 &&
        (extent.cx > 0 || !lines)) {
        // Upright text in an opaque colour: stamped glyphs and plain stores,
        // the pixels of the painter path below.
        const QRgb rgb = textColor_.rgb();
        TextStamper stamper(target_, qtFont(), {});
        int penX = x;
        for (const QChar c : text) {
            stamper.draw(target_, QStringView(&c, 1), penX, baseline, textColor_, clip);
            penX += advance(metrics, c) + characterExtra_;
        }
        const auto fillLine = [&](int y) {
            const QRect line = QRect(x, y, extent.cx, lineWidth) & clip;
            if (!line.isEmpty())
                fillOpaque(line.left(), line.top(), line.right() + 1, line.bottom() + 1, rgb);
        };
        if (logFont_.underline)
            fillLine(baseline + metrics.underlinePos());
        if (logFont_.strikeOut)
            fillLine(baseline - metrics.strikeOutPos());
        return extent.cy;
    }

    QPainter painter(&target_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(clip);
    // A full turn (3600) is upright: no transform, so glyphs stay pixel-exact.
    if (const int angle = logFont_.escapement % 3600; angle != 0) {
        // Turn about the text's starting point, counter-clockwise on screen.
        painter.translate(x, rect.top);
        painter.rotate(-angle / 10.0);
        painter.translate(-x, -rect.top);
    }
    painter.setFont(qtFont());
    painter.setPen(textColor_);
    int penX = x;
    for (const QChar c : text) {
        painter.drawText(penX, baseline, QString(c));
        penX += advance(metrics, c) + characterExtra_;
    }
    if (logFont_.underline)
        painter.fillRect(QRect(x, baseline + metrics.underlinePos(), extent.cx, lineWidth), textColor_);
    if (logFont_.strikeOut)
        painter.fillRect(QRect(x, baseline - metrics.strikeOutPos(), extent.cx, lineWidth), textColor_);
    return extent.cy;
}

} // namespace larkspan
