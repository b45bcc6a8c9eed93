#include "RenderErrors.h"

namespace larkspan {

QString renderErrorText(int code)
{
    switch (code) {
    case ErrInvalidDeviceContext: return QStringLiteral("Error(54540):Invalid Device Context specified.");
    case ErrInvalidWidth: return QStringLiteral("Error(54541):Invalid Width specified.");
    case ErrInvalidHeight: return QStringLiteral("Error(54542):Invalid Height specified.");
    case ErrUnknownSymbology: return QStringLiteral("Error(54543):Unknown Symbology encountered.");
    case ErrFontCreation: return QStringLiteral("Error(54544):An Error occured while creating Font.");
    case ErrOutOfMemory: return QStringLiteral("Error(54545):Out Of Memory.");
    case ErrInvalidCaptionAlignment: return QStringLiteral("Error(54546):Invalid Caption alignment specified");
    case ErrInvalidCaptionPosition:
        return QStringLiteral("Error(54547):Invalid Caption display position specified.");
    case ErrIllegalCharacter: return QStringLiteral("Error(54548):Illegal character for this symbology specified.");
    default: return {};
    }
}

} // namespace larkspan
