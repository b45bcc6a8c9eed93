#include "support/ImageProbe.h"

#include <QColor>

namespace larkspan::test {

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

std::string rowBits(const QImage& image, int y, int x0, int x1)
{
    std::string bits;
    for (int x = x0; x < x1; ++x)
        bits.push_back(isDark(image.pixel(x, y)) ? '1' : '0');
    return bits;
}

std::string rowBits(const QImage& image, int y)
{
    return rowBits(image, y, 0, image.width());
}

std::string columnBits(const QImage& image, int x, int y0, int y1)
{
    std::string bits;
    for (int y = y0; y < y1; ++y)
        bits.push_back(isDark(image.pixel(x, y)) ? '1' : '0');
    return bits;
}

QRect inkBounds(const QImage& image, const QRect& area)
{
    QRect bounds;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (isDark(image.pixel(x, y)))
                bounds = bounds.united(QRect(x, y, 1, 1));
        }
    }
    return bounds;
}

int countGrey(const QImage& image)
{
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            if (p != 0xFFFFFF && p != 0)
                ++grey;
        }
    }
    return grey;
}

std::string scaleModules(const std::string& modules, int module)
{
    std::string pixels;
    for (const char m : modules)
        pixels.append(static_cast<std::size_t>(module), m);
    return pixels;
}

} // namespace larkspan::test
