// The window's generate command, headless, for any text and choice of
// symbology and caption: every renderer in the sizes the window gives it.
// Whatever the text, the command ends with a picture or a message, never a
// crash.
#include "FuzzSupport.h"

#include "core/HeadlessGenerate.h"
#include "picture/DrawingSurface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    larkspan::BarcodeRequest request;
    request.symbology = static_cast<larkspan::Symbology>(input.ConsumeIntegralInRange<int>(0, 3));
    request.withCaption = input.ConsumeBool();
    request.captionPosition = input.ConsumeIntegralInRange<int>(0, 1);
    request.captionStyle = input.ConsumeIntegralInRange<int>(0, 4);
    request.text = larkspan::fuzz::consumeRemainingText(input);

    const larkspan::Rendering rendering = larkspan::renderRequest(request);
    LARKSPAN_FUZZ_CHECK(rendering.image.width() <= larkspan::kMaxSurfacePixels);
    LARKSPAN_FUZZ_CHECK(rendering.image.height() <= larkspan::kMaxSurfacePixels);
    return 0;
}
