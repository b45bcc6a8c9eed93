#pragma once

#include <QString>

namespace larkspan {

enum class Symbology { Code128, Code39, UpcA, UpcE };

// The request as the main window's controls hold it when a command runs.
struct BarcodeRequest
{
    QString text;
    Symbology symbology = Symbology::Code128;
    bool withCaption = true;
    int captionPosition = 0; // 0 "Bottom", 1 "Top"
    int captionStyle = 0;    // 0 "Regular", 1 "Bold", 2 "Italic", 3 "BoldItalic", 4 "Underline"
};

inline bool isUpc(Symbology s) { return s == Symbology::UpcA || s == Symbology::UpcE; }

} // namespace larkspan
