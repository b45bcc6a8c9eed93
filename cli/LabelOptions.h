#pragma once

#include "output/ImageOutput.h"
#include "label/LabelPages.h"
#include "label/ModuleSizes.h"
#include "label/Stock.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace larkspan::cli {

// The label-grade options: physical size, quiet zones, resolution and label
// pages. None given and a PNG or JPEG output: the window's picture.
struct LabelOptions
{
    std::optional<double> moduleMm;                 // --module, 0.05 to 5
    std::optional<int> scale;                       // --scale, pixels (dots) per module, 1 to 50
    std::optional<int> dpi;                         // --dpi, 72 to 2400
    std::optional<int> quietZone;                   // --quiet-zone, modules, 0 to 100
    std::optional<double> heightMm;                 // --height, 1 to 1000
    std::optional<std::pair<double, double>> label; // --label WxH in mm, 1 to 1000 each
    struct Sheet
    {
        QPageSize page;
        int columns = 1;
        int rows = 1;
    };
    std::optional<Sheet> sheet;                    // --sheet a4:CxR or letter:CxR
    const larkspan::Stock* stock = nullptr;        // --stock NAME
    int startAt = 1;                               // --start-at: the first page's first label
    std::pair<double, double> margins{10.0, 10.0}; // --margins TOP,SIDE
    std::pair<double, double> gap{0.0, 0.0};       // --gap ACROSS,DOWN
    // The module's bounds: the symbology's table unless --scale (or
    // --allow-undersize, which lifts the minimum).
    ModuleRange range;
    bool allowUndersize = false;
    bool moduleAsked = false; // --module given, not the symbology's nominal one
    int degrees = 0;             // --rotate: the symbol turned clockwise, 0, 90, 180 or 270
    bool turnWhenNeeded = false; // --rotate auto: labels turn a symbol that fits only turned
    double minimumBarHeightMm = 0; // labels shorten bars down to this, 0: never
    // GS1 element strings: --gs1-strict, --gs1-nocheck.
    gs1::Checking gs1Checking = gs1::Checking::Full;
    bool haveMargins = false;
    bool haveGap = false;
    int copies = 1;          // --copies: each label this many times in a row
    double labelGapMm = 0;   // --label-gap: a roll's feed under each label

    // Label pages: one PDF of labels.
    bool pages() const { return label || sheet || stock; }
    // Drawn label-grade rather than as the window's picture.
    bool labelGrade(OutputFormat format) const { return !isRaster(format) || moduleMm || scale || pages(); }
    // The resolution the output is made for: --dpi, else 300.
    int effectiveDpi() const { return dpi.value_or(300); }
    // The resolution a PNG or JPEG records: --dpi, or 300 with --module.
    std::optional<int> recordedDpi() const;
    // Whole pixels a module in a picture: --scale, else the module (0.33 mm
    // unless given) at the resolution, rounded to the nearest dots within
    // range, at least 1.
    int pixelsPerModule() const;
    // The module in millimetres a vector file is drawn at: --module within
    // range, else --scale dots at the resolution, else 0.33 mm.
    double vectorModuleMm() const;
    // The line telling the module used when it is more than 5 % off the one
    // asked (or below the table's minimum), for an output of format; nullopt
    // when there is nothing to tell.
    std::optional<std::string> moduleNote(Symbology symbology, OutputFormat format) const;
    // The grid of label pages; only when pages() and the options were checked.
    LabelGrid grid() const;
    LabelSymbolOptions symbolOptions() const;
    // Sizes no output of format can hold: bars too tall for any picture, a
    // sheet with no room for its labels. A usage error's one line, or nullopt.
    std::optional<std::string> sizeProblem(OutputFormat format) const;
};

// Reads one label option's value into options through the option table (a
// refused value changes nothing); the usage error's one line, or nullopt.
std::optional<std::string> parseLabelOption(std::string_view name, std::string_view value,
                                            LabelOptions& options);

// The label options' rules of which go together, for an output of format,
// as the command line checks them: a usage error's one line, or nullopt.
std::optional<std::string> checkLabelOptions(const LabelOptions& options, OutputFormat format);

} // namespace larkspan::cli
