#include "CliOptions.h"

#include "ArgumentValues.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace larkspan::cli {

namespace {

// More threads than this only wait on each other and on the folder's lock.
constexpr int kMaxJobs = 256;
// A line number has at most 20 digits; 19 keeps the padding meaningful.
constexpr int kMaxDigits = 19;

constexpr std::array<std::string_view, 5> kStyles = {"regular", "bold", "italic", "bolditalic", "underline"};

std::optional<int> indexOf(std::string_view value, const auto& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == value)
            return static_cast<int>(i);
    }
    return std::nullopt;
}


// The format an output name asks for by its ending, in any case.
std::optional<OutputFormat> outputFormatOf(const std::string& name)
{
    const QString lower = QString::fromUtf8(name).toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return OutputFormat::Png;
    if (lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")))
        return OutputFormat::Jpeg;
    if (lower.endsWith(QLatin1String(".svg")))
        return OutputFormat::Svg;
    if (lower.endsWith(QLatin1String(".pdf")))
        return OutputFormat::Pdf;
    return std::nullopt;
}

// The module a retail or logistics symbol takes when none is asked for
// (the GS1 standard, 5.12.3: its symbol size tables for retail
// point of sale and for general distribution): 0.33 mm, the
// nominal X of EAN/UPC at 100 %, also for code128-auto; 0.495 mm, the
// smallest X of ITF-14 and GS1-128 in general distribution.
double nominalModuleMm(Symbology symbology)
{
    return symbology == Symbology::Itf14 || symbology == Symbology::Gs1128 ? 0.495 : 0.33;
}

} // namespace

std::optional<Symbology> symbologyFromName(std::string_view name)
{
    if (name == "code128")
        return Symbology::Code128;
    if (name == "code39")
        return Symbology::Code39;
    if (name == "upca")
        return Symbology::UpcA;
    if (name == "upce")
        return Symbology::UpcE;
    if (name == "ean13")
        return Symbology::Ean13;
    if (name == "ean8")
        return Symbology::Ean8;
    if (name == "itf14")
        return Symbology::Itf14;
    if (name == "gs1-128")
        return Symbology::Gs1128;
    if (name == "code128-auto")
        return Symbology::Code128Auto;
    return std::nullopt;
}

std::string_view symbologyName(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Code128: return "code128";
    case Symbology::Code39: return "code39";
    case Symbology::UpcA: return "upca";
    case Symbology::UpcE: return "upce";
    case Symbology::Ean13: return "ean13";
    case Symbology::Ean8: return "ean8";
    case Symbology::Itf14: return "itf14";
    case Symbology::Gs1128: return "gs1-128";
    case Symbology::Code128Auto: return "code128-auto";
    }
    return {};
}

