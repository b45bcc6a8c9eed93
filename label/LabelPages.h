#pragma once

// Labels on PDF pages: one label a page (a roll for a label printer) or a
// grid of equal cells on a sheet, each symbol centred in its cell at the
// largest whole number of printer dots per module that fits.

#include "LabelLayout.h"

#include <QPageSize>
#include <QPainter>

#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <variant>

namespace larkspan {

// Where the labels go, in millimetres.
struct LabelGrid
{
    double labelWidthMm = 0; // one cell
    double labelHeightMm = 0;
    QPageSize page; // the label itself on a roll, else the sheet
    int columns = 1;
    int rows = 1;
    double topMm = 0;       // margin above the first row and below the last
    double sideMm = 0;      // margin left of the first column and right of the last
    double gapAcrossMm = 0; // between columns
    double gapDownMm = 0;   // between rows
    int dpi = 300;          // the printer's dots per inch
    int firstCell = 0;      // cells of the first page already used (--start-at)
};

// One label a page, the page the label (width and height > 0).
LabelGrid labelRoll(double widthMm, double heightMm, int dpi);

// columns x rows equal cells on page, inside the margins and gaps; nullopt
// when they leave a cell no room (each of its sides <= 0).
std::optional<LabelGrid> labelSheet(const QPageSize& page, int columns, int rows, double topMm, double sideMm,
                                    double gapAcrossMm, double gapDownMm, int dpi);

// What a symbol may be, besides the cell's size.
struct LabelSymbolOptions
{
    std::optional<int> maxDotsPerModule; // at most this many (>= 1)
    int minDotsPerModule = 1;            // at least this many: the module's minimum
    double minimumBarHeightMm = 0;       // bars may be made shorter, down to this; 0: never
    int degrees = 0;                     // turned clockwise: 0, 90, 180 or 270
    bool turnWhenNeeded = false;         // --rotate auto: turned 90 when only that fits
    std::optional<int> quietZone;        // modules, as LayoutOptions
    std::optional<double> heightMm;      // bar height, as LayoutOptions
    bool humanReadable = true;           // as LayoutOptions
};

// A symbol laid out at whole printer dots per module.
struct PlacedSymbol
{
    SymbolLayout layout;
    int dotsPerModule = 0;
    int degrees = 0; // turned clockwise on the label
};

// Lays request out at the largest whole number of the grid's dots per module
// (Code 39's wide element whole dots too) with which the symbol, quiet zones
// and text included, fits one cell. When it does not fit even at one dot a
// module: the message naming the size it needs then and the cell's size.
// request.text must be one the window draws (see layOutSymbol).
std::variant<PlacedSymbol, QString> fitOnLabel(const BarcodeRequest& request, const LabelGrid& grid,
                                               const LabelSymbolOptions& options);

struct LaidOutLabel; // TemplateLayout.h

// The top-left corner of cell (from 0, row by row, of one page) in the
// grid's dots from the page's top-left corner.
QPointF cellCorner(const LabelGrid& grid, int cell);
// Paints a template's label (laid out at the grid's dpi) centred in the
// cell whose corner is at corner, as LabelPdfWriter places it: painter's
// device units are the grid's dots.
void paintInCell(QPainter& painter, const LabelGrid& grid, QPointF corner, const LaidOutLabel& label);

// A PDF of labels written as it goes to the file descriptor fd (not closed
// here): each page is handed to the descriptor when the next one starts, so
// memory stays the same however many labels there are. Fonts are embedded.
class LabelPdfWriter
{
public:
    LabelPdfWriter(int fd, const LabelGrid& grid);
    ~LabelPdfWriter();
    LabelPdfWriter(const LabelPdfWriter&) = delete;
    LabelPdfWriter& operator=(const LabelPdfWriter&) = delete;

    // Puts symbol into the next cell, row by row, starting a page when the
    // last one is full. Returns the first error writing to fd so far (a full
    // disk), so that a caller stops drawing for a file that cannot land.
    std::error_code place(const PlacedSymbol& symbol);
    // Puts a template's label into the next cell likewise, centred in it;
    // it was laid out at the grid's dpi.
    std::error_code place(const LaidOutLabel& label);
    std::uint64_t placed() const;
    // Ends the document; the first error writing to fd, or none. Nothing may
    // be placed afterwards.
    std::error_code finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace larkspan
