#include "LabelLayout.h"
#include "LayoutParts.h"

#include "symbology/Code128Encoding.h"
#include "symbology/Code39.h"
#include "symbology/CodePage1252.h"
#include "symbology/Upc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace larkspan {

namespace layout {

void placeBars(const std::vector<Run>& runs, double left, double top, SymbolLayout& layout,
               const std::function<double(double, double)>& heightOf)
{
    double x = left;
    for (const Run& run : runs) {
        if (run.bar)
            layout.bars.push_back({x, run.modules, top, heightOf(x - left, run.modules)});
        x += run.modules;
    }
}

double totalModules(const std::vector<Run>& runs)
{
    double sum = 0;
    for (const Run& run : runs)
        sum += run.modules;
    return sum;
}

std::vector<Run> code128ValueRuns(const std::vector<int>& values)
{
    std::vector<Run> runs;
    for (const int value : values) {
        bool bar = true; // every symbol character starts with a bar
        const Code128Pattern pattern = Code128PatternOf(value); // elements() views into it
        for (const std::uint8_t w : pattern.elements()) {
            runs.push_back({bar, static_cast<double>(w)});
            bar = !bar;
        }
    }
    return runs;
}

// Characters a picture cannot show as they are (control codes) are shown as
// spaces.
QString printable(const QString& text)
{
    QString shown = text;
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    }
    return shown;
}

double linearBarHeight(double symbolModules, const LayoutOptions& options)
{
    if (options.heightMm)
        return *options.heightMm / options.moduleMm;
    return std::max(kLinearHeightShare * symbolModules, kLinearMinimumHeightMm / options.moduleMm);
}

namespace {

double advanceOf(TextFace face)
{
    switch (face) {
    case TextFace::OcrB:
        return kOcrBAdvance;
    case TextFace::Caption:
        return kMonospacedAdvance;
    case TextFace::Window:
        break;
    }
    return kWindowFaceAdvance;
}

// The caption's lines and their size, so that each fits within modules.
std::pair<QStringList, double> fittedLines(const LayoutText& caption, double em, double modules,
                                           const std::function<qsizetype(const QString&)>& breakAt)
{
    const double advance = advanceOf(caption.face);
    // A module clear at each end; a picture's font is whole pixels, up to
    // half a pixel larger than asked, a module at one pixel a module.
    const auto sizeFor = [&](const QStringList& lines) {
        qsizetype longest = 1;
        for (const QString& line : lines)
            longest = std::max(longest, line.size());
        return std::min(em, (modules - 2) / (static_cast<double>(longest) * advance) - 0.5);
    };
    QStringList lines{caption.text};
    if (sizeFor(lines) >= em * kSmallestTextShare - 1e-9)
        return {lines, sizeFor(lines)};
    const qsizetype at = breakAt ? breakAt(caption.text) : caption.text.size() / 2;
    lines = QStringList{caption.text.left(at), caption.text.mid(at)};
    const double size = sizeFor(lines);
    if (size < em * kSmallestTextShare - 1e-9)
        throw std::invalid_argument("the human-readable text is wider than the bars even on two lines");
    return {lines, size};
}

} // namespace

// Code 128, Code 39 and GS1-128: bars, and text centred above or below.
SymbolLayout layOutLinear(const std::vector<Run>& runs, const std::pair<int, int>& quiet,
                          std::optional<LayoutText> caption, bool captionOnTop, const LayoutOptions& options,
                          double em, const std::function<qsizetype(const QString&)>& breakAt)
{
    SymbolLayout layout;
    layout.quietLeft = quiet.first;
    layout.quietRight = quiet.second;
    const double modules = totalModules(runs);
    layout.width = layout.quietLeft + modules + layout.quietRight;
    const double barHeight = linearBarHeight(modules, options);
    if (em == 0)
        em = kCaptionEm;
    QStringList lines;
    double size = em;
    if (caption)
        std::tie(lines, size) = fittedLines(*caption, em, modules, breakAt);
    // The band keeps the caption size's room, so text set smaller sits as before.
    const double lineHeight = (kCapHeight + kDescent) * std::max(size, kCaptionEm);
    const double band = caption ? kTextGap + lineHeight + (lines.size() - 1) * (kTextGap + (kCapHeight + kDescent) * size)
                                : 0.0;
    const double barTop = caption && captionOnTop ? band : 0.0;
    placeBars(runs, layout.quietLeft, barTop, layout, [&](double, double) { return barHeight; });
    layout.height = barHeight + band;
    if (caption) {
        double baseline = captionOnTop ? kCapHeight * std::max(size, kCaptionEm)
                                       : barHeight + kTextGap + kCapHeight * std::max(size, kCaptionEm);
        for (const QString& line : lines) {
            LayoutText text = *caption;
            text.text = line;
            text.centreX = layout.quietLeft + modules / 2;
            text.size = size;
            text.baseline = baseline;
            layout.texts.push_back(text);
            baseline += kTextGap + (kCapHeight + kDescent) * size;
        }
    }
    return layout;
}

} // namespace layout

