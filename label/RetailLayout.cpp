// Label layouts of the retail and logistics family: EAN-13, EAN-8, ITF-14,
// GS1-128 and the shortest Code 128.
#include "LayoutParts.h"

#include "symbology/Code128Auto.h"
#include "symbology/Code128AutoText.h"
#include "symbology/Gs1.h"
#include "symbology/Itf14.h"
#include "symbology/Upc.h"

#include <cmath>
#include <stdexcept>

namespace larkspan {

namespace {

// EAN-8's bar height: 18.23 mm at the nominal module of 0.33 mm (the GS1
// standard, EAN/UPC symbol dimensions at magnification 100 %).
constexpr double kEan8BarHeightModules = 18.23 / 0.33;
// ITF-14 and GS1-128 on cartons: bars at least 32 mm high (the GS1
// standard's symbol size table for general distribution).
constexpr double kLogisticsBarHeightMm = 32.0;
// ITF-14's bearer bars: nominal 4.8 mm at its nominal module of 1.016 mm,
// about 5X (the GS1 standard, ITF-14 bearer bars); drawn as a full
// frame, which also keeps a skewed scan from reading a partial symbol.
constexpr double kBearerModules = 5.0;

std::string digitsOf(const QString& text, std::size_t length, const char* name)
{
    const gs1::Digits number = gs1::completeNumber(text.toStdString(), length, name);
    if (!number.message.empty())
        throw std::invalid_argument(number.message);
    return number.digits;
}

// The units of a GS1-128 symbol: FNC1 first, then each AI and its data, with
// FNC1 after every variable-length field but the last.
std::vector<int> gs1Units(const std::vector<gs1::Element>& elements)
{
    std::vector<int> units{kFnc1};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (const char c : elements[i].ai + elements[i].data)
            units.push_back(static_cast<unsigned char>(c));
        if (elements[i].variableLength && i + 1 < elements.size())
            units.push_back(kFnc1);
    }
    return units;
}

} // namespace

std::optional<QString> labelTextProblem(Symbology symbology, const QString& text, gs1::Checking checking,
                                        QStringList* warnings)
{
    std::string problem;
    switch (symbology) {
    case Symbology::Ean13:
        problem = gs1::completeNumber(text.toStdString(), 13, "EAN-13").message;
        break;
    case Symbology::Ean8:
        problem = gs1::completeNumber(text.toStdString(), 8, "EAN-8").message;
        break;
    case Symbology::Itf14:
        problem = gs1::completeNumber(text.toStdString(), 14, "ITF-14").message;
        break;
    case Symbology::Gs1128: {
        const gs1::ElementStrings parsed = gs1::parseElementStrings(text.toStdString(), checking);
        problem = parsed.message.empty() ? gs1::gs1128LengthProblem(parsed.elements) : parsed.message;
        for (const std::string& warning : parsed.warnings)
            if (warnings != nullptr && problem.empty())
                warnings->append(QString::fromStdString(warning));
        break;
    }
    case Symbology::Code128Auto:
        problem = parseCode128AutoText(text).problem;
        break;
    case Symbology::Qr:
    case Symbology::Gs1Qr:
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix: {
        BarcodeRequest request;
        request.symbology = symbology;
        request.text = text;
        return layout::matrixTextProblem(request, checking, warnings);
    }
    case Symbology::Code128:
    case Symbology::Code39:
    case Symbology::UpcA:
    case Symbology::UpcE:
        break;
    }
    if (problem.empty())
        return std::nullopt;
    return QString::fromStdString(problem);
}

std::optional<QString> labelTextProblem(const BarcodeRequest& request, gs1::Checking checking,
                                        QStringList* warnings)
{
    if (isMatrix(request.symbology))
        return layout::matrixTextProblem(request, checking, warnings);
    return labelTextProblem(request.symbology, request.text, checking, warnings);
}

