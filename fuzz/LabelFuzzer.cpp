// larkspan-cli's label-grade output with options and text from outside: any
// of the thirteen symbologies, caption choices, the label options as the command
// line's strings (out of range too) through parseLabelOption and
// checkLabelOptions, then makeLabelFile into PNG, JPEG, SVG or PDF at any
// JPEG quality and verification, or makeLabelSymbol placed on label pages
// written to a descriptor. Properties: nothing throws; a refusal is one line
// with no bytes; a request past the output limits is refused with the limits'
// message without drawing; an accepted file is what its format and the layout
// say; placing labels fails only as the descriptor does.
#include "FuzzSupport.h"
#include "OutputChecks.h"

#include "cli/CliOptions.h"
#include "cli/LabelFile.h"
#include "cli/LabelOptions.h"
#include "core/HeadlessGenerate.h"
#include "label/LabelLayout.h"
#include "label/LabelPages.h"
#include "label/OutputLimits.h"

#include <QByteArray>
#include <QImage>

#include <sanitizer/allocator_interface.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <tuple>

using larkspan::OutputFormat;
using larkspan::Symbology;
using larkspan::cli::LineOutcome;
using larkspan::cli::LabelOptions;
using larkspan::cli::Verification;

namespace {

constexpr double kMmPerInch = 25.4;
// Longer texts only repeat what these reach: 128 Code 128 characters already
// pass the picture limit at 23 pixels a module.
constexpr qsizetype kMaxText = 128;
// Accepted pictures up to this many pixels are drawn and read back; larger
// ones are legitimately slow (up to 50 megapixels) and are skipped.
constexpr std::int64_t kMaxDrawnPixels = 3'000'000;
// Verification reads a band this many pixels wide at most; a wider one (a
// vector page or label at a high resolution) is written unverified.
constexpr double kMaxBandPixels = 40'000;
// A refusal draws nothing: far less than a second of processor time even
// with the sanitizers, where a drawn 50-megapixel picture takes many.
constexpr double kMaxRefusalSeconds = 2.0;

constexpr std::array<Symbology, 13> kSymbologies = {
    Symbology::Code128,     Symbology::Code39, Symbology::UpcA,  Symbology::UpcE,
    Symbology::Ean13,       Symbology::Ean8,   Symbology::Itf14, Symbology::Gs1128,
    Symbology::Code128Auto, Symbology::Qr,     Symbology::Gs1Qr, Symbology::DataMatrix,
    Symbology::Gs1DataMatrix};

// The largest single allocation the watching thread makes: a refused
// picture must never be allocated.
thread_local bool watching = false;
thread_local std::size_t largestAllocation = 0;

void onMalloc(const volatile void*, std::size_t size)
{
    if (watching && size > largestAllocation)
        largestAllocation = size;
}
void onFree(const volatile void*) {}

struct Watch
{
    Watch()
    {
        largestAllocation = 0;
        watching = true;
        std::timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        start = now.tv_sec + now.tv_nsec / 1e9;
    }
    // Processor seconds of this thread since the watch began; stops it.
    double stop()
    {
        watching = false;
        std::timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec + now.tv_nsec / 1e9 - start;
    }
    double start = 0;
};

bool oneLine(const std::string& line)
{
    return !line.empty() && line.find('\n') == std::string::npos && line.find('\r') == std::string::npos;
}
bool oneLine(const QString& line)
{
    return oneLine(line.toStdString());
}

// Every refusal is told in one line each and leaves nothing to write; an
// accepted file has bytes or a label and no refusal.
void checkRefusalShape(const LineOutcome& file)
{
    for (const QString& message : file.messages)
        LARKSPAN_FUZZ_CHECK(oneLine(larkspan::cli::asOneLine(message)));
    if (!file.unscannable.isEmpty())
        LARKSPAN_FUZZ_CHECK(oneLine(file.unscannable));
    if (!file.problem.isEmpty())
        LARKSPAN_FUZZ_CHECK(oneLine(file.problem));
    // A failure stops a whole batch: no text or option the command line
    // takes may cause one.
    LARKSPAN_FUZZ_CHECK(file.failure.empty());
    const bool refused =
        !file.messages.isEmpty() || file.emptyText || !file.unscannable.isEmpty() || !file.problem.isEmpty();
    LARKSPAN_FUZZ_CHECK(refused != file.hasOutput());
    if (refused)
        LARKSPAN_FUZZ_CHECK(file.bytes.empty() && !file.label);
}

// Refused for its text: the window's messages, or nothing to draw.
bool refusedForText(const LineOutcome& file)
{
    return !file.messages.isEmpty() || file.emptyText;
}

// --- the options as the command line's strings -----------------------------

enum Option { Module, Dpi, Scale, QuietZone, Height, Label, Sheet, Margins, Gap, OptionCount };

constexpr std::array<std::string_view, OptionCount> kOptionNames = {
    "--module", "--dpi", "--scale", "--quiet-zone", "--height", "--label", "--sheet", "--margins", "--gap"};

// Each option's ends and the values just past them.
constexpr std::array<std::array<const char*, 6>, OptionCount> kEdges = {{
    {"0.05", "5", "0.049", "5.01", "0", "0.33"},
    {"72", "2400", "71", "2401", "300", "00600"},
    {"1", "50", "0", "51", "2", "00050"},
    {"0", "100", "101", "99999", "10", "1.5"},
    {"1", "1000", "0.9", "1000.1", "15.5", "1e3"},
    {"1x1", "1000x1000", "0.9x10", "10x1000.1", "50x25", "50*25"},
    {"a4:1x1", "letter:50x50", "a4:0x8", "a4:51x1", "a3:3x8", "a4:3x8"},
    {"0,0", "100,100", "100.1,0", "10,10", "-1,0", "10"},
    {"0,0", "100,100", "0,100.1", "2.5,0", "2.5", "0,-0"},
}};

std::string tenths(FuzzedDataProvider& input, int low, int high)
{
    char text[32];
    const int value = input.ConsumeIntegralInRange<int>(low * 10, high * 10);
    std::snprintf(text, sizeof text, "%d.%d", value / 10, value % 10);
    return text;
}

std::string whole(FuzzedDataProvider& input, int low, int high)
{
    return std::to_string(input.ConsumeIntegralInRange<int>(low, high));
}

// A value anywhere in the option's range, as a person would type it.
std::string valueInRange(FuzzedDataProvider& input, Option option)
{
    switch (option) {
    case Module: {
        char text[16];
        const int hundredths = input.ConsumeIntegralInRange<int>(5, 500);
        std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
        return text;
    }
    case Dpi:
        return whole(input, 72, 2400);
    case Scale:
        return whole(input, 1, 50);
    case QuietZone:
        return whole(input, 0, 100);
    case Height:
        return tenths(input, 1, 1000);
    case Label: {
        std::string width = tenths(input, 1, 1000);
        return width + "x" + tenths(input, 1, 1000);
    }
    case Sheet: {
        std::string page = input.ConsumeBool() ? "a4:" : "letter:";
        std::string columns = whole(input, 1, 50);
        return page + columns + "x" + whole(input, 1, 50);
    }
    case Margins:
    case Gap: {
        std::string first = tenths(input, 0, 100);
        return first + "," + tenths(input, 0, 100);
    }
    case OptionCount:
        break;
    }
    return {};
}

std::string optionValue(FuzzedDataProvider& input, Option option)
{
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
    case 1:
        return valueInRange(input, option);
    case 2:
        return kEdges[option][input.ConsumeIntegralInRange<std::size_t>(0, kEdges[option].size() - 1)];
    default:
        return input.ConsumeRandomLengthString(24);
    }
}

