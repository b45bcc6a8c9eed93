#include "ImageOutput.h"

#include "JpegExport.h"
#include "PngEncoder.h"

#include <algorithm>

namespace larkspan {

const char* extensionOf(OutputFormat format) { return format == OutputFormat::Png ? "png" : "jpg"; }

std::vector<std::uint8_t> encodeImage(const QImage& image, OutputFormat format, int quality)
{
    if (format == OutputFormat::Png)
        return encodePng(image);
    return encodeJpeg(image, static_cast<std::uint8_t>(std::clamp(quality, 0, 100)));
}

} // namespace larkspan
