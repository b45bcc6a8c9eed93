#include "LabelPages.h"

#include "LabelPainter.h"
#include "PdfDocument.h"
#include "TemplateLayout.h"

#include <QPainter>

#include <cmath>

namespace larkspan {

namespace {

constexpr double kMmPerInch = 25.4;
// A hair under a whole dot still counts as that dot: millimetres given to one
// decimal rarely make whole dots exactly.
constexpr double kDotTolerance = 1e-6;

double dotsOf(double mm, int dpi)
{
    return mm * dpi / kMmPerInch;
}
int wholeDots(double mm, int dpi)
{
    return static_cast<int>(std::floor(dotsOf(mm, dpi) + kDotTolerance));
}
int extentDots(double modules, int dotsPerModule)
{
    return static_cast<int>(std::ceil(modules * dotsPerModule - kDotTolerance));
}

LayoutOptions layoutAt(int dotsPerModule, int dpi, const LabelSymbolOptions& options)
{
    LayoutOptions layout;
    layout.moduleMm = dotsPerModule * kMmPerInch / dpi;
    layout.quietZone = options.quietZone;
    layout.heightMm = options.heightMm;
    layout.wideModules = wideForPixels(dotsPerModule);
    layout.humanReadable = options.humanReadable;
    return layout;
}

QString millimetres(double mm)
{
    return QString::number(mm, 'f', 1);
}

} // namespace

LabelGrid labelRoll(double widthMm, double heightMm, int dpi)
{
    LabelGrid grid;
    grid.labelWidthMm = widthMm;
    grid.labelHeightMm = heightMm;
    grid.page = QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    grid.dpi = dpi;
    return grid;
}

std::optional<LabelGrid> labelSheet(const QPageSize& page, int columns, int rows, double topMm, double sideMm,
                                    double gapAcrossMm, double gapDownMm, int dpi)
{
    const QSizeF size = page.size(QPageSize::Millimeter);
    LabelGrid grid;
    grid.page = page;
    grid.columns = columns;
    grid.rows = rows;
    grid.topMm = topMm;
    grid.sideMm = sideMm;
    grid.gapAcrossMm = gapAcrossMm;
    grid.gapDownMm = gapDownMm;
    grid.dpi = dpi;
    grid.labelWidthMm = (size.width() - 2 * sideMm - (columns - 1) * gapAcrossMm) / columns;
    grid.labelHeightMm = (size.height() - 2 * topMm - (rows - 1) * gapDownMm) / rows;
    if (columns < 1 || rows < 1 || !(grid.labelWidthMm > 0) || !(grid.labelHeightMm > 0))
        return std::nullopt;
    return grid;
}

namespace {

bool fits(const SymbolLayout& layout, int n, int cellWidth, int cellHeight)
{
    return extentDots(layout.width, n) <= cellWidth && extentDots(layout.height, n) <= cellHeight;
}

// The layout at n dots a module with bars as tall as the cell leaves room
// for, but no shorter than minimumMm and no taller than the standard's;
// nullopt when even the shortest bars do not fit.
std::optional<SymbolLayout> withShorterBars(const BarcodeRequest& request, const LabelGrid& grid,
                                            const LabelSymbolOptions& options, int n, double standardMm,
                                            int cellWidth, int cellHeight)
{
    LabelSymbolOptions shortest = options;
    shortest.heightMm = options.minimumBarHeightMm;
    SymbolLayout layout = layOutSymbol(request, layoutAt(n, grid.dpi, shortest));
    if (!fits(layout, n, cellWidth, cellHeight))
        return std::nullopt;
    // The picture grows dot for dot with the bars.
    const double spareMm = (cellHeight - extentDots(layout.height, n)) * kMmPerInch / grid.dpi;
    LabelSymbolOptions taller = options;
    taller.heightMm = std::min(standardMm, std::floor((options.minimumBarHeightMm + spareMm) * 100) / 100);
    SymbolLayout tallest = layOutSymbol(request, layoutAt(n, grid.dpi, taller));
    if (fits(tallest, n, cellWidth, cellHeight))
        return tallest;
    return layout;
}

// The bar height, in mm, of layout drawn at n dots a module: its tallest bar.
double barHeightMm(const SymbolLayout& layout, int n, int dpi)
{
    double tallest = 0;
    for (const LayoutBar& bar : layout.bars)
        tallest = std::max(tallest, bar.height);
    return tallest * n * kMmPerInch / dpi;
}

} // namespace

namespace {

// The symbol at the largest module that fits a cell of cellWidth x
// cellHeight dots (already turned with it), or nullopt.
std::optional<PlacedSymbol> fitInCell(const BarcodeRequest& request, const LabelGrid& grid,
                                      const LabelSymbolOptions& options, int cellWidth, int cellHeight)
{
    const int least = std::max(1, options.minDotsPerModule);
    const SymbolLayout atLeast = layOutSymbol(request, layoutAt(least, grid.dpi, options));
    // Wider modules only ever make the symbol wider: Code 39's wide element
    // shrinks from 3 to 2.5 modules at most, a factor over 0.8.
    int most = std::max(least, static_cast<int>(cellWidth / std::max(1.0, 0.8 * atLeast.width)));
    if (options.maxDotsPerModule)
        most = std::max(least, std::min(most, *options.maxDotsPerModule));
    // The module first: bars are made shorter, down to their minimum, before
    // the module is made smaller.
    const bool shorten = !options.heightMm && options.minimumBarHeightMm > 0;
    for (int n = most; n >= least; --n) {
        SymbolLayout layout = n == least ? atLeast : layOutSymbol(request, layoutAt(n, grid.dpi, options));
        if (fits(layout, n, cellWidth, cellHeight))
            return PlacedSymbol{std::move(layout), n, 0};
        if (!shorten || extentDots(layout.width, n) > cellWidth)
            continue;
        if (auto shorter = withShorterBars(request, grid, options, n, barHeightMm(layout, n, grid.dpi), cellWidth,
                                           cellHeight))
            return PlacedSymbol{std::move(*shorter), n, 0};
    }
    return std::nullopt;
}

bool across(int degrees) { return degrees == 90 || degrees == 270; }

} // namespace

std::variant<PlacedSymbol, QString> fitOnLabel(const BarcodeRequest& request, const LabelGrid& grid,
                                               const LabelSymbolOptions& options)
{
    const int cellWidth = wholeDots(grid.labelWidthMm, grid.dpi);
    const int cellHeight = wholeDots(grid.labelHeightMm, grid.dpi);
    const auto fitTurned = [&](int degrees) {
        std::optional<PlacedSymbol> placed = across(degrees)
                                                 ? fitInCell(request, grid, options, cellHeight, cellWidth)
                                                 : fitInCell(request, grid, options, cellWidth, cellHeight);
        if (placed)
            placed->degrees = degrees;
        return placed;
    };
    if (auto placed = fitTurned(options.degrees))
        return std::move(*placed);
    if (options.turnWhenNeeded) {
        if (auto placed = fitTurned(90))
            return std::move(*placed);
    }
    const int least = std::max(1, options.minDotsPerModule);
    const SymbolLayout atLeast = layOutSymbol(request, layoutAt(least, grid.dpi, options));
    const double dotMm = kMmPerInch / grid.dpi;
    const bool turnedNow = across(options.degrees);
    const double needWidth = extentDots(turnedNow ? atLeast.height : atLeast.width, least) * dotMm;
    const double needHeight = extentDots(turnedNow ? atLeast.width : atLeast.height, least) * dotMm;
    // What would make it fit: bars short enough, when the width does; the
    // symbol turned.
    QStringList fixes;
    // What the symbol takes besides the bars --height sets: its height at
    // bars of a known height, less that height.
    LabelSymbolOptions probe = options;
    probe.heightMm = 10;
    const double otherMm =
        extentDots(layOutSymbol(request, layoutAt(least, grid.dpi, probe)).height, least) * dotMm - 10;
    const double barRoom = std::floor(((turnedNow ? grid.labelWidthMm : grid.labelHeightMm) - otherMm) * 10) / 10;
    const double along = turnedNow ? grid.labelHeightMm : grid.labelWidthMm;
    // A matrix symbol's height is its width: no --height makes it fit.
    if (!atLeast.matrix && extentDots(atLeast.width, least) * dotMm <= along && barRoom >= 1)
        fixes.append(QStringLiteral("--height %1").arg(QString::number(barRoom)));
    if (!options.turnWhenNeeded && options.degrees == 0 && fitTurned(90))
        fixes.append(QStringLiteral("--rotate 90"));
    fixes.append(QStringLiteral("a larger label"));
    const QString fix = fixes.size() == 1 ? fixes.front()
                                          : fixes.mid(0, fixes.size() - 1).join(QStringLiteral(", ")) +
                                                QStringLiteral(" or ") + fixes.back();
    return QStringLiteral("the symbol needs %1 x %2 mm at its smallest module (%3 mm, %4 dots at %5 dpi); "
                          "the label is %6 x %7 mm: give %8")
        .arg(millimetres(needWidth), millimetres(needHeight), QString::number(least * dotMm, 'f', 3))
        .arg(least)
        .arg(grid.dpi)
        .arg(millimetres(grid.labelWidthMm), millimetres(grid.labelHeightMm), fix);
}

QPointF cellCorner(const LabelGrid& grid, int cell)
{
    const int column = cell % grid.columns;
    const int row = cell / grid.columns;
    return {dotsOf(grid.sideMm + column * (grid.labelWidthMm + grid.gapAcrossMm), grid.dpi),
            dotsOf(grid.topMm + row * (grid.labelHeightMm + grid.gapDownMm), grid.dpi)};
}

void paintInCell(QPainter& painter, const LabelGrid& grid, QPointF corner, const LaidOutLabel& label)
{
    // A cell larger than the label: the label centred in it.
    const QPointF spare((grid.labelWidthMm - label.sizeMm.width()) / 2,
                        (grid.labelHeightMm - label.sizeMm.height()) / 2);
    painter.save();
    paintLabel(painter, label, corner + QPointF(dotsOf(spare.x(), grid.dpi), dotsOf(spare.y(), grid.dpi)));
    painter.restore();
}

struct LabelPdfWriter::State
{
    State(int fd, const LabelGrid& g) : pdf(fd, g.page, g.dpi), grid(g), cell(g.firstCell) {}

