#pragma once

#include <QString>

#include <string>

namespace larkspan {

// The window's four first; the retail and logistics family and the matrix
// symbols after them are drawn by the command line only, always at label
// grade.
enum class Symbology { Code128, Code39, UpcA, UpcE, Ean13, Ean8, Itf14, Gs1128, Code128Auto, Qr, Gs1Qr };

// What only a matrix symbol is asked: QR Code's error correction level and
// version, and whether a QR Code carries element strings as a GS1 Digital
// Link URI.
struct MatrixOptions
{
    char qrLevel = 'M';      // L, M, Q or H
    int qrVersion = 0;       // 1 to 40 fixes it; 0: the smallest that holds the data
    bool digitalLink = false; // qr: the text is element strings, the symbol their URI
    std::string dlDomain;    // the URI's domain; empty: GS1's resolver
};

// The request as the main window's controls hold it when a command runs.
struct BarcodeRequest
{
    QString text;
    Symbology symbology = Symbology::Code128;
    bool withCaption = true;
    int captionPosition = 0; // 0 "Bottom", 1 "Top"
    int captionStyle = 0;    // 0 "Regular", 1 "Bold", 2 "Italic", 3 "BoldItalic", 4 "Underline"
    MatrixOptions matrix = {}; // the command line's, for qr and gs1-qr
};

inline bool isUpc(Symbology s) { return s == Symbology::UpcA || s == Symbology::UpcE; }
inline bool isWindowSymbology(Symbology s) { return s <= Symbology::UpcE; }
// Two-dimensional: drawn as rows of dark modules and read as a picture.
inline bool isMatrix(Symbology s) { return s == Symbology::Qr || s == Symbology::Gs1Qr; }

} // namespace larkspan
