#pragma once

#include "core/BarcodeRequest.h"
#include "core/ImageOutput.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace larkspan::cli {

// What the command line makes of one request: the file's bytes, or why there
// are none.
struct BarcodeFile
{
    std::vector<std::uint8_t> bytes; // empty when there is no file
    QStringList messages;            // the window's messages: the text was refused
    bool emptyText = false;          // the window drew nothing: there is nothing to write
    std::string failure;             // the renderer or encoder failed: a batch stops
};

// Runs the window's generate command on a fresh state and encodes the picture
// its save command would write (PNG, or JPEG at quality 0 to 100). Never
// throws. Needs a QGuiApplication.
BarcodeFile makeBarcodeFile(const BarcodeRequest& request, OutputFormat format, int quality);

// A message box's text as one terminal line, or as terminal lines.
std::string asOneLine(const QString& message);
std::string asLines(const QString& message);

inline const std::string kEmptyTextMessage = "the text is empty; there is nothing to draw";

} // namespace larkspan::cli
