// The retail and logistics family and the matrix symbols from outside
// text: the refusal check, and for every text it accepts the label layout
// and its picture at 1 to 3 pixels a module. Properties: a refused text
// throws nothing and says why in one line; an accepted one is laid out with
// its bars inside the layout and gives a picture.
#include "FuzzSupport.h"

#include "label/LabelLayout.h"
#include "label/LabelPainter.h"

#include <QImage>

namespace {

constexpr larkspan::Symbology kFamily[] = {larkspan::Symbology::Ean13,       larkspan::Symbology::Ean8,
                                           larkspan::Symbology::Itf14,       larkspan::Symbology::Gs1128,
                                           larkspan::Symbology::Code128Auto, larkspan::Symbology::Qr,
                                           larkspan::Symbology::Gs1Qr,       larkspan::Symbology::DataMatrix,
                                           larkspan::Symbology::Gs1DataMatrix};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    larkspan::BarcodeRequest request;
    constexpr int kLast = static_cast<int>(std::size(kFamily)) - 1;
    request.symbology = kFamily[input.ConsumeIntegralInRange<int>(0, kLast)];
    request.withCaption = input.ConsumeBool();
    request.captionPosition = input.ConsumeIntegralInRange<int>(0, 1);
    const int pixels = input.ConsumeIntegralInRange<int>(1, 3);
    request.text = larkspan::fuzz::consumeRemainingText(input).left(200);

    if (const std::optional<QString> problem = larkspan::labelTextProblem(request.symbology, request.text)) {
        LARKSPAN_FUZZ_CHECK(!problem->isEmpty() && !problem->contains(QLatin1Char('\n')));
        return 0;
    }
    larkspan::LayoutOptions options;
    options.moduleMm = 0.33;
    options.wideModules = larkspan::wideForPixels(pixels);
    const larkspan::SymbolLayout layout = larkspan::layOutSymbol(request, options);
    if (request.text.isEmpty()) {
        LARKSPAN_FUZZ_CHECK(layout.bars.empty());
        return 0;
    }
    LARKSPAN_FUZZ_CHECK(!layout.bars.empty());
    for (const larkspan::LayoutBar& bar : layout.bars)
        LARKSPAN_FUZZ_CHECK(bar.x >= 0 && bar.x + bar.width <= layout.width + 1e-9 && bar.top >= 0 &&
                                  bar.top + bar.height <= layout.height + 1e-9);
    const QImage picture = larkspan::rasterizeLayout(layout, pixels);
    LARKSPAN_FUZZ_CHECK(!picture.isNull());
    return 0;
}
