#include "LabelPages.h"

#include "LabelPainter.h"
#include "VectorOutput.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>
#include <cmath>
#include <unistd.h>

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
    return layout;
}

QString millimetres(double mm)
{
    return QString::number(mm, 'f', 1);
}

// Writes to a descriptor in large pieces and keeps the first error: the PDF
// writer writes many small pieces and does not look at failures.
class DescriptorDevice final : public QIODevice
{
public:
    explicit DescriptorDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly); }

    std::error_code flushAll()
    {
        // Qt writes the document's information as it starts, so the first
        // piece handed on (64 KiB, or the whole file) holds its date.
        if (!dateRemoved_) {
            removePdfCreationDate(buffer_.data(), buffer_.size());
            dateRemoved_ = true;
        }
        const char* data = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0 && !error_) {
            const ssize_t written = ::write(fd_, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0) {
                error_ = std::error_code(errno, std::generic_category());
                break;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        buffer_.clear();
        return error_;
    }
    std::error_code error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (error_)
            return -1;
        buffer_.insert(buffer_.end(), data, data + size);
        if (buffer_.size() >= kChunk)
            flushAll();
        return size;
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;
    int fd_;
    std::vector<char> buffer_;
    std::error_code error_;
    bool dateRemoved_ = false;
};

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

std::variant<PlacedSymbol, QString> fitOnLabel(const BarcodeRequest& request, const LabelGrid& grid,
                                               const LabelSymbolOptions& options)
{
    const int cellWidth = wholeDots(grid.labelWidthMm, grid.dpi);
    const int cellHeight = wholeDots(grid.labelHeightMm, grid.dpi);
    const SymbolLayout atOne = layOutSymbol(request, layoutAt(1, grid.dpi, options));
    // Wider modules only ever make the symbol wider: Code 39's wide element
    // shrinks from 3 to 2.5 modules at most, a factor over 0.8.
    int most = std::max(1, static_cast<int>(cellWidth / std::max(1.0, 0.8 * atOne.width)));
    if (options.maxDotsPerModule)
        most = std::min(most, *options.maxDotsPerModule);
    for (int n = most; n >= 1; --n) {
        SymbolLayout layout = n == 1 ? atOne : layOutSymbol(request, layoutAt(n, grid.dpi, options));
        if (extentDots(layout.width, n) <= cellWidth && extentDots(layout.height, n) <= cellHeight)
            return PlacedSymbol{std::move(layout), n};
    }
    const double dotMm = kMmPerInch / grid.dpi;
    return QStringLiteral(
               "the symbol needs %1 x %2 mm at one dot per module (%3 dpi); the label is %4 x %5 mm")
        .arg(millimetres(extentDots(atOne.width, 1) * dotMm),
             millimetres(extentDots(atOne.height, 1) * dotMm))
        .arg(grid.dpi)
        .arg(millimetres(grid.labelWidthMm), millimetres(grid.labelHeightMm));
}

struct LabelPdfWriter::State
{
    State(int fd, const LabelGrid& g) : device(fd), writer(&device), grid(g) {}

    DescriptorDevice device;
    QPdfWriter writer;
    QPainter painter;
    LabelGrid grid;
    std::uint64_t placed = 0;
    int cell = 0; // on the current page
};

LabelPdfWriter::LabelPdfWriter(int fd, const LabelGrid& grid) : state_(std::make_unique<State>(fd, grid))
{
    QPdfWriter& writer = state_->writer;
    writer.setCreator(QStringLiteral("Larkspan"));
    writer.setResolution(grid.dpi);
    writer.setPageLayout(QPageLayout(grid.page, QPageLayout::Portrait, QMarginsF()));
}

LabelPdfWriter::~LabelPdfWriter()
{
    if (state_->painter.isActive())
        state_->painter.end();
}

std::error_code LabelPdfWriter::place(const PlacedSymbol& symbol)
{
    State& s = *state_;
    const LabelGrid& g = s.grid;
    if (!s.painter.isActive()) {
        s.painter.begin(&s.writer);
    } else if (s.cell == g.columns * g.rows) {
        s.writer.newPage();
        s.cell = 0;
    }
    const int column = s.cell % g.columns;
    const int row = s.cell / g.columns;
    const double cellLeft = dotsOf(g.sideMm + column * (g.labelWidthMm + g.gapAcrossMm), g.dpi);
    const double cellTop = dotsOf(g.topMm + row * (g.labelHeightMm + g.gapDownMm), g.dpi);
    const int n = symbol.dotsPerModule;
    // Whole dots, so that every bar is as many dots as the reader check saw.
    const double left =
        std::round(cellLeft + (dotsOf(g.labelWidthMm, g.dpi) - extentDots(symbol.layout.width, n)) / 2);
    const double top =
        std::round(cellTop + (dotsOf(g.labelHeightMm, g.dpi) - extentDots(symbol.layout.height, n)) / 2);
    paintLayout(s.painter, symbol.layout, QPointF(left, top), n, true);
    ++s.cell;
    ++s.placed;
    return s.device.error();
}

std::uint64_t LabelPdfWriter::placed() const
{
    return state_->placed;
}

std::error_code LabelPdfWriter::finish()
{
    if (state_->painter.isActive())
        state_->painter.end();
    return state_->device.flushAll();
}

} // namespace larkspan