namespace {

using namespace layout;

std::vector<Run> code128Runs(const QString& text)
{
    std::vector<Run> runs;
    for (const Code128Symbol& symbol : Code128Symbols(toWindows1252(text), true)) {
        bool bar = true; // every symbol character starts with a bar
        for (const std::uint8_t w : symbol.pattern.elements()) {
            runs.push_back({bar, static_cast<double>(w)});
            bar = !bar;
        }
    }
    return runs;
}

QString upperCase(const QString& text)
{
    QString upper;
    upper.reserve(text.size());
    for (const QChar c : text)
        upper.append(c.toUpper());
    return upper;
}

// Code 39 from the encoder's runs (wide elements two modules there, a wide
// space two adjacent runs), with the wide element `wide` modules and the
// spaces outside the first and last bar left to the quiet zones.
std::vector<Run> code39Runs(const QString& upper, double wide)
{
    const auto symbol = code39Encode(toWindows1252(upper));
    if (!symbol)
        throw std::invalid_argument("Code 39 cannot encode the text");
    std::vector<Run> merged;
    for (const ModuleRun& run : symbol->runs) {
        if (!merged.empty() && merged.back().bar == run.bar)
            merged.back().modules += run.modules;
        else
            merged.push_back({run.bar, static_cast<double>(run.modules)});
    }
    while (!merged.empty() && !merged.back().bar)
        merged.pop_back();
    if (!merged.empty() && !merged.front().bar)
        merged.erase(merged.begin());
    for (Run& run : merged)
        run.modules = run.modules > 1 ? wide : 1.0;
    return merged;
}

// UPC-A and UPC-E: the guards (and UPC-A's outer symbol characters) reach
// below the other bars; the digits are printed under the bars, the number
// system digit left of the start guard and the check digit right of the end
// guard.
SymbolLayout layOutUpc(const QString& text, bool upcA, const LayoutOptions& options)
{
    const std::string digits = text.toStdString();
    const upc::Symbol symbol = upcA ? upc::encodeUpcA(digits) : upc::encodeUpcE(digits);
    if (symbol.failedPosition)
        throw std::invalid_argument("UPC needs 12 or 6 digits");
    std::vector<Run> runs;
    for (const upc::Element& e : symbol.elements)
        runs.push_back({e.shade == upc::Shade::Bar, static_cast<double>(e.modules)});
    const double modules = totalModules(runs); // 95 or 51

    const std::pair<int, int> standard = standardQuietZones(upcA ? Symbology::UpcA : Symbology::UpcE);
    SymbolLayout layout;
    // The outer digits keep their room even when asked for narrower quiet zones.
    layout.quietLeft =
        std::max<double>(options.quietZone.value_or(standard.first), std::ceil(kOutsideDigitRoom));
    layout.quietRight = std::max<double>(options.quietZone.value_or(standard.second),
                                         std::ceil(upcA ? kOutsideDigitRoom : kUpcECheckDigitRoom));
    layout.width = layout.quietLeft + modules + layout.quietRight;

    const double barHeight = options.heightMm ? *options.heightMm / options.moduleMm : kUpcBarHeightModules;
    // Guards: start 0-3, UPC-A centre 45-50 and end 92-95, UPC-E end 45-51;
    // UPC-A's first and last symbol characters (3-10, 85-92) descend too.
    const auto descends = [&](double x, double) {
        const bool longBar = upcA ? (x < 10 || (x >= 45 && x < 50) || x >= 85) : (x < 3 || x >= 45);
        return barHeight + (longBar ? kUpcGuardExtension : 0.0);
    };
    placeBars(runs, layout.quietLeft, 0.0, layout, descends);

    const double baseline = barHeight + kDigitGap + kOcrBDigitTop * kUpcDigitEm;
    const auto digit = [&](QChar c, double centre, double em = kUpcDigitEm) {
        layout.texts.push_back({QString(c), TextFace::OcrB, 0, layout.quietLeft + centre, baseline, em});
    };
    if (upcA) {
        digit(text[0], -kOutsideDigitOffset, kUpcOuterDigitEm);
        // Digits 2 to 6 and 7 to 11, each under its own symbol character.
        for (int i = 1; i <= 5; ++i)
            digit(text[i], 3 + 7 * i + 3.5);
        for (int i = 6; i <= 10; ++i)
            digit(text[i], 50 + 7 * (i - 6) + 3.5);
        digit(text[11], modules + kOutsideDigitOffset, kUpcOuterDigitEm);
    } else {
        // UPC-E prints its number system 0 and the computed check digit.
        digit(QLatin1Char('0'), -kOutsideDigitOffset, kUpcOuterDigitEm);
        for (int i = 0; i < 6; ++i)
            digit(text[i], 3 + 7 * i + 3.5);
        digit(QChar(u'0' + upc::upcECheckDigit(digits.substr(0, 6))), modules + kUpcECheckDigitOffset,
              kUpcOuterDigitEm);
    }
    layout.height = std::max(barHeight + kUpcGuardExtension, baseline) + kTextGap;
    return layout;
}

} // namespace

