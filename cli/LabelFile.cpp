#include "LabelFile.h"

#include "jobs/ReadBack.h"
#include "label/LabelPainter.h"
#include "label/OutputLimits.h"
#include "reader/ScanCheck.h"
#include "label/VectorOutput.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <exception>

namespace larkspan::cli {

namespace {

// Whether the text is refused, and why, in file: the window's symbologies
// by the window's own checks (a text it answers with a message, or leaves
// blank, gets no label either, and the same words), the others by theirs.
bool textRefused(const BarcodeRequest& request, gs1::Checking checking, LineOutcome& file)
{
    if (!isWindowSymbology(request.symbology)) {
        // Not the window's: checked by its own rules, in one line.
        if (request.text.isEmpty()) {
            file.emptyText = true;
            return true;
        }
        if (const std::optional<QString> problem = labelTextProblem(request, checking, &file.warnings)) {
            file.messages.append(*problem);
            return true;
        }
        return false;
    }
    // The caption never decides: its characters are the bars' and narrower.
    BarcodeRequest windowRequest = request;
    windowRequest.withCaption = false;
    return !windowPicture(windowRequest, file);
}

// picture with every square of shrink x shrink pixels averaged into one
// (8-bit grey), as a camera of a coarser resolution sees it. Pixel by pixel
// on this thread (QImage's conversions hand large pictures to Qt's thread
// pool).
QImage shrunk(const QImage& picture, int shrink)
{
    QImage out((picture.width() + shrink - 1) / shrink, (picture.height() + shrink - 1) / shrink,
               QImage::Format_Grayscale8);
    std::vector<int> sums(static_cast<std::size_t>(out.width()));
    std::vector<int> counts(static_cast<std::size_t>(out.width()));
    const bool grey = picture.format() == QImage::Format_Grayscale8;
    for (int y = 0; y < out.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
        for (int row = y * shrink; row < std::min(picture.height(), (y + 1) * shrink); ++row) {
            const uchar* in = picture.constScanLine(row);
            for (int x = 0; x < picture.width(); ++x) {
                sums[static_cast<std::size_t>(x / shrink)] += grey ? in[x] : qGray(picture.pixel(x, row));
                ++counts[static_cast<std::size_t>(x / shrink)];
            }
        }
        uchar* line = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            const auto i = static_cast<std::size_t>(x);
            line[x] = static_cast<uchar>((sums[i] + counts[i] / 2) / counts[i]);
        }
    }
    return out;
}

// A matrix symbol's picture is read whole, at most this many pixels a module:
// the reader's time grows with the pixels, and a module of more of them
// tells it nothing more.
constexpr int kMostMatrixPixels = 8;

// pixelsPerModule: the picture's, which a matrix symbol's is shrunk from by
// the smallest factor of it that leaves at most kMostMatrixPixels, so that
// a module stays whole pixels (see checkMatrixDrawn).
void checkPicture(const QImage& picture, const BarcodeRequest& request, int pixelsPerModule,
                  LineOutcome& file)
{
    ScanVerdict verdict;
    if (isMatrix(request.symbology)) {
        int shrink = 1;
        while (pixelsPerModule / shrink > kMostMatrixPixels || pixelsPerModule % shrink != 0)
            ++shrink;
        verdict = checkMatrixScan(shrink > 1 ? shrunk(picture, shrink) : picture, request);
    } else {
        verdict = checkScan(picture, request.symbology, request.text);
    }
    if (!verdict.scans)
        file.unscannable = verdict.reason;
}

// The line a scanner's beam crosses, drawn from the layout at
// pixelsPerModule (every row of the scan band is this line); a matrix
// symbol drawn whole there.
void checkLine(const SymbolLayout& layout, double pixelsPerModule, const BarcodeRequest& request, LineOutcome& file)
{
    const ScanVerdict verdict = jobs::readBack(layout, pixelsPerModule, request);
    if (!verdict.scans)
        file.unscannable = verdict.reason;
}

LayoutOptions layoutOptions(const LabelOptions& options, double moduleMm, double wideModules)
{
    LayoutOptions layout;
    layout.moduleMm = moduleMm;
    layout.quietZone = options.quietZone;
    layout.heightMm = options.heightMm;
    layout.wideModules = wideModules;
    return layout;
}

constexpr double kMmPerInch = 25.4;

using jobs::checkedUnits;

// The scan band of a PNG or JPEG file, read from the file's own bytes: the
// JPEG reader decodes those rows alone; a PNG is decoded whole, as 1 bit a
// pixel for a label, then cut.
QImage readBand(const std::vector<std::uint8_t>& bytes, OutputFormat format, const QRect& rows)
{
    // Qt's reader guesses a picture's memory as 32-bit colour and refuses
    // past 128 MB; ours are within the output limits, so the guess is lifted
    // (once, for the process: it is Qt's global setting).
    static std::once_flag unlimited;
    std::call_once(unlimited, [] { QImageReader::setAllocationLimit(0); });
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format == OutputFormat::Png ? "png" : "jpeg");
    reader.setClipRect(rows);
    return reader.read();
}

} // namespace

