#pragma once

// Label stock: the common A4 and US Letter sheets with their labels' exact
// sizes, pitches and margins, named by layout and size (not by a vendor).

#include "LabelPages.h"

#include <QPageSize>

#include <array>
#include <span>
#include <string_view>

namespace larkspan {

struct Stock
{
    std::string_view name; // "a4-3x8-70x37"
    QPageSize::PageSizeId page;
    int columns = 1;
    int rows = 1;
    double widthMm = 0; // one label
    double heightMm = 0;
    double topMm = 0;  // page edge to the first row
    double sideMm = 0; // page edge to the first column
    double pitchAcrossMm = 0; // one label's left edge to the next one's
    double pitchDownMm = 0;
};

inline constexpr double kStockInch = 25.4;

// Labels that tile the page (A4's 70 mm columns) have no side margin and
// share the height's spare millimetre at the top and bottom; US Letter's
// stock is laid out in inches with gaps between columns.
inline constexpr std::array<Stock, 9> kStockTable{{
    {"a4-3x7-70x42.3", QPageSize::A4, 3, 7, 70, 42.3, 0.45, 0, 70, 42.3},
    {"a4-3x8-70x37", QPageSize::A4, 3, 8, 70, 37, 0.5, 0, 70, 37},
    {"a4-3x10-70x29.7", QPageSize::A4, 3, 10, 70, 29.7, 0, 0, 70, 29.7},
    {"a4-2x7-105x42.3", QPageSize::A4, 2, 7, 105, 42.3, 0.45, 0, 105, 42.3},
    {"a4-2x8-105x37", QPageSize::A4, 2, 8, 105, 37, 0.5, 0, 105, 37},
    // Shelf-edge and address labels: columns 2.54 mm (0.1 inch) apart.
    {"a4-3x7-63.5x38.1", QPageSize::A4, 3, 7, 63.5, 38.1, 15.15, 7.21, 66.04, 38.1},
    {"letter-3x10-66.7x25.4", QPageSize::Letter, 3, 10, 2.625 * kStockInch, 1 * kStockInch, 0.5 * kStockInch, 0.1875 * kStockInch,
     2.75 * kStockInch, 1 * kStockInch},
    {"letter-2x10-101.6x25.4", QPageSize::Letter, 2, 10, 4 * kStockInch, 1 * kStockInch, 0.5 * kStockInch, 0.15625 * kStockInch,
     4.1875 * kStockInch, 1 * kStockInch},
    {"letter-4x20-44.5x12.7", QPageSize::Letter, 4, 20, 1.75 * kStockInch, 0.5 * kStockInch, 0.5 * kStockInch, 0.28125 * kStockInch,
     2.0625 * kStockInch, 0.5 * kStockInch},
}};

inline constexpr std::array<std::string_view, kStockTable.size()> kStockNames = [] {
    std::array<std::string_view, kStockTable.size()> names{};
    for (std::size_t i = 0; i < kStockTable.size(); ++i)
        names[i] = kStockTable[i].name;
    return names;
}();

// The names are kStockNames, in the table's order.
// The stock of that name (any case), or nullptr.
const Stock* findStock(std::string_view name);

// The grid of a stock's sheet at dpi.
LabelGrid stockGrid(const Stock& stock, int dpi);

} // namespace larkspan
