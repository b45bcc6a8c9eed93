// RenderCode128 with every field of the request record taken from the input,
// drawn into an image of fuzzed size, and the window's DrawCode128 path with
// the same text.
#include "FuzzSupport.h"

#include "picture/Code128Renderer.h"
#include "picture/DeviceContext.h"
#include "picture/DrawingSurface.h"
#include "picture/RenderErrors.h"

#include <QImage>

#include <stdexcept>

namespace {

using larkspan::fuzz::consumeText;

bool isEngineResult(std::int32_t code)
{
    return code == larkspan::RenderOk ||
           (code >= larkspan::ErrInvalidWidth && code <= larkspan::ErrIllegalCharacter);
}

// Mostly small values near the interesting edges, sometimes any 32-bit value.
std::int32_t consumeField(FuzzedDataProvider& input, std::int32_t low, std::int32_t high)
{
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<std::int32_t>(low, high)
                               : input.ConsumeIntegral<std::int32_t>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    larkspan::Code128Params p;
    p.Symbology = consumeField(input, 15, 17);
    p.CaptionAlign = consumeField(input, 0, 5);
    p.CaptionPos = consumeField(input, 0, 3);
    p.CaptionFontSize = consumeField(input, -1, 200);
    p.CaptionFontStyle = consumeField(input, -1, 16);
    p.BarHeight = consumeField(input, -1, 300);
    p.OriginX = consumeField(input, -100, 1000);
    p.OriginY = consumeField(input, -100, 300);
    p.ModuleWidth = consumeField(input, -1, 8);
    p.CaptionGap = consumeField(input, -50, 50);
    p.Reserved16 = input.ConsumeIntegral<std::int32_t>();
    p.Reserved17 = input.ConsumeIntegral<std::int32_t>();
    p.OutWidth = input.ConsumeIntegral<std::int32_t>();
    p.OutHeight = input.ConsumeIntegral<std::int32_t>();
    p.Orientation = consumeField(input, -1, 4);
    p.BarColor = input.ConsumeIntegral<std::int32_t>();
    p.BackColor = input.ConsumeIntegral<std::int32_t>();
    p.TextColor = input.ConsumeIntegral<std::int32_t>();
    p.WithCheck = consumeField(input, 0, 2);
    const int imageWidth = input.ConsumeIntegralInRange<int>(0, 1200);
    const int imageHeight = input.ConsumeIntegralInRange<int>(0, 400);
    p.Reserved2 = consumeText(input, 16);
    p.Reserved3 = consumeText(input, 16);
    p.CaptionFontName = input.ConsumeBool() ? QStringLiteral("Courier New") : consumeText(input, 80);
    p.CaptionText = consumeText(input, 2048);
    p.DataText = input.ConsumeBool() ? p.CaptionText : consumeText(input, 2048);

    QImage image(imageWidth, imageHeight, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QSize imageSize = image.size(); // 0 x 0 when either side is 0
    const larkspan::Code128Params before = p;
    std::int32_t result = -1;
    try {
        larkspan::DeviceContext dc(image);
        result = larkspan::RenderCode128(p, dc);
    } catch (const std::out_of_range&) {
        // A face name longer than 30 characters: the documented run-time error.
        LARKSPAN_FUZZ_CHECK(before.CaptionFontName.size() > 30);
        return 0;
    }
    LARKSPAN_FUZZ_CHECK(isEngineResult(result));
    LARKSPAN_FUZZ_CHECK(image.size() == imageSize); // the engine draws, it never resizes
    if (result == larkspan::RenderOk && !before.DataText.isEmpty() && before.Orientation == 0) {
        // A drawn symbol reports its box, whose corners the engine keeps inside
        // its limit (a negative caption gap may make the height negative).
        constexpr std::int64_t span = 2 * larkspan::kCode128MaxDrawnExtent;
        LARKSPAN_FUZZ_CHECK(p.OutWidth > 0 && p.OutWidth <= span);
        LARKSPAN_FUZZ_CHECK(p.OutHeight >= -span && p.OutHeight <= span);
    } else {
        // Nothing drawn, nothing reported.
        LARKSPAN_FUZZ_CHECK(p.OutWidth == before.OutWidth && p.OutHeight == before.OutHeight);
    }

    // The window's path: fixed request values around the same text.
    larkspan::DrawingSurface picture(427, 73);
    larkspan::Code128Params record;
    const larkspan::Code128WindowInput window{
        before.DataText, before.CaptionFontStyle % 2 == 0,
        static_cast<int>(static_cast<unsigned>(before.CaptionPos) % 2),
        static_cast<int>(static_cast<unsigned>(before.CaptionAlign) % 5)};
    const std::int32_t drawn = larkspan::DrawCode128(picture, window, record);
    LARKSPAN_FUZZ_CHECK(isEngineResult(drawn));
    if (drawn == larkspan::RenderOk && !window.text.isEmpty()) {
        // The picture grew to hold the whole drawn box.
        LARKSPAN_FUZZ_CHECK(picture.pixelWidth() >= record.OutWidth &&
                            picture.pixelHeight() >= record.OutHeight);
    }
    return 0;
}
