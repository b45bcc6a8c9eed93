#include "ReadBack.h"

#include "label/LabelPainter.h"

#include <cmath>

namespace larkspan::jobs {

namespace {

constexpr double kMostCheckedUnits = 8;

// A matrix symbol drawn whole at pixelsPerModule. libzxing 1.4 misses
// some large QR Code versions at some fractions of a pixel a module (version
// 25 at 4.68, 34 at 7.87, whatever the data) that it reads at every whole
// number: such a symbol is read again at the whole pixels a module below,
// the same modules with no fraction. Under two pixels a module a reader
// there could not tell the modules apart either: refused as read.
ScanVerdict checkMatrixDrawn(const SymbolLayout& layout, double pixelsPerModule, const BarcodeRequest& request)
{
    ScanVerdict verdict = checkMatrixScan(rasterizeMatrix(layout, pixelsPerModule), request);
    const double whole = std::floor(pixelsPerModule);
    if (!verdict.scans && whole >= 2 && whole != pixelsPerModule)
        verdict = checkMatrixScan(rasterizeMatrix(layout, whole), request);
    return verdict;
}

} // namespace

double checkedUnits(double unitsPerModule)
{
    return unitsPerModule <= kMostCheckedUnits ? unitsPerModule
                                               : unitsPerModule / std::ceil(unitsPerModule / kMostCheckedUnits);
}

ScanVerdict readBack(const SymbolLayout& layout, double pixelsPerModule, const BarcodeRequest& request)
{
    if (layout.matrix)
        return checkMatrixDrawn(layout, pixelsPerModule, request);
    return checkScanLine(rasterizeScanLine(layout, pixelsPerModule), request.symbology, request.text);
}

} // namespace larkspan::jobs
