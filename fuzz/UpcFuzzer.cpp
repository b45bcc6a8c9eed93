// DrawUPC with any text, any choice of the two buttons and any height.
#include "FuzzSupport.h"

#include "picture/DrawingSurface.h"
#include "picture/UpcRenderer.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int width = input.ConsumeIntegralInRange<int>(0, 400);
    const int height = input.ConsumeIntegralInRange<int>(0, 2000);
    const bool upcA = input.ConsumeBool();
    const bool upcE = input.ConsumeBool();
    larkspan::DrawingSurface picture(width, height);
    picture.setContainerScaleMode(input.ConsumeBool() ? larkspan::ScaleMode::Twips
                                                      : larkspan::ScaleMode::Pixels);
    picture.setScaleMode(input.ConsumeBool() ? larkspan::ScaleMode::Twips : larkspan::ScaleMode::Pixels);
    const QString text = larkspan::fuzz::consumeRemainingText(input);

    try {
        larkspan::DrawUPC(picture, text, larkspan::FixedUpcVariant(upcA, upcE));
    } catch (const std::runtime_error&) {
        // "Type mismatch" for a missing or non-digit position: documented.
        return 0;
    }
    if (upcE)
        LARKSPAN_FUZZ_CHECK(picture.pixelWidth() == 116 ||
                            picture.containerScaleMode() == larkspan::ScaleMode::Twips);
    else if (upcA)
        LARKSPAN_FUZZ_CHECK(picture.pixelWidth() == 200 ||
                            picture.containerScaleMode() == larkspan::ScaleMode::Twips);
    else
        LARKSPAN_FUZZ_CHECK(picture.pixelWidth() == width);
    LARKSPAN_FUZZ_CHECK(picture.pixelHeight() == height);
    return 0;
}
