#pragma once

#include "DrawingSurface.h"

#include <QStringView>

namespace larkspan {

// Draws the Code 39 symbol of text (upper-cased) with its caption centred
// under the bars, and sizes the surface's width to the symbol. The module
// width comes from the surface's inner height (ScaleHeight / 40, halves to
// even, at least 1); the caption uses the font the caller left on the surface.
//
// Returns 0, or ErrIllegalCharacter when a character cannot be encoded; the
// surface is then cleared and nothing is drawn. An empty text only clears the
// surface. Throws std::overflow_error or std::length_error when the symbol is
// too large for a surface.
int DrawCode39(QStringView text, DrawingSurface& picture);

} // namespace larkspan
