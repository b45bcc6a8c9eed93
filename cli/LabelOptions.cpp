#include "LabelOptions.h"

#include "ArgumentValues.h"

#include "label/OutputLimits.h"

#include <array>
#include <charconv>
#include <cmath>

namespace larkspan::cli {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kDefaultModuleMm = 0.33; // the UPC nominal module

constexpr std::array<std::string_view, 9> kNames = {
    "--module", "--dpi", "--scale", "--quiet-zone", "--height", "--label", "--sheet", "--margins", "--gap"};

// Digits with at most one decimal point, no sign or exponent: "0.33", "50".
std::optional<double> decimal(std::string_view text)
{
    if (text.empty() || text.size() > 12 || text.front() == '.' || text.back() == '.')
        return std::nullopt;
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != '.')
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}


std::optional<double> decimalIn(std::string_view text, double low, double high)
{
    const auto value = decimal(text);
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

std::optional<int> wholeIn(std::string_view text, int low, int high)
{
    const auto value = wholeNumber(text, 5);
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

// "AxB" or "A,B" as two decimals from low to high.
std::optional<std::pair<double, double>> decimalPair(std::string_view text, char separator, double low,
                                                     double high)
{
    const auto at = text.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto first = decimalIn(text.substr(0, at), low, high);
    const auto second = decimalIn(text.substr(at + 1), low, high);
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}

std::optional<LabelOptions::Sheet> sheetOf(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = text.substr(0, colon);
    const std::string_view grid = text.substr(colon + 1);
    LabelOptions::Sheet sheet;
    if (name == "a4")
        sheet.page = QPageSize(QPageSize::A4);
    else if (name == "letter")
        sheet.page = QPageSize(QPageSize::Letter);
    else
        return std::nullopt;
    const auto x = grid.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto columns = wholeIn(grid.substr(0, x), 1, 50);
    const auto rows = wholeIn(grid.substr(x + 1), 1, 50);
    if (!columns || !rows)
        return std::nullopt;
    sheet.columns = *columns;
    sheet.rows = *rows;
    return sheet;
}

std::string bad(std::string_view what, std::string_view value, std::string_view expected)
{
    return std::string(what) + " '" + std::string(value) + "' is not " + std::string(expected);
}

} // namespace

std::optional<int> LabelOptions::recordedDpi() const
{
    if (dpi)
        return dpi;
    if (moduleMm)
        return 300;
    return std::nullopt;
}

int LabelOptions::pixelsPerModule() const
{
    if (scale)
        return *scale;
    return std::max(
        1, static_cast<int>(std::lround(moduleMm.value_or(kDefaultModuleMm) * effectiveDpi() / kMmPerInch)));
}

double LabelOptions::vectorModuleMm() const
{
    if (moduleMm)
        return *moduleMm;
    if (scale)
        return *scale * kMmPerInch / effectiveDpi();
    return kDefaultModuleMm;
}

LabelGrid LabelOptions::grid() const
{
    if (label)
        return labelRoll(label->first, label->second, effectiveDpi());
    return labelSheet(sheet->page, sheet->columns, sheet->rows, margins.first, margins.second, gap.first,
                      gap.second, effectiveDpi())
        .value();
}

LabelSymbolOptions LabelOptions::symbolOptions() const
{
    LabelSymbolOptions options;
    if (scale)
        options.maxDotsPerModule = scale;
    else if (moduleMm)
        options.maxDotsPerModule = pixelsPerModule();
    options.quietZone = quietZone;
    options.heightMm = heightMm;
    return options;
}

bool isLabelOption(std::string_view name)
{
    for (const std::string_view known : kNames) {
        if (known == name)
            return true;
    }
    return false;
}

std::optional<std::string> parseLabelOption(std::string_view name, std::string_view value,
                                            LabelOptions& options)
{
    if (name == "--module") {
        options.moduleMm = decimalIn(value, 0.05, 5.0);
        if (!options.moduleMm)
            return bad("module", value, "a width in millimetres from 0.05 to 5");
    } else if (name == "--dpi") {
        options.dpi = wholeIn(value, 72, 2400);
        if (!options.dpi)
            return bad("dpi", value, "a whole number from 72 to 2400");
    } else if (name == "--scale") {
        options.scale = wholeIn(value, 1, 50);
        if (!options.scale)
            return bad("scale", value, "a whole number of pixels a module from 1 to 50");
    } else if (name == "--quiet-zone") {
        options.quietZone = wholeIn(value, 0, 100);
        if (!options.quietZone)
            return bad("quiet zone", value, "a whole number of modules from 0 to 100");
    } else if (name == "--height") {
        options.heightMm = decimalIn(value, 1.0, 1000.0);
        if (!options.heightMm)
            return bad("height", value, "a bar height in millimetres from 1 to 1000");
    } else if (name == "--label") {
        options.label = decimalPair(value, 'x', 1.0, 1000.0);
        if (!options.label)
            return bad("label", value, "WIDTHxHEIGHT in millimetres, each from 1 to 1000 (50x25)");
    } else if (name == "--sheet") {
        options.sheet = sheetOf(value);
        if (!options.sheet)
            return bad("sheet", value, "a4:COLUMNSxROWS or letter:COLUMNSxROWS, 1 to 50 each (a4:3x8)");
    } else if (name == "--margins") {
        const auto margins = decimalPair(value, ',', 0.0, 100.0);
        if (!margins)
            return bad("margins", value, "TOP,SIDE in millimetres, each from 0 to 100 (10,10)");
        options.margins = *margins;
        options.haveMargins = true;
    } else if (name == "--gap") {
        const auto gap = decimalPair(value, ',', 0.0, 100.0);
        if (!gap)
            return bad("gap", value, "ACROSS,DOWN in millimetres, each from 0 to 100 (2.5,0)");
        options.gap = *gap;
        options.haveGap = true;
    }
    return std::nullopt;
}

std::optional<std::string> checkLabelOptions(const LabelOptions& options, OutputFormat format)
{
    if (options.moduleMm && options.scale)
        return "--module and --scale do not go together: each sets the module";
    if (options.label && options.sheet)
        return "--label and --sheet do not go together";
    if ((options.haveMargins || options.haveGap) && !options.sheet)
        return "--margins and --gap go with --sheet only";
    if (options.pages() && format != OutputFormat::Pdf)
        return "--label and --sheet write one PDF: the output name must end in .pdf";
    if (!options.labelGrade(format) && (options.dpi || options.quietZone || options.heightMm))
        return "--dpi, --quiet-zone and --height need --module or --scale for PNG and JPEG";
    // Bars this tall make every picture too high, whatever the text: a
    // usage error, told before any line is read.
    if (isRaster(format) && options.labelGrade(format) && !options.pages() && options.heightMm) {
        const double pixels = *options.heightMm * options.effectiveDpi() / kMmPerInch;
        if (pixels > kMaxPictureSide)
            return "--height " + QString::number(*options.heightMm).toStdString() + " at " +
                   std::to_string(options.effectiveDpi()) + " dpi makes pictures " +
                   std::to_string(static_cast<long>(std::ceil(pixels))) + " pixels high; the limit is " +
                   std::to_string(kMaxPictureSide);
    }
    if (options.sheet &&
        !labelSheet(options.sheet->page, options.sheet->columns, options.sheet->rows, options.margins.first,
                    options.margins.second, options.gap.first, options.gap.second, options.effectiveDpi()))
        return "the margins and gaps leave no room for the sheet's labels";
    return std::nullopt;
}

std::string labelUsageText()
{
    return "Label-grade output (any of these, or an .svg or .pdf output): the\n"
           "standard quiet zones, bar height and human-readable text\n"
           "  --module MM        module width in millimetres, 0.05 to 5; pixels a module =\n"
           "                     MM x DPI / 25.4 rounded, at least 1\n"
           "  --dpi N            resolution, 72 to 2400 (default 300); written into PNG\n"
           "                     and JPEG files with --dpi or --module\n"
           "  --scale N          whole pixels a module, 1 to 50 (not with --module)\n"
           "  --quiet-zone N     modules of white on each side (default: the standard's,\n"
           "                     10 for Code 128 and 39, 9 for UPC-A, 9 and 7 for UPC-E)\n"
           "  --height MM        bar height (default: the standard's proportion)\n"
           "  FILE.svg, FILE.pdf vector output at --module (default 0.33 mm)\n"
           "  --label WxH        labels of W x H millimetres, one a page, into the PDF\n"
           "                     --output names; each symbol centred at the largest whole\n"
           "                     number of printer dots (--dpi) a module that fits\n"
           "  --sheet PAGE:CxR   labels on a4 or letter pages, C columns by R rows\n"
           "  --margins TOP,SIDE sheet margins in millimetres (default 10,10)\n"
           "  --gap ACROSS,DOWN  space between a sheet's labels in millimetres (default 0,0)\n"
           "Every label-grade symbol, in a batch too, is read back with the barcode\n"
           "reader at the output's resolution before it is written (--no-verify: not).\n";
}

} // namespace larkspan::cli
