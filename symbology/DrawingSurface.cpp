#include "DrawingSurface.h"

#include "Fonts.h"
#include "TextStamp.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace larkspan {

namespace {

constexpr int kDotsPerMeter = 3780; // 96 dpi

QImage blankImage(int w, int h, QColor color)
{
    if (w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    if (!image.isNull())
        image.fill(color);
    return image;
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

// A w x h image holding what of old lies inside it, background elsewhere:
// the old pixels are copied once instead of painted over a filled image.
QImage resizedImage(const QImage& old, int w, int h, QColor color)
{
    if (old.isNull() || old.format() != QImage::Format_RGB32 || w <= 0 || h <= 0) {
        QImage image = blankImage(w, h, color);
        if (!image.isNull() && !old.isNull())
            paintImage(image, old, 0, 0);
        return image;
    }
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    const QRgb background = color.rgb();
    const int keepWidth = std::min(w, old.width());
    const int keepHeight = std::min(h, old.height());
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        int from = 0;
        if (y < keepHeight) {
            std::memcpy(row, old.constScanLine(y), static_cast<std::size_t>(keepWidth) * sizeof(QRgb));
            from = keepWidth;
        }
        std::fill(row + from, row + w, background);
    }
    return image;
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
    : image_(blankImage(widthPx, heightPx, backColor)),
      widthPx_(std::max(0, widthPx)),
      heightPx_(std::max(0, heightPx)),
      backColor_(backColor)
{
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
    if (widthPx == widthPx_ && heightPx == heightPx_)
        return;
    // A blank image is resized by making a new blank one: nothing to keep.
    QImage resized = blank_ ? blankImage(widthPx, heightPx, backColor_)
                            : resizedImage(image_, widthPx, heightPx, backColor_);
    if (resized.isNull() && widthPx > 0 && heightPx > 0)
        throw std::length_error("Out of memory");
    image_ = std::move(resized);
    widthPx_ = widthPx;
    heightPx_ = heightPx;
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
    if (image_.isNull())
        return;
    const bool withPicture = picture_ && !picture_->isNull();
    if (!blank_ || withPicture)
        image_.fill(backColor_);
    blank_ = !withPicture;
    if (withPicture)
        paintImage(image_, *picture_, 0, 0);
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
    right = std::min(right, image_.width() - 1);
    bottom = std::min(bottom, image_.height() - 1);
    if (left > right || top > bottom)
        return;
    blank_ = false;
    const QRgb rgb = color.rgb();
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
    if (!image_.isNull()) {
        blank_ = false;
        const int x = roundToPixel(toPixels(currentX_));
        const int y = roundToPixel(toPixels(currentY_));
        // A fresh painter's hints: text antialiasing on, which the font's
        // NoAntialias strategy overrides.
        stampText(image_, f, QPainter::TextAntialiasing, text, x, y + metrics.ascent(), Qt::black, image_.rect());
    }
    currentX_ = 0.0;
    currentY_ += fromPixels(metrics.height());
}

void DrawingSurface::drawImage(const QImage& source, int x, int y)
{
    if (image_.isNull() || source.isNull())
        return;
    blank_ = false;
    paintImage(image_, source, x, y);
}

} // namespace larkspan