double wideForPixels(int pixelsPerModule)
{
    const int n = std::max(1, pixelsPerModule);
    return std::ceil(2.5 * n) / n;
}

std::pair<int, int> standardQuietZones(Symbology symbology)
{
    // The GS1 standard: UPC-A 9X both sides, UPC-E 9X left and 7X
    // right, EAN-13 11X and 7X, EAN-8 7X; ITF-14 10X. ISO/IEC 15417 and
    // ISO/IEC 16388: 10X.
    switch (symbology) {
    case Symbology::UpcA:
        return {9, 9};
    case Symbology::UpcE:
        return {9, 7};
    case Symbology::Ean13:
        return {11, 7};
    case Symbology::Ean8:
        return {7, 7};
    case Symbology::Code128:
    case Symbology::Code39:
    case Symbology::Itf14:
    case Symbology::Gs1128:
    case Symbology::Code128Auto:
        break;
    case Symbology::Qr:
    case Symbology::Gs1Qr:
        // ISO/IEC 18004 and the GS1 standard: 4X on every side.
        return {4, 4};
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix:
        // ISO/IEC 16022 and the GS1 standard: 1X on every side. The finder
        // pattern marks the symbol's edge, and a label's margin adds more.
        return {1, 1};
    }
    return {10, 10};
}

namespace {

// The bars alone: the text gone, and the room kept for it (above or below).
void dropText(SymbolLayout& layout)
{
    layout.texts.clear();
    if (layout.bars.empty())
        return;
    double top = layout.height;
    double bottom = 0;
    for (const LayoutBar& bar : layout.bars) {
        top = std::min(top, bar.top);
        bottom = std::max(bottom, bar.top + bar.height);
    }
    for (LayoutBar& bar : layout.bars)
        bar.top -= top;
    layout.height = bottom - top;
}

SymbolLayout layOutWithText(const BarcodeRequest& request, const LayoutOptions& options)
{
    if (request.text.isEmpty())
        return {};
    if (!(options.moduleMm > 0) || options.wideModules < 2.0 || options.wideModules > 3.0)
        throw std::invalid_argument("module must be positive and Code 39's wide element 2 to 3 modules");
    std::pair<int, int> quiet = standardQuietZones(request.symbology);
    if (options.quietZone)
        quiet = {*options.quietZone, *options.quietZone};
    switch (request.symbology) {
    case Symbology::Code128: {
        std::optional<LayoutText> caption;
        if (request.withCaption)
            caption =
                LayoutText{printable(request.text), TextFace::Caption, request.captionStyle & 7, 0, 0, 0};
        return layOutLinear(code128Runs(request.text), quiet, caption, request.captionPosition == 1, options);
    }
    case Symbology::Code39: {
        const QString upper = upperCase(request.text);
        return layOutLinear(code39Runs(upper, options.wideModules), quiet,
                            LayoutText{printable(upper), TextFace::Window, 0, 0, 0, 0}, false, options);
    }
    case Symbology::UpcA:
    case Symbology::UpcE:
        return layOutUpc(request.text, request.symbology == Symbology::UpcA, options);
    case Symbology::Ean13:
    case Symbology::Ean8:
        return layOutEan(request.text, request.symbology == Symbology::Ean13, quiet, options);
    case Symbology::Itf14:
        return layOutItf14(request.text, quiet, options);
    case Symbology::Gs1128:
        return layOutGs1128(request.text, quiet, options);
    case Symbology::Code128Auto:
        return layOutCode128Auto(request, quiet, options);
    case Symbology::Qr:
    case Symbology::Gs1Qr:
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix:
        return layOutMatrix(request, quiet.first, options);
    }
    return {};
}

} // namespace

SymbolLayout layOutSymbol(const BarcodeRequest& request, const LayoutOptions& options)
{
    SymbolLayout layout = layOutWithText(request, options);
    if (!options.humanReadable)
        dropText(layout);
    return layout;
}

} // namespace larkspan
