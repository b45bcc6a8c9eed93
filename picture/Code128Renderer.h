#pragma once

#include "picture/DrawingSurface.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace larkspan {

class DeviceContext;

// The Code 128 engine's request record. Colours are 0x00BBGGRR values.
struct Code128Params
{
    QString DataText;        // the data to encode
    QString Reserved2;       // not read by the engine
    QString Reserved3;       // not read by the engine
    QString CaptionText;     // empty = no caption
    QString CaptionFontName; // at most 30 characters
    std::int32_t Symbology = 16;
    std::int32_t CaptionAlign = 1;     // 1 left, 2 centre, 3 right, 4 justify
    std::int32_t CaptionPos = 1;       // 1 below the bars, 2 above
    std::int32_t CaptionFontSize = 10; // points
    std::int32_t CaptionFontStyle = 0; // bits: 1 bold, 2 italic, 4 underline, 8 strike-out
    std::int32_t BarHeight = 40;       // pixels
    std::int32_t OriginX = 0;
    std::int32_t OriginY = 0;
    std::int32_t ModuleWidth = 1; // pixels
    std::int32_t CaptionGap = 4;  // pixels
    std::int32_t Reserved16 = 1;  // not read by the engine
    std::int32_t Reserved17 = 1;  // not read by the engine
    std::int32_t OutWidth = 0;    // output, pixels
    std::int32_t OutHeight = 0;   // output, pixels
    std::int32_t Orientation = 0; // 0, 1 = 90, 2 = 180, 3 = 270 degrees
    std::int32_t BarColor = 0x000000;
    std::int32_t BackColor = 0xFFFFFF;
    std::int32_t TextColor = 0x000000;
    std::int32_t WithCheck = 1;
};

// What the main window hands to DrawCode128: its controls' state.
struct Code128WindowInput
{
    QString text;                 // Text1
    bool withCaption = true;      // Check4 checked
    int captionPositionIndex = 0; // Combo1: 0 Bottom, 1 Top
    int captionStyleIndex = 0;    // Combo2: 0 Regular .. 4 Underline
};

// Validates, measures and draws the symbol and caption into dc. Returns 0 on
// success or for an empty DataText, else the 5454x code; on success writes
// OutWidth/OutHeight (pixels) into params.
std::int32_t RenderCode128(Code128Params& params, DeviceContext& dc);

// The measuring pass, arithmetic only (it paints nothing): {height, width of
// the bars} in pixels. Width = ModuleWidth x the symbol's modules; height =
// BarHeight, plus CaptionGap and the caption font's cell height when
// CaptionText is not empty. {0, 0} for an empty or rejected DataText. Values
// past 32 bits saturate.
std::pair<std::int32_t, std::int32_t> MeasureCode128(const Code128Params& params, DeviceContext& dc);

// The message for an engine result code; empty for 0 and unknown codes.
QString Code128ErrorText(std::int32_t code);

// Largest pixel coordinate (and size) of anything the engine draws. A request
// whose drawn box would reach past it is refused with 54545 ("Out Of
// Memory") instead of allocating or overflowing: a long text fails cleanly.
inline constexpr std::int64_t kCode128MaxDrawnExtent = 32767;

// The character extra that spreads charCount characters of average width
// aveCharWidth over rectWidth pixels: rectWidth / charCount rounded to the
// nearest integer (halves to even), minus aveCharWidth. 0 when charCount <= 0.
int justifyCharacterExtra(int rectWidth, int charCount, int aveCharWidth);

// Clears the picture, fills record from the window's input (OutWidth and
// OutHeight zeroed first) and renders into the picture's image. The picture
// grows first, where needed, to hold the whole drawn box, so a long text is
// never cut off; it never shrinks here. Returns the engine's result; the
// caller shows Code128ErrorText of a non-zero result.
std::int32_t DrawCode128(DrawingSurface& picture, const Code128WindowInput& input, Code128Params& record);

} // namespace larkspan
