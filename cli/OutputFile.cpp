#include "OutputFile.h"

#include "CliRunner.h"
#include "core/ImageOutput.h"

#include "core/JpegExport.h"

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
    try {
        return writeFileAtomically(path, encodeImage(image, format, quality), {existing, Durability::None});
    } catch (const JpegExportError& error) {
        return {error.failureCode(), std::generic_category()};
    }
}

} // namespace larkspan::cli
