#pragma once

// The largest outputs Larkspan makes. Each is checked before anything is
// drawn, so a request past them costs nothing and is refused in one line.

#include <QString>

#include <cstdint>
#include <optional>

namespace larkspan {

// Pixels on either side of a picture: what QImage, QPainter and most viewers
// take (the window's own pictures stop there too).
inline constexpr int kMaxPictureSide = 32767;
// Pixels in all: a label picture is drawn in 8-bit grey and a JPEG encoder
// wants it again as 24-bit colour, so 50 megapixels keep one request under
// 300 MB (an A4 page at 600 dpi is 35).
inline constexpr std::int64_t kMaxPicturePixels = 50'000'000;
// Millimetres on either side of an SVG or PDF page: 200 inches, the largest
// page the PDF format has (14,400 units of 1/72 inch).
inline constexpr double kMaxPageMm = 200 * 25.4;

// "the picture would be 131120 x 19698 pixels; the limit is 32767 pixels a
// side and 50 megapixels" when width x height pixels is past the limits;
// nullopt when it is within them.
std::optional<QString> pictureSizeProblem(std::int64_t width, std::int64_t height);

// "the page would be 10824.1 x 1623.8 mm; the limit is 5080 mm (200 inches)
// a side" when a page of widthMm x heightMm is past the limit; else nullopt.
std::optional<QString> pageSizeProblem(double widthMm, double heightMm);

} // namespace larkspan
