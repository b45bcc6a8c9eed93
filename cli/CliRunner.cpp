#include "CliRunner.h"

#include "core/JpegExport.h"

#include "OutputFile.h"

#include <ostream>
#include <sstream>

namespace larkspan::cli {

namespace {

std::string forTerminal(const QString& message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toStdString();
}

} // namespace

int run(const CliOptions& options, std::ostream& err)
{
    const Rendering rendering = renderRequest(options.request);
    if (!rendering.messages.isEmpty()) {
        for (const QString& message : rendering.messages)
            err << forTerminal(message) << '\n';
        return 1;
    }
    if (options.request.text.isEmpty() || rendering.image.isNull()) {
        err << "larkspan-cli: the text is empty; there is nothing to draw\n";
        return 1;
    }
    const QString path = QString::fromStdString(options.output);
    if (options.format == OutputFormat::Jpeg) {
        // The window's own save routine, so both write the same bytes.
        try {
            SavePictureAsJPG(rendering.image, path, static_cast<std::uint8_t>(options.quality));
        } catch (const JpegExportError& error) {
            err << "larkspan-cli: cannot write " << options.output << ": " << error.what() << '\n';
            return 1;
        }
        return 0;
    }
    // The batch's writer too, so a batch file and this one are the same bytes.
    if (const std::error_code error = writeImage(rendering.image, options.output, OutputFormat::Png,
                                                 options.quality, Existing::Replace)) {
        err << "larkspan-cli: cannot write " << options.output << ": " << error.message() << '\n';
        return 1;
    }
    return 0;
}

int main(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out, std::ostream& err,
         Terminal terminal)
{
    const ParseResult parsed = parseArguments(arguments);
    if (std::holds_alternative<ShowHelp>(parsed)) {
        out << usageText();
        return 0;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        err << "larkspan-cli: " << error->message << "\n\n" << usageText();
        return 2;
    }
    if (const auto* batch = std::get_if<BatchOptions>(&parsed))
        return runBatch(*batch, in, err, terminal);
    return run(std::get<CliOptions>(parsed), err);
}

int main(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err)
{
    std::istringstream nothing;
    return main(arguments, nothing, out, err, Terminal{});
}

} // namespace larkspan::cli
