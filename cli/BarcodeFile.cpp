#include "BarcodeFile.h"

#include "core/HeadlessGenerate.h"

#include <exception>

namespace larkspan::cli {

BarcodeFile makeBarcodeFile(const BarcodeRequest& request, OutputFormat format, int quality)
{
    BarcodeFile file;
    try {
        Rendering rendering = renderRequest(request);
        if (!rendering.messages.isEmpty()) {
            file.messages = std::move(rendering.messages);
            return file;
        }
        if (request.text.isEmpty() || rendering.image.isNull()) {
            file.emptyText = true;
            return file;
        }
        file.bytes = encodeImage(rendering.image, format, quality);
    } catch (const std::exception& error) {
        file.failure = error.what();
    }
    return file;
}

std::string asOneLine(const QString& message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.toStdString();
}

std::string asLines(const QString& message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toStdString();
}

} // namespace larkspan::cli
