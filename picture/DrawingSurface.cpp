#include "DrawingSurface.h"

#include "Fonts.h"
#include "TextStamp.h"

#include <QFontMetrics>
#include <QPainter>
#include <QColorSpace>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

namespace larkspan {

namespace {

constexpr int kDotsPerMeter = 3780; // 96 dpi

// A w x h image for the surface's pixels (w, h > 0), contents undefined.
QImage newStore(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        throw std::length_error("Out of memory");
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}

// The value QImage::fill(color) stores in a 32-bit RGB image, found by asking
// it once per thread and colour, so partial fills store the same value.
QRgb storedPixel(QColor color)
{
    thread_local std::optional<std::pair<QColor, QRgb>> last;
    if (!last || last->first != color) {
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(color);
        last.emplace(color, *reinterpret_cast<const QRgb*>(one.constBits()));
    }
    return last->second;
}

// Sets count pixels from first to value. White and black, whose four bytes
// are alike, go through memset, which is several times faster than a loop of
// 32-bit stores.
void fillPixels(QRgb* first, qsizetype count, QRgb value)
{
    if (count <= 0)
        return;
    const auto byte = static_cast<unsigned char>(value);
    if (value == byte * 0x01010101u)
        std::memset(first, byte, static_cast<std::size_t>(count) * sizeof(QRgb));
    else
        std::fill_n(first, count, value);
}

// Sets every pixel of within that lies outside keep (empty: none kept).
void fillAround(QImage& image, const QRect& within, const QRect& keep, QRgb value)
{
    uchar* bits = image.bits(); // one detach check, not one per row
    const qsizetype stride = image.bytesPerLine();
    // Rows that are whole and adjacent in memory are one block.
    if (keep.isEmpty() && within.left() == 0 && within.width() * qsizetype(sizeof(QRgb)) == stride) {
        fillPixels(reinterpret_cast<QRgb*>(bits + within.top() * stride), within.height() * qsizetype(within.width()),
                   value);
        return;
    }
    for (int y = within.top(); y <= within.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        if (keep.isEmpty() || y < keep.top() || y > keep.bottom()) {
            fillPixels(row + within.left(), within.width(), value);
        } else {
            fillPixels(row + within.left(), keep.left() - within.left(), value);
            fillPixels(row + keep.right() + 1, within.right() - keep.right(), value);
        }
    }
}

// Paints source onto target with its top-left corner at (x, y). An opaque
// 32-bit source covers what lies beneath, so its rows are copied as they are,
// the pixels the raster painter would write.
void paintImage(QImage& target, const QImage& source, int x, int y)
{
    if (target.format() != QImage::Format_RGB32 || source.format() != QImage::Format_RGB32) {
        QPainter painter(&target);
        painter.drawImage(x, y, source);
        return;
    }
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(target.width(), x + source.width());
    const int bottom = std::min(target.height(), y + source.height());
    if (left >= right || top >= bottom)
        return;
    const auto bytes = static_cast<std::size_t>(right - left) * sizeof(QRgb);
    for (int row = top; row < bottom; ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row - y)) + (left - x);
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(row)) + left;
        std::memmove(to, from, bytes);
    }
}

} // namespace

int roundToPixel(double value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("Overflow");
    const double r = std::nearbyint(value); // default rounding mode: halves to even
    if (r > 2147483647.0 || r < -2147483648.0)
        throw std::overflow_error("Overflow");
    return static_cast<int>(r);
}

DrawingSurface::DrawingSurface(int widthPx, int heightPx, QColor backColor)
    : widthPx_(std::max(0, widthPx)),
      heightPx_(std::max(0, heightPx)),
      backColor_(backColor),
      backPixel_(storedPixel(backColor))
{
}

const QImage& DrawingSurface::image() const
{
    settle();
    return image_;
}

QImage& DrawingSurface::pixels()
{
    settle();
    return image_;
}

QImage& DrawingSurface::pixelsWithin(const QRect& area)
{
    const QRect inside = area & bounds();
    if (!inside.isEmpty())
        reserve(inside, QSize(inside.right() + 1, inside.bottom() + 1));
    return image_;
}

