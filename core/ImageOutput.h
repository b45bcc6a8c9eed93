#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace larkspan {

enum class OutputFormat { Png, Jpeg };

// The file name extension of format, without the dot: "png" or "jpg".
const char* extensionOf(OutputFormat format);

// The file's bytes: PNG through encodePng, JPEG through encodeJpeg at quality
// (0 to 100), the encoder the window's "Save As JPG" uses. Throws what those
// throw.
std::vector<std::uint8_t> encodeImage(const QImage& image, OutputFormat format, int quality);

} // namespace larkspan