namespace layout {

SymbolLayout layOutEan(const QString& text, bool ean13, const std::pair<int, int>& quiet,
                       const LayoutOptions& options)
{
    const std::string digits = digitsOf(text, ean13 ? 13 : 8, ean13 ? "EAN-13" : "EAN-8");
    std::vector<Run> runs;
    for (const upc::Element& e : ean13 ? upc::encodeEan13(digits) : upc::encodeEan8(digits))
        runs.push_back({e.shade == upc::Shade::Bar, static_cast<double>(e.modules)});
    const double modules = totalModules(runs); // 95 or 67

    SymbolLayout layout;
    // EAN-13's first digit keeps its room even in a narrower quiet zone.
    layout.quietLeft = ean13 ? std::max<double>(quiet.first, std::ceil(kOutsideDigitRoom)) : quiet.first;
    layout.quietRight = quiet.second;
    layout.width = layout.quietLeft + modules + layout.quietRight;

    const double barHeight = options.heightMm ? *options.heightMm / options.moduleMm
                                              : (ean13 ? kUpcBarHeightModules : kEan8BarHeightModules);
    // The guards descend: start, centre and end.
    const double centre = ean13 ? 45 : 31;
    const auto descends = [&](double x, double) {
        const bool guard = x < 3 || (x >= centre && x < centre + 5) || x >= modules - 3;
        return barHeight + (guard ? kUpcGuardExtension : 0.0);
    };
    placeBars(runs, layout.quietLeft, 0.0, layout, descends);

    const double baseline = barHeight + kDigitGap + kOcrBDigitTop * kUpcDigitEm;
    const auto digit = [&](char c, double at) {
        layout.texts.push_back(
            {QString(QLatin1Char(c)), TextFace::OcrB, 0, layout.quietLeft + at, baseline, kUpcDigitEm});
    };
    // Each digit under its own symbol character; EAN-13's first, which only
    // the parity carries, left of the start guard.
    const std::size_t half = ean13 ? 6 : 4;
    const std::size_t first = ean13 ? 1 : 0;
    if (ean13)
        digit(digits[0], -kOutsideDigitOffset);
    for (std::size_t i = 0; i < half; ++i) {
        digit(digits[first + i], 3 + 7.0 * static_cast<double>(i) + 3.5);
        digit(digits[first + half + i], centre + 5 + 7.0 * static_cast<double>(i) + 3.5);
    }
    layout.height = std::max(barHeight + kUpcGuardExtension, baseline + kDescent * kUpcDigitEm) + kTextGap;
    return layout;
}

SymbolLayout layOutItf14(const QString& text, const std::pair<int, int>& quiet, const LayoutOptions& options)
{
    const std::string digits = digitsOf(text, 14, "ITF-14");
    std::vector<Run> runs;
    for (const itf::Element& e : itf::encodeItf14(digits))
        runs.push_back({e.bar, e.wide ? options.wideModules : 1.0});
    const double modules = totalModules(runs);
    const double barHeight =
        (options.heightMm ? *options.heightMm : kLogisticsBarHeightMm) / options.moduleMm;

    SymbolLayout layout;
    // The quiet zones lie inside the frame of bearer bars.
    layout.quietLeft = kBearerModules + quiet.first;
    layout.quietRight = quiet.second + kBearerModules;
    layout.width = layout.quietLeft + modules + layout.quietRight;
    placeBars(runs, layout.quietLeft, kBearerModules, layout, [&](double, double) { return barHeight; });
    const double frameHeight = barHeight + 2 * kBearerModules;
    layout.bars.push_back({0, layout.width, 0, kBearerModules});
    layout.bars.push_back({0, layout.width, frameHeight - kBearerModules, kBearerModules});
    layout.bars.push_back({0, kBearerModules, kBearerModules, barHeight});
    layout.bars.push_back({layout.width - kBearerModules, kBearerModules, kBearerModules, barHeight});

    const double baseline = frameHeight + kTextGap + kCapHeight * kUpcDigitEm;
    layout.texts.push_back(
        {QString::fromStdString(digits), TextFace::OcrB, 0, layout.width / 2, baseline, kUpcDigitEm});
    layout.height = baseline + kDescent * kUpcDigitEm + kTextGap;
    return layout;
}

SymbolLayout layOutGs1128(const QString& text, const std::pair<int, int>& quiet, const LayoutOptions& options)
{
    // The text's rules were checked by labelTextProblem at the user's level;
    // here only what makes a symbol at all.
    const gs1::ElementStrings parsed = gs1::parseElementStrings(text.toStdString(), gs1::Checking::SyntaxOnly);
    if (std::string problem = parsed.message.empty() ? gs1::gs1128LengthProblem(parsed.elements) : parsed.message;
        !problem.empty())
        throw std::invalid_argument(problem);
    const std::vector<Run> runs = code128ValueRuns(code128ShortestValues(gs1Units(parsed.elements)));
    LayoutOptions tall = options;
    if (!tall.heightMm)
        tall.heightMm = kLogisticsBarHeightMm;
    const LayoutText caption{QString::fromStdString(gs1::humanReadable(parsed.elements)), TextFace::OcrB, 0, 0, 0,
                             0};
    // Set at the digits' size; a second line starts at the AI nearest the middle.
    const auto atAnAi = [](const QString& shown) {
        qsizetype best = shown.size() / 2;
        for (qsizetype i = 1, nearest = shown.size(); i < shown.size(); ++i) {
            if (shown[i] == QLatin1Char('(') && std::abs(i - shown.size() / 2) < nearest) {
                nearest = std::abs(i - shown.size() / 2);
                best = i;
            }
        }
        return best;
    };
    return layOutLinear(runs, quiet, caption, false, tall, kUpcDigitEm, atAnAi);
}

SymbolLayout layOutCode128Auto(const BarcodeRequest& request, const std::pair<int, int>& quiet,
                               const LayoutOptions& options)
{
    const Code128AutoText parsed = parseCode128AutoText(request.text);
    if (!parsed.problem.empty())
        throw std::invalid_argument(parsed.problem);
    const std::vector<Run> runs = code128ValueRuns(code128ShortestValues(parsed.units));
    std::optional<LayoutText> caption;
    if (request.withCaption) // the text without its escapes
        caption = LayoutText{printable(parsed.shown), TextFace::Caption, request.captionStyle & 7, 0, 0, 0};
    return layOutLinear(runs, quiet, caption, request.captionPosition == 1, options);
}

} // namespace layout

} // namespace larkspan