std::string usageText()
{
    return "Usage: larkspan-cli --symbology NAME --text TEXT --output FILE [options]\n"
           "\n"
           "Writes one barcode as the Larkspan window draws it.\n"
           "\n"
           "  --symbology NAME   code128, code39, upca or upce, as the window; or, drawn\n"
           "                     at label grade only: ean13, ean8, itf14, gs1-128 or\n"
           "                     code128-auto (see below)\n"
           "  --text TEXT        the data (UTF-8)\n"
           "  --output FILE      where to write it: a name ending in .png writes PNG,\n"
           "                     one ending in .jpg or .jpeg writes JPEG as the\n"
           "                     window's \"Save As JPG\" does; .svg and .pdf write\n"
           "                     vector files (see below)\n"
           "  --quality N        JPEG quality, 0 to 100 (default 80, as the window)\n"
           "  --caption WHERE    Code 128 caption: none, bottom (default) or top\n"
           "  --style STYLE      Code 128 caption style: regular (default), bold,\n"
           "                     italic, bolditalic or underline\n"
           "  --no-verify        write the file as drawn; by default its bytes are read\n"
           "                     back with a barcode reader first, and a barcode that\n"
           "                     would not scan is not written\n"
           "  --help             show this text\n"
           "  --version          show the program's version\n"
           "\n"
           + labelUsageText() +
           "\n"
           "The retail and logistics symbologies always have the standard quiet\n"
           "zones, heights and text, at 0.33 mm a module (EAN-13, EAN-8,\n"
           "code128-auto) or 0.495 mm (ITF-14, GS1-128) and 300 dpi unless --module\n"
           "or --scale says otherwise:\n"
           "  ean13         12 digits (the check digit is added) or 13 (it is checked)\n"
           "  ean8          7 or 8 digits, likewise\n"
           "  itf14         13 or 14 digits, likewise; with bearer bars\n"
           "  gs1-128       element strings, e.g. (01)09501101530003(17)261231(10)AB-12\n"
           "  code128-auto  any text Code 128 takes, in its shortest symbol\n"
           "\n"
           "       larkspan-cli --batch FILE --symbology NAME --output-dir DIR [options]\n"
           "\n"
           "Writes one barcode per line of FILE (UTF-8; - reads standard input) into\n"
           "DIR as 1.png, 2.png, ..., numbered by line and zero-padded to the digits of\n"
           "the last line's number (00001.png for a file of 10000 to 99999 lines). Each\n"
           "file holds the same bytes as the single command writes for that line. A\n"
           "line the symbology rejects is reported as \"line N: <reason>\" and skipped.\n"
           "The lines are counted first (standard input and pipes are spooled into\n"
           "$TMPDIR, default /tmp, to count them); if any of the batch's file names\n"
           "exists already, nothing is written unless --force is given. DIR is made if\n"
           "missing. The files are flushed to the disk once, at the end.\n"
           "\n"
           "  --format FORMAT    png (default), jpg, svg or pdf\n"
           "  --quality N        JPEG quality, as above\n"
           "  --caption, --style as above\n"
           "  --force            replace existing files of the batch's names\n"
           "  --verify           read every file back with a barcode reader before it\n"
           "                     is written; a line that would not scan is rejected\n"
           "                     (by default only UPC-A's check digit is checked)\n"
           "  --no-verify        check nothing: write every line as drawn\n"
           "  --jobs N           drawing threads, 1 to 256 (default: one per processor;\n"
           "                     at most twice the processors, and 4, are started)\n"
           "  --digits N         number the files with N digits (1 to 19; more when the\n"
           "                     numbers outgrow them), and draw standard input or a pipe\n"
           "                     as its lines arrive instead of counting them first; an\n"
           "                     existing name then stops the batch at that line\n"
           "  --module, --dpi, --scale, --quiet-zone, --height as above\n"
           "\n"
           "       larkspan-cli --batch FILE --symbology NAME --output FILE.pdf\n"
           "                    --label WxH | --sheet PAGE:CxR [options]\n"
           "\n"
           "Writes the lines as labels into one PDF, in line order; a line whose\n"
           "symbol does not fit a label even at one dot a module is reported with the\n"
           "size it needs and skipped, leaving no gap. An existing FILE.pdf is kept\n"
           "unless --force is given; the PDF is written only when some label is in it.\n"
           "\n"
           "A batch lists its first 100 rejected lines, then counts the rest in one\n"
           "line. Limits, checked before anything is drawn: pictures at most 32767\n"
           "pixels a side and 50 megapixels, SVG and PDF pages at most 5080 mm (200\n"
           "inches) a side. SVG and PDF files are read back as drawn at --dpi.\n"
           "\n"
           "Exit status: 0 written, 1 the text was rejected or the file could not be\n"
           "written (the reason is on standard error; for a batch: some line was\n"
           "rejected, or the batch stopped), 2 wrong usage.\n";
}

