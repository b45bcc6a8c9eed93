// DrawCode39 with any text on a surface of fuzzed size, units and font size.
#include "FuzzSupport.h"

#include "picture/Code39Renderer.h"
#include "picture/DrawingSurface.h"
#include "picture/RenderErrors.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Heights up to 400 pixels give modules up to 10 pixels; a few hundred
    // characters then reach the surface's size limit.
    const int width = input.ConsumeIntegralInRange<int>(0, 2000);
    const int height = input.ConsumeIntegralInRange<int>(0, 400);
    larkspan::DrawingSurface picture(width, height);
    picture.setContainerScaleMode(input.ConsumeBool() ? larkspan::ScaleMode::Twips
                                                      : larkspan::ScaleMode::Pixels);
    picture.setScaleMode(input.ConsumeBool() ? larkspan::ScaleMode::Twips : larkspan::ScaleMode::Pixels);
    picture.setFontSize(input.ConsumeIntegralInRange<int>(1, 72));
    const QString text = larkspan::fuzz::consumeRemainingText(input);

    int result = -1;
    try {
        result = larkspan::DrawCode39(text, picture);
    } catch (const std::length_error&) {
        // Too wide for a surface: the documented refusal.
        return 0;
    } catch (const std::overflow_error&) {
        return 0;
    }
    LARKSPAN_FUZZ_CHECK(result == larkspan::RenderOk || result == larkspan::ErrIllegalCharacter);
    LARKSPAN_FUZZ_CHECK(picture.pixelWidth() <= larkspan::kMaxSurfacePixels);
    if (result == larkspan::RenderOk && !text.isEmpty()) {
        // At least the start and stop characters and the trailing space.
        LARKSPAN_FUZZ_CHECK(picture.pixelWidth() >= 27);
    }
    return 0;
}
