#pragma once

// How large each symbology's module may be on paper, and the whole printer
// dots that make it. GS1 symbols keep the GS1 standard's symbol size
// tables (5.12.3: EAN/UPC at the till, ITF-14 and GS1-128 in
// general distribution); Code 128 and Code 39 have a floor below which
// common printers no longer print a bar true.
// GS1 QR Code and GS1 DataMatrix keep table 1's size for two-dimensional
// symbols at the till; QR Code and Data Matrix have Code 128's floor.

#include "core/BarcodeRequest.h"

#include <string_view>

namespace larkspan {

struct ModuleSizes
{
    double minimumMm = 0;
    double nominalMm = 0; // the default without --module
    double maximumMm = 0;
    // The shortest bars, in mm, when a label makes them shorter; 0: bars
    // keep their proportion to the module (EAN/UPC may not be truncated).
    double minimumBarHeightMm = 0;
    std::string_view name; // "EAN-13", for messages
};

const ModuleSizes& moduleSizes(Symbology symbology);

// The range a module is kept in: the table's, or from 0 when undersize
// modules are allowed (--allow-undersize); the maximum always holds.
struct ModuleRange
{
    double minimumMm = 0;
    double maximumMm = 1e9; // none: --scale and the window's pictures
};
ModuleRange moduleRange(Symbology symbology, bool allowUndersize);

// The whole dots nearest moduleMm at dpi within range: at least the dots of
// its minimum (rounded up), at most those of its maximum (rounded down), and
// at least 1.
int moduleDots(double moduleMm, int dpi, const ModuleRange& range);
int minimumDots(int dpi, const ModuleRange& range);
int maximumDots(int dpi, const ModuleRange& range);

} // namespace larkspan
