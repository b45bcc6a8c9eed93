#pragma once

#include <QString>

namespace larkspan {

// Result codes of the renderers; 0 is success. The texts are fixed: users and
// their support staff quote them.
enum RenderError : int {
    RenderOk = 0,
    ErrInvalidDeviceContext = 54540,
    ErrInvalidWidth = 54541,
    ErrInvalidHeight = 54542,
    ErrUnknownSymbology = 54543,
    ErrFontCreation = 54544,
    ErrOutOfMemory = 54545,
    ErrInvalidCaptionAlignment = 54546,
    ErrInvalidCaptionPosition = 54547,
    ErrIllegalCharacter = 54548,
};

// The message for a result code; the empty string for 0 and unknown codes.
QString renderErrorText(int code);

} // namespace larkspan