// An accepted value is within the range its usage line states; a refused one
// is told and leaves the option as it was before (unset).
void checkParsed(Option option, const std::optional<std::string>& error,
                 const LabelOptions& before, const LabelOptions& after)
{
    const auto within = [](double number, double low, double high) {
        return number >= low && number <= high;
    };
    if (error) {
        // One line, whatever the value holds: a line break in it is quoted
        // as '?'.
        LARKSPAN_FUZZ_CHECK(!error->empty());
        LARKSPAN_FUZZ_CHECK(oneLine(*error));
        // Nothing changes for a value that is refused.
        const auto sheet = [](const LabelOptions& o) {
            return o.sheet ? std::tuple(o.sheet->page.id(), o.sheet->columns, o.sheet->rows) : std::tuple(QPageSize::Custom, 0, 0);
        };
        LARKSPAN_FUZZ_CHECK(after.moduleMm == before.moduleMm && after.dpi == before.dpi &&
                            after.scale == before.scale && after.quietZone == before.quietZone &&
                            after.heightMm == before.heightMm && after.label == before.label &&
                            sheet(after) == sheet(before) && after.margins == before.margins &&
                            after.gap == before.gap && after.haveMargins == before.haveMargins &&
                            after.haveGap == before.haveGap);
        return;
    }
    switch (option) {
    case Module:
        LARKSPAN_FUZZ_CHECK(after.moduleMm && within(*after.moduleMm, 0.05, 5));
        break;
    case Dpi:
        LARKSPAN_FUZZ_CHECK(after.dpi && within(*after.dpi, 72, 2400));
        break;
    case Scale:
        LARKSPAN_FUZZ_CHECK(after.scale && within(*after.scale, 1, 50));
        break;
    case QuietZone:
        LARKSPAN_FUZZ_CHECK(after.quietZone && within(*after.quietZone, 0, 100));
        break;
    case Height:
        LARKSPAN_FUZZ_CHECK(after.heightMm && within(*after.heightMm, 1, 1000));
        break;
    case Label:
        LARKSPAN_FUZZ_CHECK(after.label && within(after.label->first, 1, 1000) &&
                            within(after.label->second, 1, 1000));
        break;
    case Sheet:
        LARKSPAN_FUZZ_CHECK(after.sheet && within(after.sheet->columns, 1, 50) &&
                            within(after.sheet->rows, 1, 50));
        break;
    case Margins:
        LARKSPAN_FUZZ_CHECK(after.haveMargins && within(after.margins.first, 0, 100) &&
                            within(after.margins.second, 0, 100));
        break;
    case Gap:
        LARKSPAN_FUZZ_CHECK(after.haveGap && within(after.gap.first, 0, 100) &&
                            within(after.gap.second, 0, 100));
        break;
    case OptionCount:
        break;
    }
}

