#include "LabelFile.h"

#include "core/HeadlessGenerate.h"
#include "core/LabelPainter.h"
#include "core/ScanCheck.h"
#include "core/VectorOutput.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace larkspan::cli {

namespace {

// The window's own checks: a text it answers with a message, or leaves
// blank, gets no label either, and the same words.
bool refusedByWindow(const BarcodeRequest& request, BarcodeFile& file)
{
    if (!isWindowSymbology(request.symbology)) {
        // Not the window's: checked by its own rules, in one line.
        if (request.text.isEmpty()) {
            file.emptyText = true;
            return true;
        }
        if (const std::optional<QString> problem = labelTextProblem(request.symbology, request.text)) {
            file.messages.append(*problem);
            return true;
        }
        return false;
    }
    // The caption never decides: its characters are the bars' and narrower.
    BarcodeRequest windowRequest = request;
    windowRequest.withCaption = false;
    Rendering rendering = renderRequest(windowRequest);
    if (!rendering.messages.isEmpty()) {
        file.messages = std::move(rendering.messages);
        return true;
    }
    if (request.text.isEmpty() || rendering.image.isNull()) {
        file.emptyText = true;
        return true;
    }
    return false;
}

void checkPicture(const QImage& picture, const BarcodeRequest& request, BarcodeFile& file)
{
    const ScanVerdict verdict = checkScan(picture, request.symbology, request.text);
    if (!verdict.scans)
        file.unscannable = verdict.reason;
}

LayoutOptions layoutOptions(const LabelOptions& options, double moduleMm, double code39Wide)
{
    LayoutOptions layout;
    layout.moduleMm = moduleMm;
    layout.quietZone = options.quietZone;
    layout.heightMm = options.heightMm;
    layout.code39Wide = code39Wide;
    return layout;
}

constexpr double kMmPerInch = 25.4;

// The rows a scanner's line would cross: a band through the middle of the
// rows every bar covers (the bearer bars across the whole width aside), at
// most 16 pixels high. A linear symbol is read along a line; the reader
// gives the same answer for every row of the whole picture, at twenty times
// the cost.
QImage scanBand(const QImage& picture, const SymbolLayout& layout, int pixelsPerModule)
{
    double top = 0;
    double bottom = layout.height;
    for (const LayoutBar& bar : layout.bars) {
        if (bar.width >= layout.width)
            continue;
        top = std::max(top, bar.top);
        bottom = std::min(bottom, bar.top + bar.height);
    }
    const int first = static_cast<int>(std::ceil(top * pixelsPerModule));
    const int last = static_cast<int>(std::floor(bottom * pixelsPerModule)) - 1;
    if (last < first)
        return picture;
    const int middle = (first + last) / 2;
    const int half = std::min(8, (last - first + 1) / 2);
    return picture.copy(0, middle - half, picture.width(), std::max(1, 2 * half));
}

} // namespace

BarcodeFile makeLabelFile(const BarcodeRequest& request, const LabelOptions& options, OutputFormat format,
                          int quality, Verification verification)
{
    BarcodeFile file;
    try {
        if (refusedByWindow(request, file))
            return file;
        const int pixels = options.pixelsPerModule();
        // A picture's module is what its pixels make at the resolution.
        const double pictureModuleMm = pixels * kMmPerInch / options.effectiveDpi();
        const auto pictureLayout = [&] {
            return layOutSymbol(request, layoutOptions(options, pictureModuleMm, code39WideForPixels(pixels)));
        };
        if (isRaster(format)) {
            const SymbolLayout layout = pictureLayout();
            const QImage drawn = rasterizeLayout(layout, pixels);
            // Labels are new files: compressed for speed, not to match the window's.
            file.bytes = encodeImage(drawn, format, quality, PngEffort::Fast);
            if (const std::optional<int> dpi = options.recordedDpi())
                setResolution(file.bytes, format, *dpi);
            if (verification == Verification::Decode) {
                const QImage written =
                    QImage::fromData(file.bytes.data(), static_cast<int>(file.bytes.size()),
                                     format == OutputFormat::Png ? "PNG" : "JPG");
                checkPicture(scanBand(written, layout, pixels), request, file);
            } else if (verification == Verification::CheckDigit) {
                checkPicture(scanBand(drawn, layout, pixels), request, file);
            }
        } else {
            const double moduleMm = options.vectorModuleMm();
            const SymbolLayout layout = layOutSymbol(request, layoutOptions(options, moduleMm, 2.5));
            file.bytes =
                format == OutputFormat::Svg ? encodeSvg(layout, moduleMm) : encodePdf(layout, moduleMm);
            if (verification != Verification::None) {
                // Read back as a printer would draw it: at whole pixels a module.
                const SymbolLayout drawnLayout = pictureLayout();
                checkPicture(scanBand(rasterizeLayout(drawnLayout, pixels), drawnLayout, pixels), request, file);
            }
        }
        if (!file.unscannable.isEmpty())
            file.bytes.clear();
    } catch (const std::exception& error) {
        file.bytes.clear();
        file.failure = error.what();
    }
    return file;
}

BarcodeFile makeLabelSymbol(const BarcodeRequest& request, const LabelGrid& grid,
                            const LabelSymbolOptions& options, Verification verification)
{
    BarcodeFile file;
    try {
        if (refusedByWindow(request, file))
            return file;
        auto fitted = fitOnLabel(request, grid, options);
        if (const QString* tooLarge = std::get_if<QString>(&fitted)) {
            file.messages.append(*tooLarge);
            return file;
        }
        PlacedSymbol& symbol = std::get<PlacedSymbol>(fitted);
        if (verification != Verification::None)
            checkPicture(scanBand(rasterizeLayout(symbol.layout, symbol.dotsPerModule), symbol.layout,
                                  symbol.dotsPerModule),
                         request, file);
        if (file.unscannable.isEmpty())
            file.label = std::move(symbol);
    } catch (const std::exception& error) {
        file.failure = error.what();
    }
    return file;
}

BatchCounts writeLabelPages(LineSource& lines, BatchPlan plan, const LabelOptions& options,
                            const std::string& path, BatchEvents& events)
{
    const LabelGrid grid = options.grid();
    const LabelSymbolOptions symbolOptions = options.symbolOptions();
    const Verification verification = plan.verification;
    plan.make = [&grid, &symbolOptions, verification](const BarcodeRequest& request) {
        return makeLabelSymbol(request, grid, symbolOptions, verification);
    };
    plan.writeInTurn = true;
    BatchCounts counts;
    const std::error_code error =
        writeFileAtomically(path,
                            [&](int fd) -> std::error_code {
                                LabelPdfWriter pdf(fd, grid);
                                plan.store = [&pdf](std::uint64_t, const BarcodeFile& file) {
                                    pdf.place(*file.label);
                                    return std::error_code{};
                                };
                                counts = drawAndWrite(lines, plan, events);
                                if (const std::error_code written = pdf.finish())
                                    return written;
                                // Nothing to show, or a batch that stopped: no file.
                                if (counts.stopped || pdf.placed() == 0)
                                    return std::make_error_code(std::errc::operation_canceled);
                                return {};
                            },
                            {Existing::Replace});
    if (error && error != std::errc::operation_canceled) {
        // Failing to start the file, or to write it, is told the same way.
        events.writeFailed(counts.written + counts.refused, path, error);
        counts.stopped = true;
    }
    return counts;
}

} // namespace larkspan::cli
