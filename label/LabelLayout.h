#pragma once

// The label-grade form of a symbol, in modules: its bars, its quiet zones and
// its human-readable text, as the symbology's standard lays them out. Pure
// geometry from the encoders' module runs: no pixels and no fonts; the
// raster, SVG and PDF writers draw from it.

#include "core/BarcodeRequest.h"
#include "symbology/Gs1.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace larkspan {

// The face a text is set in.
enum class TextFace {
    OcrB,    // UPC digits: OCR-B
    Window,  // the window's face (Arial, bold): Code 39
    Caption, // the Code 128 caption's face (Courier New) in the caption style
};

// A dark rectangle, in modules from the layout's top left corner.
struct LayoutBar
{
    double x = 0;
    double width = 0;
    double top = 0;
    double height = 0;
};

// One line of text centred on centreX, its baseline at baseline; size is the
// font's em in modules. style carries the caption style bits (1 bold, 2
// italic, 4 underline) for TextFace::Caption, else 0.
struct LayoutText
{
    QString text;
    TextFace face = TextFace::Window;
    int style = 0;
    double centreX = 0;
    double baseline = 0;
    double size = 0;
};

// The whole symbol: width and height in modules, quiet zones included, so the
// layout is also the picture's or page's extent. A matrix symbol is one bar
// for each run of dark modules in a row, its quiet zone matrixQuiet modules
// on all four sides (the bars' bounds widened by it: see matrixArea); its
// text may be wider, with more white left and right.
struct SymbolLayout
{
    double width = 0;
    double height = 0;
    double quietLeft = 0;  // modules before the first bar
    double quietRight = 0; // modules after the last bar
    bool matrix = false;   // two-dimensional: read as a picture, not along a line
    double matrixQuiet = 0; // a matrix symbol's quiet zone, modules on each side
    std::vector<LayoutBar> bars;
    std::vector<LayoutText> texts;
};

struct LayoutOptions
{
    double moduleMm = 0.33;       // the module (X) in mm, > 0: turns the standards' millimetres into modules
    std::optional<int> quietZone; // modules on each side (>= 0); nullopt: the standard's
    std::optional<double> heightMm; // bar height in mm (> 0); nullopt: the standard's proportion
    double wideModules = 2.5;       // the wide element of Code 39 and ITF-14 in modules, 2.0 to 3.0
    bool humanReadable = true;      // false: the bars alone, without the text or its room
};

// The wide element, in modules, of Code 39 or ITF-14 drawn at
// pixelsPerModule (>= 1) whole pixels: 2.5 narrow rounded up to whole pixels
// (3 pixels at 1, 5 at 2, 10 at 4), so every element stays a whole number of
// pixels.
double wideForPixels(int pixelsPerModule);

// The standard quiet zones in modules, left and right: Code 128 and Code 39
// 10 each, UPC-A 9 each, UPC-E 9 and 7; QR Code 4 and Data Matrix 1 (on all
// four sides).
std::pair<int, int> standardQuietZones(Symbology symbology);

// Why text cannot be drawn in one of the retail and logistics family
// (EAN-13, EAN-8, ITF-14, GS1-128, code128-auto) or the matrix symbols
// (at their default options), in one line: "character 5
// is not a digit", "AI 17: 261331 is not a date", "the check digit should be
// 7, not 3". nullopt when it can, and for the window's four symbologies,
// whose texts the window's own command checks.
// GS1 texts are checked as checking says; their warnings (a missing req=
// partner) are appended to warnings when it is given.
std::optional<QString> labelTextProblem(Symbology symbology, const QString& text,
                                        gs1::Checking checking = gs1::Checking::Full,
                                        QStringList* warnings = nullptr);
// The same for a whole request: a matrix symbol's text also by its options
// (QR Code's level and version, the Digital Link's domain, Data Matrix's
// shape and size): "the data needs version 12 at level H; at most version
// 10 was allowed".
std::optional<QString> labelTextProblem(const BarcodeRequest& request,
                                        gs1::Checking checking = gs1::Checking::Full,
                                        QStringList* warnings = nullptr);

// Lays out request.text in request.symbology. The text must be one the
// window draws without a message (for UPC: 12 or 6 digits; Code 39: its
// characters in either case; Code 128: characters Code128AcceptsChar takes),
// or for the retail family one labelTextProblem accepts; anything else throws
// std::invalid_argument. An empty text gives an empty
// layout (no bars).
SymbolLayout layOutSymbol(const BarcodeRequest& request, const LayoutOptions& options);

} // namespace larkspan