void DrawingSurface::settle() const
{
    const QRect all = bounds();
    if (all.isEmpty()) {
        image_ = QImage();
        valid_ = QRect();
        return;
    }
    if (image_.size() == all.size()) {
        if (valid_ == all)
            return;
        if (valid_.isEmpty() && !image_.isDetached())
            image_ = newStore(all.width(), all.height()); // a shared copy would only be overwritten
        if (valid_.isEmpty())
            fillAround(image_, all, QRect(), backPixel_);
        else
            fillAround(image_, all, valid_, backPixel_);
    } else {
        QImage exact = newStore(all.width(), all.height());
        if (valid_.isEmpty()) {
            fillAround(exact, all, QRect(), backPixel_);
        } else {
            const auto bytes = static_cast<std::size_t>(valid_.width()) * sizeof(QRgb);
            uchar* bits = exact.bits();
            const qsizetype stride = exact.bytesPerLine();
            for (int y = valid_.top(); y <= valid_.bottom(); ++y)
                std::memcpy(bits + y * stride + valid_.left() * sizeof(QRgb),
                            image_.constScanLine(y) + valid_.left() * sizeof(QRgb), bytes);
            fillAround(exact, all, valid_, backPixel_);
        }
        image_ = std::move(exact);
    }
    valid_ = all;
}

void DrawingSurface::reserve(const QRect& area, QSize storeSize)
{
    if (valid_.contains(area))
        return;
    if (valid_.isEmpty()) {
        // Nothing to keep: reuse the store unless it is too small or shared.
        if (image_.isNull() || !image_.isDetached() || image_.width() <= area.right() ||
            image_.height() <= area.bottom())
            image_ = newStore(storeSize.width(), storeSize.height());
        fillAround(image_, area, QRect(), backPixel_);
        valid_ = area;
        return;
    }
    const QRect grown = valid_ | area;
    if (image_.width() <= grown.right() || image_.height() <= grown.bottom()) {
        settle();
        return;
    }
    fillAround(image_, grown, valid_, backPixel_);
    valid_ = grown;
}

bool DrawingSurface::canShare(const QImage& image) const
{
    return image.format() == QImage::Format_RGB32 && image.size() == bounds().size() &&
           image.dotsPerMeterX() == kDotsPerMeter && image.dotsPerMeterY() == kDotsPerMeter &&
           image.devicePixelRatio() == 1.0 && image.offset().isNull() && image.textKeys().isEmpty() &&
           !image.colorSpace().isValid();
}

void DrawingSurface::setTwipsPerPixel(double twipsPerPixel)
{
    if (!(twipsPerPixel > 0.0))
        throw std::invalid_argument("twips per pixel must be positive");
    twipsPerPixel_ = twipsPerPixel;
}

double DrawingSurface::toPixels(double ownUnits) const
{
    return scaleMode_ == ScaleMode::Pixels ? ownUnits : ownUnits / twipsPerPixel_;
}

double DrawingSurface::fromPixels(double pixels) const
{
    return scaleMode_ == ScaleMode::Pixels ? pixels : pixels * twipsPerPixel_;
}

double DrawingSurface::containerToPixels(double containerUnits) const
{
    return containerMode_ == ScaleMode::Pixels ? containerUnits : containerUnits / twipsPerPixel_;
}

double DrawingSurface::pixelsToContainer(double pixels) const
{
    return containerMode_ == ScaleMode::Pixels ? pixels : pixels * twipsPerPixel_;
}

double DrawingSurface::width() const { return pixelsToContainer(widthPx_); }
double DrawingSurface::height() const { return pixelsToContainer(heightPx_); }

void DrawingSurface::setWidth(double containerUnits)
{
    setPixelSize(std::max(0, roundToPixel(containerToPixels(containerUnits))), heightPx_);
}

void DrawingSurface::setHeight(double containerUnits)
{
    setPixelSize(widthPx_, std::max(0, roundToPixel(containerToPixels(containerUnits))));
}

void DrawingSurface::setPixelSize(int widthPx, int heightPx)
{
    widthPx = std::max(0, widthPx);
    heightPx = std::max(0, heightPx);
    if (widthPx > kMaxSurfacePixels || heightPx > kMaxSurfacePixels)
        throw std::length_error("Out of memory");
    widthPx_ = widthPx;
    heightPx_ = heightPx;
    // What lies inside the new size stays; the rest, new area included, is
    // background. No pixel moves until the image is read.
    valid_ = valid_.intersected(bounds());
    if (valid_.isEmpty())
        valid_ = QRect();
}

