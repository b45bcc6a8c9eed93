#include "LabelOptions.h"

#include "ArgumentValues.h"

#include "label/OutputLimits.h"

#include <algorithm>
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
    return moduleDots(moduleMm.value_or(kDefaultModuleMm), effectiveDpi(), range);
}

double LabelOptions::vectorModuleMm() const
{
    if (scale)
        return *scale * kMmPerInch / effectiveDpi();
    return std::clamp(moduleMm.value_or(kDefaultModuleMm), range.minimumMm, range.maximumMm);
}

std::optional<std::string> LabelOptions::moduleNote(Symbology symbology, OutputFormat format) const
{
    if (!moduleMm || !moduleAsked || scale || !labelGrade(format))
        return std::nullopt;
    const ModuleSizes& sizes = moduleSizes(symbology);
    const bool dots = isRaster(format) || pages();
    const double used = dots ? pixelsPerModule() * kMmPerInch / effectiveDpi() : vectorModuleMm();
    const auto mm = [](double value) { return QString::number(value, 'f', 3).toStdString(); };
    if (used < sizes.minimumMm - 1e-9)
        return "warning: the module " + mm(used) + " mm is below " + std::string(sizes.name) + "'s minimum of " +
               mm(sizes.minimumMm) + " mm (--allow-undersize)";
    if (std::abs(used - *moduleMm) <= 0.05 * *moduleMm)
        return std::nullopt;
    std::string why;
    if (*moduleMm < sizes.minimumMm && !allowUndersize)
        why = "; " + std::string(sizes.name) + "'s minimum is " + mm(sizes.minimumMm) +
              " mm (--allow-undersize allows less)";
    else if (*moduleMm > sizes.maximumMm)
        why = "; " + std::string(sizes.name) + "'s maximum is " + mm(sizes.maximumMm) + " mm";
    return "the module is " + mm(used) + " mm" +
           (dots ? " (" + std::to_string(pixelsPerModule()) + " dots at " + std::to_string(effectiveDpi()) + " dpi)"
                 : std::string()) +
           ", not the " + mm(*moduleMm) + " mm asked" + why;
}

LabelGrid LabelOptions::grid() const
{
    if (label) {
        LabelGrid roll = labelRoll(label->first, label->second, effectiveDpi());
        // The page is the label and the feed under it; the label stays at its top.
        if (labelGapMm > 0)
            roll.page = QPageSize(QSizeF(label->first, label->second + labelGapMm), QPageSize::Millimeter, QString(),
                                  QPageSize::ExactMatch);
        return roll;
    }
    LabelGrid grid = stock ? stockGrid(*stock, effectiveDpi())
                           : labelSheet(sheet->page, sheet->columns, sheet->rows, margins.first, margins.second,
                                        gap.first, gap.second, effectiveDpi())
                                 .value();
    grid.firstCell = startAt - 1;
    return grid;
}

LabelSymbolOptions LabelOptions::symbolOptions() const
{
    LabelSymbolOptions options;
    if (scale)
        options.maxDotsPerModule = scale;
    else if (moduleMm)
        options.maxDotsPerModule = pixelsPerModule();
    else if (range.maximumMm < 1e9)
        options.maxDotsPerModule = maximumDots(effectiveDpi(), range);
    // --scale sets dots, not a size: no minimum then.
    options.minDotsPerModule = scale ? 1 : minimumDots(effectiveDpi(), range);
    options.minimumBarHeightMm = minimumBarHeightMm;
    options.degrees = degrees;
    options.turnWhenNeeded = turnWhenNeeded;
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