// --- what an accepted file must be --------------------------------------------

QByteArray bytesOf(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// --- the two ways out -----------------------------------------------------------

struct Request
{
    larkspan::BarcodeRequest barcode;
    OutputFormat format = OutputFormat::Png;
    int quality = 80;
    Verification verification = Verification::None;
};

// What makeLabelFile lays out, worked out here from the options as they
// document it, so that the harness knows the picture's or page's size first.
struct Expected
{
    std::optional<larkspan::SymbolLayout> layout; // nullopt: the layout refuses the text
    double unitsPerModule = 0;                    // pixels (PNG, JPEG) or millimetres (SVG, PDF)
};

Expected expectedLayout(const Request& request, const LabelOptions& options)
{
    larkspan::LayoutOptions layout;
    layout.quietZone = options.quietZone;
    layout.heightMm = options.heightMm;
    Expected expected;
    if (larkspan::isRaster(request.format)) {
        const int pixels = options.pixelsPerModule();
        layout.moduleMm = pixels * kMmPerInch / options.effectiveDpi();
        layout.wideModules = larkspan::wideForPixels(pixels);
        expected.unitsPerModule = pixels;
    } else {
        layout.moduleMm = options.vectorModuleMm();
        layout.wideModules = 2.5;
        expected.unitsPerModule = layout.moduleMm;
    }
    try {
        expected.layout = larkspan::layOutSymbol(request.barcode, layout);
    } catch (const std::invalid_argument&) {
    }
    return expected;
}

// The largest single allocation the window's own check of the text makes:
// it draws the window's picture before the label's limits are looked at.
std::size_t windowCheckAllocation(const larkspan::BarcodeRequest& request)
{
    larkspan::BarcodeRequest windowRequest = request;
    windowRequest.withCaption = false;
    Watch watch;
    (void)larkspan::renderRequest(windowRequest);
    watch.stop();
    return largestAllocation;
}

// The size a request's file will have, and the limits' words when it is
// past them.
struct Extent
{
    std::optional<QString> pastLimits;
    std::int64_t width = 0; // pictures: pixels
    std::int64_t height = 0;
    bool tooSlow = false; // within the limits, but too big to draw at fuzzing speed
};

// Vector files are read back along a line of --dpi pixels: one too long to
// read at fuzzing speed is written unread.
Extent extentOf(Request& request, const Expected& expected, const LabelOptions& options)
{
    Extent extent;
    if (!expected.layout || expected.layout->bars.empty())
        return extent;
    const larkspan::SymbolLayout& layout = *expected.layout;
    if (larkspan::isRaster(request.format)) {
        const auto pixels = [&](double modules) {
            return static_cast<std::int64_t>(std::ceil(modules * expected.unitsPerModule - 1e-6));
        };
        extent.width = pixels(layout.width);
        extent.height = pixels(layout.height);
        extent.pastLimits = larkspan::pictureSizeProblem(extent.width, extent.height);
        extent.tooSlow = !extent.pastLimits && extent.width * extent.height > kMaxDrawnPixels;
        return extent;
    }
    extent.pastLimits = larkspan::pageSizeProblem(layout.width * expected.unitsPerModule,
                                                  layout.height * expected.unitsPerModule);
    if (layout.width * expected.unitsPerModule * options.effectiveDpi() / kMmPerInch > kMaxBandPixels)
        request.verification = Verification::None;
    return extent;
}

void makeFile(Request request, const LabelOptions& options)
{
    const Expected expected = expectedLayout(request, options);
    const bool raster = larkspan::isRaster(request.format);
    const Extent extent = extentOf(request, expected, options);
    if (extent.tooSlow)
        return;
    const std::optional<QString>& pastLimits = extent.pastLimits;
    const std::int64_t width = extent.width;
    const std::int64_t height = extent.height;

    Watch watch;
    const LineOutcome file = larkspan::cli::makeLabelFile(request.barcode, options, request.format,
                                                          request.quality, request.verification);
    const double seconds = watch.stop();
    const std::size_t largest = largestAllocation;
    checkRefusalShape(file);
    LARKSPAN_FUZZ_CHECK(!file.label);

    if (!expected.layout) {
        // A text the layout refuses must be refused by the window's checks.
        LARKSPAN_FUZZ_CHECK(refusedForText(file));
        return;
    }
    if (expected.layout->bars.empty()) {
        LARKSPAN_FUZZ_CHECK(!file.hasOutput());
        return;
    }
    if (refusedForText(file))
        return;
    if (pastLimits) {
        // Refused with the limits' own words, before anything is drawn.
        LARKSPAN_FUZZ_CHECK(file.problem == *pastLimits);
        LARKSPAN_FUZZ_CHECK(seconds < kMaxRefusalSeconds);
        // The picture, 8-bit grey, would be one block of at least width x
        // height bytes; the window's own check may draw its picture first.
        const bool pictureAllocated = raster && static_cast<std::int64_t>(largest) >= width * height &&
                                      (!larkspan::isWindowSymbology(request.barcode.symbology) ||
                                       largest > windowCheckAllocation(request.barcode));
        if (pictureAllocated)
            std::fprintf(stderr, "%zu bytes allocated at once for a refused %lld x %lld picture\n", largest,
                         static_cast<long long>(width), static_cast<long long>(height));
        LARKSPAN_FUZZ_CHECK(!pictureAllocated);
        return;
    }
    LARKSPAN_FUZZ_CHECK(file.problem.isEmpty());
    if (!file.unscannable.isEmpty()) {
        LARKSPAN_FUZZ_CHECK(request.verification != Verification::None);
        return;
    }
    LARKSPAN_FUZZ_CHECK(!file.bytes.empty());
    switch (request.format) {
    case OutputFormat::Png:
    case OutputFormat::Jpeg:
        larkspan::fuzz::checkPicture(bytesOf(file.bytes), request.format == OutputFormat::Png, width, height,
                                     options.recordedDpi());
        break;
    case OutputFormat::Svg:
        larkspan::fuzz::checkSvg(bytesOf(file.bytes), expected.layout->width * expected.unitsPerModule,
                 expected.layout->height * expected.unitsPerModule);
        break;
    case OutputFormat::Pdf:
        larkspan::fuzz::checkPdf(bytesOf(file.bytes), 1);
        break;
    }
}

// An unnamed file in memory for the label pages, made once; emptied for
// every input.
int pagesFile()
{
    static const int fd = ::memfd_create("label-pages", MFD_CLOEXEC);
    LARKSPAN_FUZZ_CHECK(fd >= 0);
    return fd;
}

// A descriptor every write to fails with "no space left".
int fullDevice()
{
    static const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    LARKSPAN_FUZZ_CHECK(fd >= 0);
    return fd;
}

QByteArray contentsOf(int fd)
{
    const off_t size = ::lseek(fd, 0, SEEK_END);
    LARKSPAN_FUZZ_CHECK(size >= 0);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    LARKSPAN_FUZZ_CHECK(::pread(fd, bytes.data(), static_cast<std::size_t>(size), 0) == size);
    return bytes;
}

void makePages(Request request, const LabelOptions& options, int copies, bool full)
{
    const larkspan::LabelGrid grid = options.grid();
    const larkspan::LabelSymbolOptions symbolOptions = options.symbolOptions();
    const double cellWidthDots = grid.labelWidthMm * grid.dpi / kMmPerInch;
    if (cellWidthDots > kMaxBandPixels)
        request.verification = Verification::None;
    const LineOutcome file =
        larkspan::cli::makeLabelSymbol(request.barcode, grid, symbolOptions, request.verification);
    checkRefusalShape(file);
    LARKSPAN_FUZZ_CHECK(file.bytes.empty() && file.problem.isEmpty());
    if (!file.label)
        return;

    // The symbol fits its cell at whole dots, no more of them than asked for.
    const larkspan::PlacedSymbol& symbol = *file.label;
    const int n = symbol.dotsPerModule;
    LARKSPAN_FUZZ_CHECK(n >= 1);
    if (symbolOptions.maxDotsPerModule)
        LARKSPAN_FUZZ_CHECK(n <= *symbolOptions.maxDotsPerModule);
    const auto wholeDots = [&](double mm) { return std::floor(mm * grid.dpi / kMmPerInch + 1e-6); };
    LARKSPAN_FUZZ_CHECK(std::ceil(symbol.layout.width * n - 1e-6) <= wholeDots(grid.labelWidthMm));
    LARKSPAN_FUZZ_CHECK(std::ceil(symbol.layout.height * n - 1e-6) <= wholeDots(grid.labelHeightMm));

    const int fd = full ? fullDevice() : pagesFile();
    if (!full)
        LARKSPAN_FUZZ_CHECK(::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0);
    // The only error a descriptor can give here: /dev/full's, or none.
    const std::error_code descriptorError =
        full ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
    {
        larkspan::LabelPdfWriter pdf(fd, grid);
        for (int i = 0; i < copies; ++i) {
            const std::error_code placed = pdf.place(symbol);
            LARKSPAN_FUZZ_CHECK(!placed || placed == descriptorError);
        }
        LARKSPAN_FUZZ_CHECK(pdf.placed() == static_cast<std::uint64_t>(copies));
        LARKSPAN_FUZZ_CHECK(pdf.finish() == descriptorError);
    }
    if (!full) {
        const int perPage = grid.columns * grid.rows;
        larkspan::fuzz::checkPdf(contentsOf(fd), (copies + perPage - 1) / perPage);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    LARKSPAN_FUZZ_CHECK(hooked);

    FuzzedDataProvider input(data, size);
    Request request;
    request.barcode.symbology =
        kSymbologies[input.ConsumeIntegralInRange<std::size_t>(0, kSymbologies.size() - 1)];
    // 0 to 3: PNG, JPEG, SVG, PDF; 4: label pages.
    const int kind = input.ConsumeIntegralInRange<int>(0, 4);
    const bool pages = kind == 4;
    request.format = pages ? OutputFormat::Pdf : static_cast<OutputFormat>(kind);
    request.barcode.withCaption = input.ConsumeBool();
    request.barcode.captionPosition = input.ConsumeIntegralInRange<int>(0, 1);
    request.barcode.captionStyle = input.ConsumeIntegralInRange<int>(0, 4);
    request.quality = input.ConsumeIntegralInRange<int>(0, 100);
    request.verification = static_cast<Verification>(input.ConsumeIntegralInRange<int>(0, 2));
    const int copies = input.ConsumeIntegralInRange<int>(1, 3);
    const bool full = input.ConsumeBool();

    // Which options are given. Label pages take --label or --sheet; the
    // other outputs take them (and --margins, --gap) only now and then, to
    // see them refused.
    unsigned given = input.ConsumeIntegral<std::uint16_t>();
    const bool stray = input.ConsumeIntegralInRange<int>(0, 7) == 0;
    if (pages && !(given & (1u << Label | 1u << Sheet)))
        given |= input.ConsumeBool() ? 1u << Label : 1u << Sheet;
    if (!pages && !stray)
        given &= ~(1u << Label | 1u << Sheet | 1u << Margins | 1u << Gap);

    LabelOptions options;
    for (int option = 0; option < OptionCount; ++option) {
        if (!(given & (1u << option)))
            continue;
        const std::string value = optionValue(input, static_cast<Option>(option));
        const LabelOptions before = options;
        const std::optional<std::string> error =
            larkspan::cli::parseLabelOption(kOptionNames[option], value, options);
        checkParsed(static_cast<Option>(option), error, before, options);
    }
    request.barcode.text = larkspan::fuzz::consumeRemainingText(input).left(kMaxText);

    // As the command line does: the retail family is drawn at label grade
    // only, at its nominal module unless one is given.
    if (!larkspan::isWindowSymbology(request.barcode.symbology) && !options.moduleMm && !options.scale &&
        !options.pages())
        options.moduleMm = larkspan::cli::nominalModuleMm(request.barcode.symbology);

    if (const std::optional<std::string> error = larkspan::cli::checkLabelOptions(options, request.format)) {
        LARKSPAN_FUZZ_CHECK(oneLine(*error));
        return 0;
    }
    // Accepted label pages have a grid and write a PDF.
    if (options.pages()) {
        LARKSPAN_FUZZ_CHECK(request.format == OutputFormat::Pdf);
        makePages(request, options, copies, full);
        return 0;
    }
    // Without a module or scale a PNG or JPEG is the window's picture, not
    // this harness's.
    if (!options.labelGrade(request.format))
        return 0;
    makeFile(request, options);
    return 0;
}