ParseResult parseArguments(const std::vector<std::string_view>& arguments)
{
    CliOptions options;
    bool haveSymbology = false;
    bool haveText = false;
    bool haveQuality = false;
    BatchOptions batch;
    bool haveBatch = false;
    bool haveFormat = false;
    bool haveOutputDirectory = false;
    bool haveForce = false;
    bool haveJobs = false;
    bool haveDigits = false;
    bool haveVerify = false;
    bool haveNoVerify = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        if (name == "--help" || name == "-h")
            return ShowHelp{};
        if (name == "--version")
            return ShowVersion{};
        if (!name.starts_with("--"))
            return UsageError{"unexpected argument '" + std::string(name) + "'"};
        std::optional<std::string_view> inlineValue;
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < arguments.size())
                return arguments[++i];
            return std::nullopt;
        };
        if (name == "--force") {
            if (inlineValue)
                return UsageError{"option '--force' takes no value"};
            batch.force = true;
            haveForce = true;
            continue;
        }
        if (name == "--verify" || name == "--no-verify") {
            if (inlineValue)
                return UsageError{"option '" + std::string(name) + "' takes no value"};
            (name == "--verify" ? haveVerify : haveNoVerify) = true;
            continue;
        }
        if (isLabelOption(name)) {
            const auto v = value();
            if (!v)
                return UsageError{"option '" + std::string(name) + "' needs a value"};
            if (auto error = parseLabelOption(name, *v, options.label))
                return UsageError{*error};
            continue;
        }
        if (name != "--symbology" && name != "--text" && name != "--output" && name != "--caption" &&
            name != "--style" && name != "--quality" && name != "--batch" && name != "--output-dir" &&
            name != "--format" && name != "--jobs" && name != "--digits")
            return UsageError{"unknown option '" + std::string(name) + "'"};
        const auto v = value();
        if (!v)
            return UsageError{"option '" + std::string(name) + "' needs a value"};
        if (name == "--symbology") {
            const auto symbology = symbologyFromName(*v);
            if (!symbology)
                return UsageError{"unknown symbology '" + std::string(*v) +
                                  "' (code128, code39, upca, upce, ean13, ean8, itf14, gs1-128, code128-auto)"};
            options.request.symbology = *symbology;
            haveSymbology = true;
        } else if (name == "--text") {
            options.request.text = QString::fromUtf8(v->data(), static_cast<qsizetype>(v->size()));
            haveText = true;
        } else if (name == "--output") {
            options.output = std::string(*v);
        } else if (name == "--caption") {
            if (*v == "none") {
                options.request.withCaption = false;
            } else if (*v == "bottom" || *v == "top") {
                options.request.withCaption = true;
                options.request.captionPosition = *v == "top" ? 1 : 0;
            } else {
                return UsageError{"unknown caption '" + std::string(*v) + "' (none, bottom, top)"};
            }
        } else if (name == "--style") {
            const auto style = indexOf(*v, kStyles);
            if (!style)
                return UsageError{"unknown style '" + std::string(*v) +
                                  "' (regular, bold, italic, bolditalic, underline)"};
            options.request.captionStyle = *style;
        } else if (name == "--quality") {
            const auto quality = wholeNumber(*v);
            if (!quality || *quality > 100)
                return UsageError{"quality '" + std::string(*v) + "' is not a whole number from 0 to 100"};
            options.quality = *quality;
            haveQuality = true;
        } else if (name == "--batch") {
            if (v->empty())
                return UsageError{"option '--batch' needs a file name, or - for standard input"};
            batch.input = std::string(*v);
            haveBatch = true;
        } else if (name == "--output-dir") {
            if (v->empty())
                return UsageError{"option '--output-dir' needs a folder name"};
            batch.outputDirectory = std::string(*v);
            haveOutputDirectory = true;
        } else if (name == "--format") {
            if (*v == "png")
                batch.format = OutputFormat::Png;
            else if (*v == "jpg")
                batch.format = OutputFormat::Jpeg;
            else if (*v == "svg")
                batch.format = OutputFormat::Svg;
            else if (*v == "pdf")
                batch.format = OutputFormat::Pdf;
            else
                return UsageError{"unknown format '" + std::string(*v) + "' (png, jpg, svg, pdf)"};
            haveFormat = true;
        } else if (name == "--jobs") {
            const auto jobs = wholeNumber(*v);
            if (!jobs || *jobs < 1 || *jobs > kMaxJobs)
                return UsageError{"jobs '" + std::string(*v) + "' is not a whole number from 1 to " +
                                  std::to_string(kMaxJobs)};
            batch.jobs = *jobs;
            haveJobs = true;
        } else if (name == "--digits") {
            const auto digits = wholeNumber(*v, 2);
            if (!digits || *digits < 1 || *digits > kMaxDigits)
                return UsageError{"digits '" + std::string(*v) + "' is not a whole number from 1 to " +
                                  std::to_string(kMaxDigits)};
            batch.digits = *digits;
            haveDigits = true;
        }
    }
    if (haveVerify && haveNoVerify)
        return UsageError{"--verify and --no-verify do not go together"};
    // The retail family is drawn at label grade only: without a module size
    // it takes its nominal one. Label pages fit the module to the label.
    LabelOptions& label = options.label;
    if (!isWindowSymbology(options.request.symbology) && !label.moduleMm && !label.scale && !label.pages())
        label.moduleMm = nominalModuleMm(options.request.symbology);
    if (haveBatch) {
        const bool pages = options.label.pages();
        if (haveText || (!options.output.empty() && !pages))
            return UsageError{"--text and --output do not go with --batch: each line is a text, and "
                              "--output-dir names the folder (--output names the PDF of --label or --sheet)"};
        if (!haveSymbology)
            return UsageError{"--symbology is required"};
        if (pages) {
            if (haveOutputDirectory || haveFormat || haveDigits)
                return UsageError{"--output-dir, --format and --digits do not go with --label or --sheet: "
                                  "the labels go into the one PDF --output names"};
            if (options.output.empty())
                return UsageError{"--output is required with --label or --sheet"};
            batch.format = outputFormatOf(options.output).value_or(OutputFormat::Png);
            batch.output = options.output;
        } else if (!haveOutputDirectory) {
            return UsageError{"--output-dir is required with --batch"};
        }
        if (haveQuality && batch.format != OutputFormat::Jpeg)
            return UsageError{"--quality applies to JPEG output (--format jpg) only"};
        if (auto error = checkLabelOptions(options.label, batch.format))
            return UsageError{*error};
        batch.label = options.label;
        batch.request = options.request;
        batch.quality = options.quality;
        if (haveVerify)
            batch.verification = Verification::Decode;
        else if (haveNoVerify)
            batch.verification = Verification::None;
        return batch;
    }
    if (haveFormat || haveOutputDirectory || haveForce || haveJobs || haveDigits)
        return UsageError{"--format, --output-dir, --force, --jobs and --digits go with --batch only"};
    if (!haveSymbology)
        return UsageError{"--symbology is required"};
    if (!haveText)
        return UsageError{"--text is required"};
    if (options.output.empty())
        return UsageError{"--output is required"};
    const std::optional<OutputFormat> format = outputFormatOf(options.output);
    if (!format)
        return UsageError{"the output name must end in .png, .jpg, .jpeg, .svg or .pdf"};
    options.format = *format;
    if (haveQuality && options.format != OutputFormat::Jpeg)
        return UsageError{"--quality applies to JPEG output (.jpg or .jpeg) only"};
    if (auto error = checkLabelOptions(options.label, options.format))
        return UsageError{*error};
    options.verify = !haveNoVerify;
    return options;
}

} // namespace larkspan::cli