double DrawingSurface::scaleWidth() const { return fromPixels(widthPx_); }
double DrawingSurface::scaleHeight() const { return fromPixels(heightPx_); }

double DrawingSurface::outerPerInnerX() const { return pixelsToContainer(1.0) / fromPixels(1.0); }
double DrawingSurface::outerPerInnerY() const { return outerPerInnerX(); }

void DrawingSurface::setFontSize(double points)
{
    if (!(points > 0.0) || points > 2048.0)
        throw std::invalid_argument("Invalid property value");
    if (points != fontSize_)
        font_.reset();
    fontSize_ = points;
}

QFont DrawingSurface::font() const
{
    if (!font_)
        font_ = makeImageFont(QStringLiteral("Arial"), fontSize_, true);
    return *font_;
}

void DrawingSurface::setPicture(std::optional<QImage> picture)
{
    picture_ = std::move(picture);
    cls();
}

void DrawingSurface::cls()
{
    if (bounds().isEmpty())
        return;
    const bool withPicture = picture_ && !picture_->isNull();
    if (withPicture && canShare(*picture_)) {
        // The picture covers every pixel: the result is the picture itself.
        image_ = *picture_;
        valid_ = bounds();
    } else {
        valid_ = QRect();
        if (withPicture) {
            settle();
            paintImage(image_, *picture_, 0, 0);
        }
    }
    currentX_ = 0.0;
    currentY_ = 0.0;
}

void DrawingSurface::fillBox(double x1, double y1, double x2, double y2, QColor color)
{
    int left = roundToPixel(toPixels(x1));
    int right = roundToPixel(toPixels(x2));
    int top = roundToPixel(toPixels(y1));
    int bottom = roundToPixel(toPixels(y2));
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Clip to the image; what falls outside is lost.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, widthPx_ - 1);
    bottom = std::min(bottom, heightPx_ - 1);
    if (left > right || top > bottom)
        return;
    const QRect area(QPoint(left, top), QPoint(right, bottom));
    const QRgb rgb = color.rgb();
    if (rgb == backPixel_ && !valid_.intersects(area))
        return; // background over background
    // Make whole rows: the renderers fill many narrow boxes side by side
    // over the same rows, and each row is then prepared once.
    reserve(QRect(0, top, widthPx_, bottom - top + 1), bounds().size());
    uchar* bits = image_.bits(); // one detach check, not one per row
    const qsizetype stride = image_.bytesPerLine();
    for (int y = top; y <= bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + left, row + right + 1, rgb);
    }
}

double DrawingSurface::textWidth(QStringView text) const
{
    const QFontMetrics metrics(font());
    return fromPixels(metrics.horizontalAdvance(text.toString()));
}

double DrawingSurface::textHeight(QStringView) const
{
    // The runtime measures one line: the font's full height, whatever the text.
    const QFontMetrics metrics(font());
    return fromPixels(metrics.height());
}

void DrawingSurface::print(QStringView text)
{
    const QFont f = font();
    const QFontMetrics metrics(f);
    if (!bounds().isEmpty()) {
        QImage& image = pixels();
        const int x = roundToPixel(toPixels(currentX_));
        const int y = roundToPixel(toPixels(currentY_));
        // A fresh painter's hints: text antialiasing on, which the font's
        // NoAntialias strategy overrides.
        stampText(image, f, QPainter::TextAntialiasing, text, x, y + metrics.ascent(), Qt::black, image.rect());
    }
    currentX_ = 0.0;
    currentY_ += fromPixels(metrics.height());
}

void DrawingSurface::drawImage(const QImage& source, int x, int y)
{
    if (bounds().isEmpty() || source.isNull())
        return;
    if (x == 0 && y == 0 && canShare(source)) {
        // It covers every pixel: share it instead of copying.
        image_ = source;
        valid_ = bounds();
        return;
    }
    paintImage(pixels(), source, x, y);
}

} // namespace larkspan