    // The next cell's top-left corner in dots, a page started when the last
    // one is full.
    QPointF nextCell()
    {
        if (cell == grid.columns * grid.rows) {
            pdf.newPage();
            cell = 0;
        }
        ++placed;
        return cellCorner(grid, cell++);
    }

    PdfDocument pdf;
    LabelGrid grid;
    std::uint64_t placed = 0;
    int cell = 0; // on the current page
};

LabelPdfWriter::LabelPdfWriter(int fd, const LabelGrid& grid) : state_(std::make_unique<State>(fd, grid)) {}

LabelPdfWriter::~LabelPdfWriter() = default;

std::error_code LabelPdfWriter::place(const PlacedSymbol& symbol)
{
    State& s = *state_;
    const LabelGrid& g = s.grid;
    const QPointF cell = s.nextCell();
    const int n = symbol.dotsPerModule;
    const int width = extentDots(symbol.layout.width, n);
    const int height = extentDots(symbol.layout.height, n);
    const bool turned = across(symbol.degrees);
    // Whole dots, so that every bar is as many dots as the reader check saw.
    const double left =
        std::round(cell.x() + (dotsOf(g.labelWidthMm, g.dpi) - (turned ? height : width)) / 2);
    const double top =
        std::round(cell.y() + (dotsOf(g.labelHeightMm, g.dpi) - (turned ? width : height)) / 2);
    QPainter& painter = s.pdf.painter();
    painter.save();
    turnPainter(painter, QPointF(left, top), QSizeF(width, height), symbol.degrees);
    paintLayout(painter, symbol.layout, QPointF(left, top), n, true);
    painter.restore();
    return s.pdf.error();
}

std::error_code LabelPdfWriter::place(const LaidOutLabel& label)
{
    State& s = *state_;
    const QPointF cell = s.nextCell();
    paintInCell(s.pdf.painter(), s.grid, cell, label);
    return s.pdf.error();
}

std::uint64_t LabelPdfWriter::placed() const
{
    return state_->placed;
}

std::error_code LabelPdfWriter::finish()
{
    return state_->pdf.finish();
}

} // namespace larkspan
