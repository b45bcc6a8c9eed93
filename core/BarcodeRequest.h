#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace larkspan {

// The window's four first; the retail and logistics family and the matrix
// symbols after them are drawn by the command line only, always at label
// grade.
enum class Symbology {
    Code128,
    Code39,
    UpcA,
    UpcE,
    Ean13,
    Ean8,
    Itf14,
    Gs1128,
    Code128Auto,
    Qr,
    Gs1Qr,
    DataMatrix,
    Gs1DataMatrix,
};

// Data Matrix's shapes: the smallest square (the default), rectangle, or
// either, that holds the data.
enum class MatrixShape : unsigned char { Square, Rectangle, Any };

// What only a matrix symbol is asked: QR Code's error correction level and
// version, whether a QR Code carries element strings as a GS1 Digital Link
// URI, and Data Matrix's shape or size.
struct MatrixOptions
{
    char qrLevel = 'M';      // L, M, Q or H
    int qrVersion = 0;       // 1 to 40 fixes it; 0: the smallest that holds the data
    bool digitalLink = false; // qr: the text is element strings, the symbol their URI
    std::string dlDomain;    // the URI's domain; empty: GS1's resolver
    MatrixShape dmShape = MatrixShape::Square;
    int dmRows = 0; // a fixed size, rows by columns; 0: the smallest of dmShape
    int dmColumns = 0;
};

// Their names on the command line and in label templates, in the enum's order.
inline constexpr std::array<std::string_view, 13> kSymbologyNames = {
    "code128", "code39",       "upca", "upce",   "ean13",      "ean8",          "itf14",
    "gs1-128", "code128-auto", "qr",   "gs1-qr", "datamatrix", "gs1-datamatrix"};
static_assert(static_cast<std::size_t>(Symbology::Gs1DataMatrix) + 1 == kSymbologyNames.size());

// The request as the main window's controls hold it when a command runs.
struct BarcodeRequest
{
    QString text;
    Symbology symbology = Symbology::Code128;
    bool withCaption = true;
    int captionPosition = 0; // 0 "Bottom", 1 "Top"
    int captionStyle = 0;    // 0 "Regular", 1 "Bold", 2 "Italic", 3 "BoldItalic", 4 "Underline"
    MatrixOptions matrix = {}; // the command line's, for the matrix symbols
};

inline bool isUpc(Symbology s) { return s == Symbology::UpcA || s == Symbology::UpcE; }
inline bool isWindowSymbology(Symbology s) { return s <= Symbology::UpcE; }
// Two-dimensional: drawn as rows of dark modules and read as a picture.
inline bool isMatrix(Symbology s) { return s >= Symbology::Qr; }
inline bool isQrCode(Symbology s) { return s == Symbology::Qr || s == Symbology::Gs1Qr; }
// GS1 element strings with FNC1 first, read with ]Q3 or ]d2.
inline bool isGs1Matrix(Symbology s) { return s == Symbology::Gs1Qr || s == Symbology::Gs1DataMatrix; }

} // namespace larkspan
