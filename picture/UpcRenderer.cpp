#include "UpcRenderer.h"

#include "symbology/Upc.h"

#include <QColor>

#include <cmath>
#include <stdexcept>
#include <string>

namespace larkspan {

namespace {

// Layout of the preview, in pixels.
constexpr int kModuleWidth = 2;
constexpr int kLeftMargin = 5;
constexpr int kShortBarGap = 15; // short bars end this far above the outer height
constexpr int kDigitGap = 5;     // printed digits start this far below the short bars
constexpr double kFontPoints = 6.0;
constexpr double kUpcAWidth = 200.0;
constexpr double kUpcEWidth = 116.0;
constexpr int kDigitPitch = 14;   // 7 modules: one digit's bars
constexpr int kPrintedStart = 13; // left edge of the first printed digit
constexpr int kRightOffset = 16;  // left guard plus centre guard

enum class Variant { None, UpcA, UpcE };

// The runtime's conversion to a 16-bit integer: halves to even, overflow fails.
int toInt16(double value)
{
    const int r = roundToPixel(value);
    if (r < -32768 || r > 32767)
        throw std::overflow_error("Overflow");
    return r;
}

// Characters other than Latin-1 become 0, which no digit test accepts.
std::string toLatin1(QStringView text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text)
        out.push_back(c.toLatin1());
    return out;
}

// Left edge of printed digit `position` (1-based). The printed digits advance
// 15 pixels while the bars advance 14, and right-hand ones restart under
// their own bars.
int printedDigitX(Variant variant, int position)
{
    constexpr int centre = static_cast<int>(upc::kUpcADigits / 2) + 1;
    const int i = position;
    if (variant == Variant::UpcA && i >= centre)
        return (i - 1) * kDigitPitch + kRightOffset + kLeftMargin + (i - centre);
    return (i - 1) * kDigitPitch + kPrintedStart + (i - 1);
}

} // namespace

void DrawUPC(DrawingSurface& picture, QStringView text, const UpcVariantSource& options)
{
    Variant variant = Variant::None;
    if (options.upcESelected())
        variant = Variant::UpcE;
    else if (options.upcASelected())
        variant = Variant::UpcA;

    if (variant == Variant::UpcE)
        picture.setWidth(kUpcEWidth);
    else if (variant == Variant::UpcA)
        picture.setWidth(kUpcAWidth);

    picture.fillBox(0, 0, picture.width(), picture.height(), Qt::white);
    const double fullHeight = picture.height();
    picture.setFontSize(kFontPoints);
    const int shortHeight = toInt16(fullHeight - kShortBarGap);

    const std::string digits = toLatin1(text);
    upc::Symbol symbol;
    switch (variant) {
    case Variant::UpcA:
        symbol = upc::encodeUpcA(digits);
        break;
    case Variant::UpcE:
        symbol = upc::encodeUpcE(digits);
        break;
    case Variant::None: {
        // Without a variant only the left guard is drawn.
        const auto guard = upc::startGuard();
        symbol.elements.assign(guard.begin(), guard.end());
        break;
    }
    }

    int p = 0;
    for (const upc::Element& e : symbol.elements) {
        const int w = kModuleWidth * e.modules;
        const double bottom = e.height == upc::BarHeight::Full ? fullHeight : shortHeight;
        picture.fillBox(p + kLeftMargin, 0, p + kLeftMargin + w - 1, bottom,
                        e.shade == upc::Shade::Bar ? Qt::black : Qt::white);
        p += w;
    }
    // What was drawn stays; Picture keeps its earlier state.
    if (symbol.failedPosition)
        throw std::runtime_error("Type mismatch");

    const std::size_t printed = variant == Variant::UpcA   ? upc::kUpcADigits
                                : variant == Variant::UpcE ? upc::kUpcEDigits
                                                           : 0;
    for (std::size_t i = 0; i < printed; ++i) {
        picture.setCurrentX(printedDigitX(variant, static_cast<int>(i) + 1));
        picture.setCurrentY(shortHeight + kDigitGap);
        picture.print(text.mid(static_cast<qsizetype>(i), 1));
    }
    picture.setPicture(picture.image());
}

} // namespace larkspan
