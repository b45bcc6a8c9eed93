#include "CliOptions.h"

#include "OptionTable.h"

#include "symbology/DataMatrix.h"
#include "symbology/Gs1DigitalLink.h"

#include <QString>

#include <optional>
#include <utility>

namespace larkspan::cli {

namespace {

constexpr std::array<OutputFormat, 4> kFormatOfChoice = {OutputFormat::Png, OutputFormat::Jpeg, OutputFormat::Svg,
                                                         OutputFormat::Pdf};
// --ecc's choices, in the order of its row.
constexpr std::array<char, 4> kQrLevels = {'L', 'M', 'Q', 'H'};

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

} // namespace

double nominalModuleMm(Symbology symbology)
{
    return moduleSizes(symbology).nominalMm;
}

std::optional<Symbology> symbologyFromName(std::string_view name)
{
    const auto read = readValue(optionSpec(OptionId::Symbology), name);
    if (const auto* value = std::get_if<OptionValue>(&read))
        return static_cast<Symbology>(std::get<int>(*value));
    return std::nullopt;
}

std::string_view symbologyName(Symbology symbology)
{
    return kSymbologyNames.at(static_cast<std::size_t>(symbology));
}

namespace {

// The --data command's part of --help.
std::string dataUsage()
{
    return "       larkspan-cli --data FILE --template NAME|FILE (--output FILE.pdf | --output-dir DIR)\n"
           "       larkspan-cli --data FILE --symbology NAME --label WxH|--sheet|--stock ...\n"
           "\n"
           "Makes a label of each record of FILE (a header row, then records) from a\n"
           "template, filling its {column} placeholders, or one barcode of the first\n"
           "column: one PDF whose pages are the roll's labels or the sheet's, or a PNG\n"
           "or SVG file a label in DIR (numbered by label). Every barcode is read back\n"
           "first; a row that cannot be made is told as \"row N: <what and where>\"\n"
           "and left out, and the rest go on.\n" +
           optionHelp(HelpGroup::Data) +
           alsoAsAbove(kData, HelpGroup::Data, {OptionId::Symbology, OptionId::Output, OptionId::OutputDir});
}

} // namespace

std::string usageText()
{
    return "Usage: larkspan-cli --symbology NAME --text TEXT --output FILE [options]\n"
           "\n"
           "Writes one barcode as the Larkspan window draws it.\n"
           "\n" +
           optionHelp(HelpGroup::Single) +
           "Symbology names and the choices of --caption, --style, --format and\n"
           "--sheet are taken in any case.\n"
           "\n"
           "Label-grade output (any of these, or an .svg or .pdf output): the\n"
           "standard quiet zones, bar height and human-readable text\n" +
           optionHelp(HelpGroup::Label) +
           "An .svg or .pdf output is a vector file at --module (default 0.33 mm).\n"
           "Every label-grade symbol, in a batch too, is read back with the barcode\n"
           "reader at the output's resolution before it is written (--no-verify: not).\n"
           "\n"
           "The retail and logistics symbologies always have the standard quiet\n"
           "zones, heights and text, at 0.33 mm a module (EAN-13, EAN-8,\n"
           "code128-auto) or 0.495 mm (ITF-14, GS1-128) and 300 dpi unless --module\n"
           "or --scale says otherwise:\n"
           "  ean13         12 digits (the check digit is added) or 13 (it is checked)\n"
           "  ean8          7 or 8 digits, likewise\n"
           "  itf14         13 or 14 digits, likewise; with bearer bars\n"
           "  gs1-128       element strings, e.g. (01)09501101530003(17)261231(10)AB-12\n"
           "  code128-auto  Latin-1 text, in the shortest Code 128; \\F1 to \\F4 are FNC1 to\n"
           "                FNC4 and \\\\ one backslash (the text under the bars drops them)\n"
           "\n"
           "The matrix symbols have a quiet zone on all four sides (4 modules for QR\n"
           "Code) and show their text only with --caption, at 0.5 mm a module (GS1's\n"
           "0.495 mm) and 300 dpi unless --module or --scale says otherwise:\n"
           "  qr            any text (UTF-8), as QR Code with the smallest version at\n"
           "                --ecc; with --digital-link, element strings as their GS1\n"
           "                Digital Link URI\n"
           "  gs1-qr        element strings, as gs1-128 takes them, as GS1 QR Code\n"
           "  datamatrix    any text (UTF-8), as Data Matrix ECC 200 in its smallest\n"
           "                square (--dm-shape, --dm-size); a quiet zone of 1 module\n"
           "  gs1-datamatrix  element strings, as GS1 DataMatrix\n"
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
           "\n" +
           optionHelp(HelpGroup::Batch) + alsoAsAbove(kFolder, HelpGroup::Batch, {OptionId::Symbology}) +
           "\n"
           "       larkspan-cli --batch FILE --symbology NAME --output FILE.pdf\n"
           "                    --label WxH | --sheet PAGE:CxR [options]\n"
           "\n"
           "Writes the lines as labels into one PDF, in line order; a line whose\n"
           "symbol does not fit a label even at one dot a module is reported with the\n"
           "size it needs and skipped, leaving no gap. An existing FILE.pdf is kept\n"
           "unless --force is given; the PDF is written only when some label is in it.\n"
           "\n" +
           alsoAsAbove(kPages, std::nullopt,
                       {OptionId::Batch, OptionId::Symbology, OptionId::Output, OptionId::Label, OptionId::Sheet}) +
           "\n"
           "       larkspan-cli --gs1-to-dl TEXT [--dl-domain URL] | --dl-to-gs1 URI\n"
           "\n"
           "Prints the GS1 Digital Link URI of element strings, or the element strings\n"
           "of a URI, on standard output, after the checks a GS1-128 symbol gets\n"
           "(--gs1-strict and --gs1-nocheck apply):\n" +
           optionHelp(HelpGroup::Convert) + "\n" + dataUsage() +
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

namespace {

// Puts one option's value where the command's options keep it.
void storeValue(OptionId id, const OptionValue& value, CliOptions& options, BatchOptions& batch, CommandLine& line)
{
    const auto textValue = [&] { return std::string(std::get<std::string_view>(value)); };
    switch (id) {
    case OptionId::Symbology:
        options.request.symbology = static_cast<Symbology>(std::get<int>(value));
        break;
    case OptionId::Text: {
        const std::string_view data = std::get<std::string_view>(value);
        options.request.text = QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
        break;
    }
    case OptionId::Output:
        // An empty name is no name: the command asks for one, a batch
        // into a folder has no use for it.
        options.output = textValue();
        line.given.set(static_cast<std::size_t>(OptionId::Output), !options.output.empty());
        break;
    case OptionId::Quality: options.quality = std::get<int>(value); break;
    case OptionId::Caption: {
        // "none" keeps the position a caption would have.
        const int caption = std::get<int>(value);
        options.request.withCaption = caption != 0;
        if (caption != 0)
            options.request.captionPosition = caption == 2 ? 1 : 0;
        break;
    }
    case OptionId::Style: options.request.captionStyle = std::get<int>(value); break;
    case OptionId::Ecc:
        options.request.matrix.qrLevel = kQrLevels.at(static_cast<std::size_t>(std::get<int>(value)));
        break;
    case OptionId::QrVersion: options.request.matrix.qrVersion = std::get<int>(value); break;
    case OptionId::DmShape:
        options.request.matrix.dmShape = static_cast<MatrixShape>(std::get<int>(value));
        break;
    case OptionId::DmSize: {
        // Whole numbers (readArguments refuses others), checked later.
        const auto [rows, columns] = std::get<std::pair<double, double>>(value);
        options.request.matrix.dmRows = static_cast<int>(rows);
        options.request.matrix.dmColumns = static_cast<int>(columns);
        break;
    }
    case OptionId::Batch: batch.input = textValue(); break;
    case OptionId::OutputDir: batch.outputDirectory = textValue(); break;
    case OptionId::Format: batch.format = kFormatOfChoice.at(static_cast<std::size_t>(std::get<int>(value))); break;
    case OptionId::Jobs: batch.jobs = std::get<int>(value); break;
    case OptionId::Digits: batch.digits = std::get<int>(value); break;
    default: applyLabelValue(id, value, options.label); break;
    }
}

// The output's format, from its name or --format (given: asked).
void setOutputFormat(CommandLine& line, const std::string& output, OutputFormat asked)
{
    const bool given = line.given[static_cast<std::size_t>(OptionId::Format)];
    const std::optional<OutputFormat> named = outputFormatOf(output);
    line.standardOutput = line.mode != kFolder && output == kStandardOutputName;
    if (line.mode == kFolder) {
        line.format = asked; // png unless --format says otherwise
    } else if (line.standardOutput) {
        line.format = given ? std::optional(asked) : std::nullopt;
    } else {
        line.format = line.mode == kPages ? named.value_or(OutputFormat::Png) : named;
        if (given && named)
            line.asked = asked;
    }
}

// The label options' rules that the option table cannot say, and what follows
// from the symbology: a usage error's one line, or nullopt.
std::optional<std::string> completeLabel(LabelOptions& label, const CommandLine& line, Symbology symbology)
{
    const auto given = [&](OptionId id) { return line.given[static_cast<std::size_t>(id)]; };
    if (label.stock && label.label)
        return "--stock and --label do not go together: each names the labels";
    if (given(OptionId::StartAt)) {
        if (!label.sheet && !label.stock)
            return "--start-at goes with --sheet or --stock only";
        const int cells = label.stock ? label.stock->columns * label.stock->rows
                                      : label.sheet->columns * label.sheet->rows;
        if (label.startAt > cells)
            return "--start-at " + std::to_string(label.startAt) + ": the sheet has " + std::to_string(cells) +
                   " labels";
    }
    if (label.turnWhenNeeded && !label.pages())
        return "--rotate auto goes with --label or --sheet only; give 90, 180 or 270";
    // Sizes keep the symbology's table; --scale sets dots, not a size.
    label.allowUndersize = given(OptionId::AllowUndersize);
    label.moduleAsked = label.moduleMm.has_value();
    if (!label.scale) {
        label.range = moduleRange(symbology, label.allowUndersize);
        label.minimumBarHeightMm = moduleSizes(symbology).minimumBarHeightMm;
    }
    // The retail family is drawn at label grade only: without a module size
    // it takes its nominal one. Label pages fit the module to the label.
    if (!isWindowSymbology(symbology) && !label.moduleMm && !label.scale && !label.pages())
        label.moduleMm = nominalModuleMm(symbology);
    return std::nullopt;
}

// A batch's options, with what the single command's took from the line.
BatchOptions completeBatch(BatchOptions batch, const CliOptions& options, const CommandLine& line)
{
    const auto given = [&](OptionId id) { return line.given[static_cast<std::size_t>(id)]; };
    batch.format = *line.format;
    if (line.mode == kPages)
        batch.output = options.output;
    batch.force = given(OptionId::Force);
    batch.print = options.print;
    batch.label = options.label;
    batch.request = options.request;
    batch.quality = options.quality;
    if (given(OptionId::Verify))
        batch.verification = Verification::Decode;
    else if (given(OptionId::NoVerify))
        batch.verification = Verification::None;
    return batch;
}

} // namespace

namespace {

// Why --dm-size's value, typed as `typed`, names no Data Matrix size, or
// empty.
std::string dataMatrixSizeProblem(std::string_view typed, std::pair<double, double> size)
{
    for (const DataMatrixSize& known : dataMatrixSizes()) {
        if (known.rows == size.first && known.columns == size.second)
            return {};
    }
    return "--dm-size " + std::string(typed) +
           " is not a Data Matrix size (10x10 to 144x144 in steps, 8x18 to 16x48)";
}

// Puts a value of labels from data where they keep it; false for any other.
bool storeDataValue(OptionId id, const OptionValue& value, DataOptions& data)
{
    const auto text = [&] { return std::string(std::get<std::string_view>(value)); };
    switch (id) {
    case OptionId::Data: data.data = text(); return true;
    case OptionId::Template: data.templateName = text(); return true;
    case OptionId::CopiesColumn: data.copiesColumn = text(); return true;
    case OptionId::Separator:
        // One character, checked with the command.
        data.separator = text().size() == 1 ? std::optional(text()[0]) : std::optional<char>('\0');
        return true;
    default: return false;
    }
}

// Reads every argument into the options and line: an answer that ends the
// parse (help, version, the stock list, a usage error), or nullopt.
std::optional<ParseResult> readArguments(const std::vector<std::string_view>& arguments, CliOptions& options,
                                         BatchOptions& batch, ConvertGs1& conversion, DataOptions& data,
                                         CommandLine& line)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> inlineValue;
        if (name.starts_with("--")) {
            if (const auto eq = name.find('='); eq != std::string_view::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        }
        const OptionSpec* row = findOption(name);
        if (!row)
            return ParseResult{UsageError{unknownArgument(arguments[i])}};
        if (row->id == OptionId::Print) {
            // The queue is optional: a next argument that is no option names it.
            if (!inlineValue && i + 1 < arguments.size() && !arguments[i + 1].starts_with('-'))
                inlineValue = arguments[++i];
            options.print = std::string(inlineValue.value_or(""));
            line.given.set(static_cast<std::size_t>(OptionId::Print));
            continue;
        }
        if (row->kind == ValueKind::None) {
            if (inlineValue)
                return UsageError{"option '" + std::string(row->name) + "' takes no value"};
            if (row->id == OptionId::Help)
                return ShowHelp{};
            if (row->id == OptionId::Version)
                return ShowVersion{};
            if (row->id == OptionId::ListStock)
                return ShowStock{};
            if (row->id == OptionId::ListTemplates)
                return ShowTemplates{};
            line.given.set(static_cast<std::size_t>(row->id));
            continue;
        }
        std::optional<std::string_view> text = inlineValue;
        if (!text && i + 1 < arguments.size())
            text = arguments[++i];
        if (!text)
            return UsageError{"option '" + std::string(row->name) + "' needs a value"};
        auto read = readValue(*row, *text);
        if (auto* error = std::get_if<std::string>(&read))
            return UsageError{std::move(*error)};
        const OptionValue& value = std::get<OptionValue>(read);
        if (row->id == OptionId::DmSize) {
            const auto size = std::get<std::pair<double, double>>(value);
            if (std::string problem = dataMatrixSizeProblem(*text, size); !problem.empty())
                return UsageError{std::move(problem)};
        }
        line.given.set(static_cast<std::size_t>(row->id));
        if (row->id == OptionId::PrintTemplate)
            return ShowTemplate{std::string(std::get<std::string_view>(value))};
        if (row->id == OptionId::Gs1ToDl || row->id == OptionId::DlToGs1)
            conversion.text = std::get<std::string_view>(value);
        else if (storeDataValue(row->id, value, data))
            continue;
        else if (row->id == OptionId::DlDomain)
            conversion.domain = options.request.matrix.dlDomain = std::get<std::string_view>(value);
        else
            storeValue(row->id, value, options, batch, line);
    }
    return std::nullopt;
}

// Labels from data: the output (one PDF, or a folder of PNG or SVG files),
// the label (a template, or one barcode on --label, --sheet or --stock) and
// the rules only this command has.
ParseResult completeData(DataOptions data, const CliOptions& options, const BatchOptions& batch, CommandLine& line)
{
    const OutputFormat asked = batch.format;
    const auto given = [&](OptionId id) { return line.given[static_cast<std::size_t>(id)]; };
    const LabelOptions& label = options.label;
    line.format = OutputFormat::Pdf; // the label options' rules as for label pages
    if (auto error = checkTogether(line, label))
        return UsageError{std::move(*error)};
    if (!given(OptionId::Template) && !given(OptionId::Symbology))
        return UsageError{"--template or --symbology is required with --data"};
    const bool toFolder = given(OptionId::OutputDir);
    if (toFolder && given(OptionId::Output))
        return UsageError{"--output and --output-dir do not go together: --data writes one PDF or a file a label"};
    if (!toFolder && !given(OptionId::Output) && !options.print)
        return UsageError{"--output FILE.pdf or --output-dir DIR is required with --data"};
    if (options.output == kStandardOutputName)
        return UsageError{"--data writes a PDF file or a folder of files: give a name, not -"};
    if (toFolder && (options.print || (given(OptionId::Format) && asked != OutputFormat::Png && asked != OutputFormat::Svg)))
        return UsageError{"--output-dir gets a PNG or SVG file a label (--format png or svg); --print sends a PDF"};
    const bool pdfName = QString::fromStdString(options.output).endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (!toFolder && ((!options.output.empty() && !pdfName) || (given(OptionId::Format) && asked != OutputFormat::Pdf)))
        return UsageError{"--data writes one PDF: the output name must end in .pdf (or give --output-dir)"};
    if (!given(OptionId::Template) && !label.pages())
        return UsageError{"--data with --symbology needs --label, --sheet or --stock: the label's size"};
    if (label.labelGapMm > 0 && (label.sheet || label.stock))
        return UsageError{"--label-gap goes with a roll (--label, or a template alone) only"};
    if (data.separator && *data.separator == '\0')
        return UsageError{"--separator takes one character"};
    data.request = options.request;
    data.label = label;
    data.output = options.output;
    data.outputDirectory = toFolder ? batch.outputDirectory : std::string();
    data.jobs = batch.jobs;
    data.format = toFolder ? (given(OptionId::Format) ? asked : OutputFormat::Png) : OutputFormat::Pdf;
    data.force = given(OptionId::Force);
    data.verify = !given(OptionId::NoVerify);
    data.print = options.print;
    return data;
}

} // namespace

ParseResult parseArguments(const std::vector<std::string_view>& arguments)
{
    CliOptions options;
    BatchOptions batch;
    ConvertGs1 conversion;
    DataOptions data;
    LabelOptions& label = options.label;
    CommandLine line;
    if (std::optional<ParseResult> answer = readArguments(arguments, options, batch, conversion, data, line))
        return std::move(*answer);
    const auto given = [&](OptionId id) { return line.given[static_cast<std::size_t>(id)]; };
    const bool convert = given(OptionId::Gs1ToDl) || given(OptionId::DlToGs1);
    const Symbology symbology = options.request.symbology;
    options.request.matrix.digitalLink = given(OptionId::DigitalLink);
    if (given(OptionId::Gs1Strict) || given(OptionId::Gs1NoCheck)) {
        const bool elementStrings = symbology == Symbology::Gs1128 || isGs1Matrix(symbology) ||
                                    (symbology == Symbology::Qr && given(OptionId::DigitalLink));
        if (!convert && !elementStrings && !given(OptionId::Template))
            return UsageError{"--gs1-strict and --gs1-nocheck go with --symbology gs1-128, gs1-qr or "
                              "gs1-datamatrix, --digital-link, --gs1-to-dl or --dl-to-gs1 only"};
        label.gs1Checking = given(OptionId::Gs1Strict) ? gs1::Checking::Strict : gs1::Checking::SyntaxOnly;
    }
    if (convert) {
        line.mode = kConvert;
        line.whole = false;
        if (auto error = checkTogether(line, label))
            return UsageError{std::move(*error)};
        conversion.toDigitalLink = given(OptionId::Gs1ToDl);
        conversion.checking = label.gs1Checking;
        return conversion;
    }
    line.mode = given(OptionId::Data) ? kData : !given(OptionId::Batch) ? kSingle : label.pages() ? kPages : kFolder;
    line.symbology = symbology;
    // A matrix symbol's text is shown only when asked for.
    if (isMatrix(symbology) && !given(OptionId::Caption))
        options.request.withCaption = false;
    if (auto error = completeLabel(label, line, symbology))
        return UsageError{std::move(*error)};
    if (line.mode == kData)
        return completeData(std::move(data), options, batch, line);
    if (given(OptionId::Copies) && line.mode == kSingle && !label.pages())
        return UsageError{"--copies goes with label pages (--label, --sheet or --stock) or --data only"};
    setOutputFormat(line, options.output, batch.format);
    if (options.print) {
        // Printing needs no file of the user's: a PDF in the spool folder does.
        if (options.output.empty()) {
            line.given.set(static_cast<std::size_t>(OptionId::Output));
            line.format = OutputFormat::Pdf;
        }
        if (line.standardOutput || line.format != OutputFormat::Pdf)
            return UsageError{"--print sends a PDF: leave --output out, or give a name ending in .pdf"};
    }
    if (auto error = checkTogether(line, label))
        return UsageError{std::move(*error)};
    if (given(OptionId::DlDomain)) {
        if (std::string problem = gs1::domainProblem(options.request.matrix.dlDomain); !problem.empty())
            return UsageError{"--dl-domain: " + problem};
    }

    if (line.mode == kSingle) {
        options.format = *line.format;
        options.verify = !given(OptionId::NoVerify);
        return options;
    }
    return completeBatch(std::move(batch), options, line);
}

} // namespace larkspan::cli