LineOutcome makeLabelFile(const BarcodeRequest& request, const LabelOptions& options, OutputFormat format,
                          int quality, Verification verification)
{
    LineOutcome file;
    try {
        if (textRefused(request, options.gs1Checking, file))
            return file;
        if (isRaster(format)) {
            const int pixels = options.pixelsPerModule();
            // A picture's module is what its pixels make at the resolution.
            const double pictureModuleMm = pixels * kMmPerInch / options.effectiveDpi();
            const SymbolLayout layout =
                layOutSymbol(request, layoutOptions(options, pictureModuleMm, wideForPixels(pixels)));
            const auto extent = [&](double modules) {
                return static_cast<std::int64_t>(std::ceil(modules * pixels - 1e-6));
            };
            if (const std::optional<QString> problem = pictureSizeProblem(extent(layout.width), extent(layout.height))) {
                file.problem = *problem;
                return file;
            }
            const QImage drawn = turned(rasterizeLayout(layout, pixels), options.degrees);
            // Labels are new files: compressed for speed, not to match the window's.
            file.bytes = encodeImage(drawn, format, quality, PngEffort::Fast);
            if (const std::optional<int> dpi = options.recordedDpi())
                setResolution(file.bytes, format, *dpi);
            if (verification == Verification::Decode) {
                // The band where the turn put it, turned back for the reader.
                const QRect rows = scanBandRows(layout, pixels);
                const QTransform turn = QImage::trueMatrix(QTransform().rotate(options.degrees),
                                                           static_cast<int>(extent(layout.width)),
                                                           static_cast<int>(extent(layout.height)));
                const QRect band = turn.mapRect(QRectF(rows)).toAlignedRect();
                checkPicture(turned(readBand(file.bytes, format, band), (360 - options.degrees) % 360), request,
                             pixels, file);
            }
            else if (verification == Verification::Quick)
                checkLine(layout, checkedUnits(pixels), request, file);
        } else {
            const double moduleMm = options.vectorModuleMm();
            const SymbolLayout layout = layOutSymbol(request, layoutOptions(options, moduleMm, 2.5));
            if (const std::optional<QString> problem =
                    pageSizeProblem(layout.width * moduleMm, layout.height * moduleMm)) {
                file.problem = *problem;
                return file;
            }
            if (verification != Verification::None) {
                // Read as the file shows when rendered at the resolution it is
                // made for: the bars where the file puts them, a pixel a bar
                // covers in part grey by the share it covers.
                const int dpi = options.effectiveDpi();
                checkLine(layout, checkedUnits(moduleMm * dpi / kMmPerInch), request, file);
                if (!file.unscannable.isEmpty()) {
                    file.unscannable = QStringLiteral("%1 when drawn at %2 dpi").arg(file.unscannable).arg(dpi);
                    return file;
                }
            }
            file.bytes =
                format == OutputFormat::Svg ? encodeSvg(layout, moduleMm, options.degrees)
                                            : encodePdf(layout, moduleMm, options.degrees);
        }
        if (!file.unscannable.isEmpty())
            file.bytes.clear();
    } catch (const std::exception& error) {
        file.bytes.clear();
        file.failure = error.what();
    }
    return file;
}

LineOutcome makeLabelSymbol(const BarcodeRequest& request, const LabelGrid& grid,
                            const LabelSymbolOptions& options, Verification verification, gs1::Checking checking)
{
    LineOutcome file;
    try {
        if (textRefused(request, checking, file))
            return file;
        auto fitted = fitOnLabel(request, grid, options);
        if (const QString* tooLarge = std::get_if<QString>(&fitted)) {
            file.messages.append(*tooLarge);
            return file;
        }
        PlacedSymbol& symbol = std::get<PlacedSymbol>(fitted);
        if (verification != Verification::None)
            checkLine(symbol.layout, checkedUnits(symbol.dotsPerModule), request, file);
        if (file.unscannable.isEmpty())
            file.label = std::move(symbol);
    } catch (const std::exception& error) {
        file.failure = error.what();
    }
    return file;
}

BatchCounts writeLabelPages(LineSource& lines, BatchPlan plan, const LabelOptions& options,
                            const std::string& path, BatchEvents& events, int descriptor)
{
    const LabelGrid grid = options.grid();
    const LabelSymbolOptions symbolOptions = options.symbolOptions();
    const Verification verification = plan.verification;
    const gs1::Checking checking = options.gs1Checking;
    plan.make = [&grid, &symbolOptions, verification, checking](const BarcodeRequest& request) {
        return makeLabelSymbol(request, grid, symbolOptions, verification, checking);
    };
    plan.writeInTurn = true;
    plan.pathOf = [&path](std::uint64_t) { return path; };
    BatchCounts counts;
    const ContentWriter content = [&](int fd) -> std::error_code {
        LabelPdfWriter pdf(fd, grid);
        // --copies: each line's label that many times in a row.
        plan.store = [&pdf, copies = options.copies](std::uint64_t, const LineOutcome& file) {
            std::error_code error;
            for (int copy = 0; copy < copies && !error; ++copy)
                error = pdf.place(*file.label);
            return error;
        };
        counts = drawAndWrite(lines, plan, events);
        // Nothing placed: nothing was started, and nothing is handed on.
        if (pdf.placed() == 0)
            return std::make_error_code(std::errc::operation_canceled);
        if (const std::error_code written = pdf.finish())
            return written;
        // A batch that stopped: no file (a stream has what it got).
        if (counts.stopped)
            return std::make_error_code(std::errc::operation_canceled);
        return {};
    };
    const std::error_code error =
        descriptor >= 0 ? content(descriptor) : writeFileAtomically(path, content, {plan.existing});
    if (error && error != std::errc::operation_canceled && !counts.stopped) {
        // Failing to start the file, or to write it, is told the same way.
        events.writeFailed(counts.written + counts.refused, path, error);
        counts.stopped = true;
    }
    // The labels are on the disk only when the file is; the summary counts
    // labels, each line's copies included.
    if (error)
        counts.written = 0;
    const auto copies = static_cast<std::uint64_t>(std::max(1, options.copies));
    counts.written *= copies;
    counts.refused *= copies;
    return counts;
}

} // namespace larkspan::cli
