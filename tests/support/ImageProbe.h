#pragma once

#include <QImage>
#include <QRect>

#include <string>

namespace larkspan::test {

// Dark means nearer black than white.
bool isDark(QRgb pixel);

// One character per pixel of row y from x0 to x1 (exclusive): '1' dark, '0' light.
std::string rowBits(const QImage& image, int y, int x0, int x1);
std::string rowBits(const QImage& image, int y);

// One character per pixel of column x from y0 to y1 (exclusive).
std::string columnBits(const QImage& image, int x, int y0, int y1);

// Smallest rectangle holding every dark pixel inside area; null when none.
QRect inkBounds(const QImage& image, const QRect& area);

// Number of pixels that are neither pure white nor pure black.
int countGrey(const QImage& image);

// Expands a module string ("1011...") to pixels, each module `module` wide.
std::string scaleModules(const std::string& modules, int module);

} // namespace larkspan::test
