#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace larkspan {

// Pixel layout a PNG file stores, the smallest that holds the image exactly.
enum class PngLayout {
    Mono1,  // 1-bit grayscale: every pixel pure black or pure white
    Gray8,  // 8-bit grayscale: every pixel grey (red = green = blue)
    Rgb8,   // 8-bit RGB: anything else
};

// The layout encodePng chooses for image. Alpha is ignored, as the pictures
// the window draws are opaque.
PngLayout pngLayoutFor(const QImage& image);

// How hard deflate works.
enum class PngEffort {
    AsWindow, // level 9, as libpng wrote the window's pictures: their bytes stay
    Fast,     // level 1: a label's repeated rows cost level 9 ten times the
              // time for a quarter of the bytes (500 against 56 us, 634
              // against 810 bytes for an EAN-13 at 4 pixels a module)
};

// Encodes image losslessly as a PNG file in memory: the IHDR, IDAT and IEND
// chunks only (no resolution, time, text or gamma), in pngLayoutFor(image).
// The same pixels always give the same bytes. Throws std::invalid_argument
// for a null image and std::runtime_error if the encoder fails.
std::vector<std::uint8_t> encodePng(const QImage& image, PngEffort effort = PngEffort::AsWindow);

} // namespace larkspan
