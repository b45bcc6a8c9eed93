#pragma once

// A laid-out symbol read back as a printer would put it on paper: a linear
// symbol along a scanner's line, a matrix symbol whole, each at the units a
// module it is drawn at. Shared by the command line's files and labels and
// by the label runs.

#include "core/BarcodeRequest.h"
#include "label/LabelLayout.h"
#include "reader/ScanCheck.h"

namespace larkspan::jobs {

// The units a module a check draws at for a symbol drawn at unitsPerModule:
// libzxing 1.4 misses ITF-14 at 16 pixels a module and more, and the
// geometry reads the same at a fraction of the size, so at most 8.
double checkedUnits(double unitsPerModule);

// Reads layout drawn at pixelsPerModule (> 0, need not be whole): the line
// a scanner's beam crosses, or a matrix symbol whole (see ScanCheck.h).
ScanVerdict readBack(const SymbolLayout& layout, double pixelsPerModule, const BarcodeRequest& request);

} // namespace larkspan::jobs
