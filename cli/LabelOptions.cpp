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

std::optional<std::string> LabelOptions::sizeProblem(OutputFormat format) const
{
    // Bars this tall make every picture too high, whatever the text: a
    // usage error, told before any line is read.
    if (isRaster(format) && labelGrade(format) && !pages() && heightMm) {
        const double pixels = *heightMm * effectiveDpi() / kMmPerInch;
        if (pixels > kMaxPictureSide)
            return "--height " + QString::number(*heightMm).toStdString() + " at " +
                   std::to_string(effectiveDpi()) + " dpi makes pictures " +
                   std::to_string(static_cast<long>(std::ceil(pixels))) + " pixels high; the limit is " +
                   std::to_string(kMaxPictureSide);
    }
    if (sheet && !labelSheet(sheet->page, sheet->columns, sheet->rows, margins.first, margins.second, gap.first,
                             gap.second, effectiveDpi()))
        return "the margins and gaps leave no room for the sheet's labels";
    return std::nullopt;
}

} // namespace larkspan::cli
