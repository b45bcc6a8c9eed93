#include "OutputFile.h"

#include "CliRunner.h"
#include "PngWriter.h"

#include "services/JpegExport.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace larkspan::cli {

namespace {

// A message box's text as one terminal line.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

const char* extensionOf(OutputFormat format) { return format == OutputFormat::Png ? "png" : "jpg"; }

Outcome produceBarcode(const BarcodeRequest& request)
{
    Rendering rendering = renderRequest(request);
    Outcome outcome;
    for (const QString& message : rendering.messages)
        outcome.rejections.append(oneLine(message));
    if (outcome.rejections.isEmpty() && (request.text.isEmpty() || rendering.image.isNull()))
        outcome.rejections.append(QStringLiteral("the text is empty; there is nothing to draw"));
    if (outcome.rejections.isEmpty())
        outcome.image = std::move(rendering.image);
    return outcome;
}

std::error_code writeImage(const QImage& image, const std::string& path, OutputFormat format, int quality,
                           Existing existing)
{
    if (format == OutputFormat::Png)
        return writeFileAtomically(path, encodePng(image), existing);

    const auto jpegQuality = static_cast<std::uint8_t>(std::clamp(quality, 0, 100));
    try {
        if (existing == Existing::Replace) {
            SavePictureAsJPG(image, QString::fromStdString(path), jpegQuality);
            return {};
        }
        // The encoder replaces its target, so it writes a name of our own
        // that is then moved into place only if the target is still free.
        const std::string part = temporaryNameBeside(path);
        SavePictureAsJPG(image, QString::fromStdString(part), jpegQuality);
        const std::error_code moved = moveIntoPlace(part, path, Existing::Keep);
        if (moved)
            std::remove(part.c_str());
        return moved;
    } catch (const JpegExportError& error) {
        return {error.failureCode(), std::generic_category()};
    }
}

} // namespace larkspan::cli
