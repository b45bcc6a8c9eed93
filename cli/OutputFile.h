#pragma once

#include "core/AtomicFile.h"
#include "CliOptions.h"

#include <QImage>
#include <QStringList>

#include <string>
#include <system_error>

namespace larkspan::cli {

// What the command line makes of one request: the picture the window's save
// command would write, or why there is none (the window's messages, or that
// the text is empty).
struct Outcome
{
    QImage image;           // null when rejected
    QStringList rejections; // one line each, as a terminal shows them
};
Outcome produceBarcode(const BarcodeRequest& request);

// Writes image as path: PNG through encodePng, JPEG through the window's
// SavePictureAsJPG at quality (0 to 100). Either way the file appears
// complete or not at all, and with Existing::Keep an existing file is left
// as it is (std::errc::file_exists). Returns the errno-style failure, or
// the JPEG encoder's failure code in the generic category.
std::error_code writeImage(const QImage& image, const std::string& path, OutputFormat format, int quality,
                           Existing existing);

} // namespace larkspan::cli
