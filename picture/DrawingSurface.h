#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>

#include <optional>

namespace larkspan {

// Unit of a surface's own coordinates, or of its container's.
enum class ScaleMode : int { Twips = 1, Pixels = 3 };

// Screen pixels at 96 dpi, the resolution every surface draws at.
inline constexpr double kDefaultTwipsPerPixel = 15.0;
inline constexpr int kSurfaceDpi = 96;
// Largest width or height of a surface, in pixels. Qt's raster painter works
// in 16-bit coordinates beyond this; a larger request throws
// std::length_error("Out of memory").
inline constexpr int kMaxSurfacePixels = 32767;

// Rounds a coordinate or size to whole pixels: nearest, halves to the even
// neighbour (the rule the window runtime applied to single-precision values).
int roundToPixel(double value);

// A picture box with persistent drawing and no border, so its outer and inner
// sizes are the same. Everything drawn goes into one QImage (the persistent
// image) that the preview widget shows and the save and print commands read.
//
// Units: Width/Height are in the container's unit (the window's scale mode),
// ScaleWidth/ScaleHeight and all drawing coordinates in the surface's own
// ScaleMode. Fractional coordinates round with roundToPixel; a box covers both
// of its rounded corners.
class DrawingSurface
{
public:
    // widthPx, heightPx: initial size in pixels (>= 0).
    DrawingSurface(int widthPx = 0, int heightPx = 0, QColor backColor = Qt::white);

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    ScaleMode containerScaleMode() const { return containerMode_; }
    void setContainerScaleMode(ScaleMode mode) { containerMode_ = mode; }
    double twipsPerPixel() const { return twipsPerPixel_; }
    // twipsPerPixel > 0.
    void setTwipsPerPixel(double twipsPerPixel);

    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }

    // Outer size in the container's unit. Setting it resizes the persistent
    // image: what lies inside the new size stays, new area is background, and
    // negative values count as 0; more than kMaxSurfacePixels throws.
    double width() const;
    double height() const;
    void setWidth(double containerUnits);
    void setHeight(double containerUnits);

    int pixelWidth() const { return widthPx_; }
    int pixelHeight() const { return heightPx_; }
    void setPixelSize(int widthPx, int heightPx);

    // Inner drawing area in the surface's own unit; the origin is always 0, 0.
    double scaleWidth() const;
    double scaleHeight() const;
    double scaleLeft() const { return 0.0; }
    double scaleTop() const { return 0.0; }
    // Outer size over inner size, container units per own unit. Without a
    // border this is the unit ratio, also for a surface 0 pixels across.
    double outerPerInnerX() const;
    double outerPerInnerY() const;

    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // Font: the window's face (Arial, bold) at fontSize points, 96 dpi.
    double fontSize() const { return fontSize_; }
    void setFontSize(double points);
    QFont font() const;

    QColor backColor() const { return backColor_; }
    // The 32-bit value a pixel of the background colour holds.
    QRgb backgroundPixel() const { return backPixel_; }
    // True while every pixel is the background colour (after cls() without a
    // picture, until something is drawn).
    bool blank() const { return valid_.isEmpty(); }

    // Background picture shown by cls(); nullopt removes it. Setting it
    // repaints the persistent image with the new background, as the runtime
    // does, so nothing drawn before shows through a removed picture.
    const std::optional<QImage>& picture() const { return picture_; }
    void setPicture(std::optional<QImage> picture);

    // The persistent image (a cheap shared copy); a null image while the
    // surface is 0 pixels in either direction. The pixels are made here, on
    // first use after a change, so a const surface is not safe to read from
    // two threads at once. Throws std::length_error("Out of memory") if they
    // cannot be allocated.
    const QImage& image() const;
    // Direct access for the device-context layer of the Code 128 engine: the
    // whole image, exactly the surface's size, to draw anywhere.
    QImage& pixels();
    // For a caller that draws only inside area (pixels; clipped to the
    // surface), for instance through a clipped DeviceContext: the returned
    // image holds the surface's pixels of that area at their own coordinates,
    // but may be smaller than the surface and hold anything elsewhere; what
    // is drawn there may or may not show. Cheaper than pixels() on a cleared
    // surface: nothing outside area is touched.
    QImage& pixelsWithin(const QRect& area);

    // Clears to the background colour, then shows the background picture.
    void cls();
    // Filled box with both corners included, coordinates in the own unit.
    void fillBox(double x1, double y1, double x2, double y2, QColor color);
    // Extent of text in the current font, in the own unit.
    double textWidth(QStringView text) const;
    double textHeight(QStringView text) const;
    // Draws text with its top-left corner at CurrentX, CurrentY in black,
    // without painting behind the glyphs; then moves to the start of the next
    // line (CurrentX = 0, CurrentY += text height), as the runtime's Print does.
    void print(QStringView text);
    // Paints an image with its top-left corner at pixel (x, y).
    void drawImage(const QImage& source, int x = 0, int y = 0);

private:
    double toPixels(double ownUnits) const;
    double fromPixels(double pixels) const;
    double containerToPixels(double containerUnits) const;
    double pixelsToContainer(double pixels) const;

    QRect bounds() const { return QRect(0, 0, widthPx_, heightPx_); }
    // Makes image_ the whole picture: exactly its size, every pixel in place.
    void settle() const;
    // Makes the pixels of area (inside bounds()) real in image_, which
    // becomes at least storeSize when it must be replaced.
    void reserve(const QRect& area, QSize storeSize);
    // True when image, drawn at 0, 0 over the whole cleared surface, would
    // leave exactly its own pixels and the metadata this surface gives its
    // images, so the surface can share it instead of copying it.
    bool canShare(const QImage& image) const;

    // The pixels are kept lazily: a pixel inside valid_ is image_'s, any
    // other pixel of the surface is the background colour. So clearing,
    // resizing and copying touch only what was drawn, and a surface that is
    // cleared and resized again allocates nothing. valid_ always lies inside
    // bounds() and image_.rect(); image_ may be smaller or larger than the
    // surface until settle() makes it the picture.
    mutable QImage image_;
    mutable QRect valid_;
    int widthPx_ = 0;
    int heightPx_ = 0;
    QColor backColor_;
    QRgb backPixel_ = 0; // the value a fill with backColor_ stores
    std::optional<QImage> picture_;
    ScaleMode scaleMode_ = ScaleMode::Twips;
    ScaleMode containerMode_ = ScaleMode::Twips;
    double twipsPerPixel_ = kDefaultTwipsPerPixel;
    bool autoRedraw_ = false;
    double currentX_ = 0.0;
    double currentY_ = 0.0;
    double fontSize_ = 9.0;
    // The font of fontSize_, kept so that its resolved font engine is reused.
    mutable std::optional<QFont> font_;
};

} // namespace larkspan
