#pragma once
// The pieces the label layouts share: proportions from the standards, runs of
// modules and the linear layout. For LabelLayout.cpp and RetailLayout.cpp.
#include "LabelLayout.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace larkspan::layout {

// UPC-A and UPC-E bar height: 22.85 mm at the nominal module of 0.33 mm,
// scaled with the module (the GS1 standard, EAN/UPC symbol
// dimensions at magnification 100 %). EAN-13 and EAN-8 share it.
constexpr double kUpcBarHeightModules = 22.85 / 0.33;
// The guard bars (and UPC-A's first and last symbol characters) reach 5
// modules further down, between the printed digits (the GS1 standard:
// guard bar extension 5X).
constexpr double kUpcGuardExtension = 5.0;
// Code 128 and Code 39: bars at least 15 % of the symbol's width (quiet
// zones excluded) and at least 6.35 mm high (ISO/IEC 15417 and ISO/IEC
// 16388, symbol height recommendations).
constexpr double kLinearHeightShare = 0.15;
constexpr double kLinearMinimumHeightMm = 6.35;

// Text sizes, in modules per em. UPC digits: OCR-B's digits then fill about
// five of the seven modules each digit's bars span, the proportion of the
// GS1 examples, with room between them. Captions: a character's advance (0.6
// em in the monospaced and bold faces) stays under the 11 or more modules its
// symbol character takes, so a caption never overhangs its bars.
constexpr double kUpcDigitEm = 8.0;
constexpr double kCaptionEm = 10.0;
// Font proportions the layout reserves room for: capitals and digits rise
// about 0.72 em above the baseline in these faces, descenders reach 0.22 em
// below it.
constexpr double kCapHeight = 0.72;
constexpr double kDescent = 0.22;
// OCR-B's digits rise 0.773 em above the baseline: under bars they are
// placed by this, so a module of white stays between digits and bars.
constexpr double kOcrBDigitTop = 0.78;
// Between the bars and the digits under them: a module of white, and half a
// module more for a small picture's whole-pixel font and baseline.
constexpr double kDigitGap = 1.5;
// UPC-A's and UPC-E's outer digits, outside the guards, are set smaller.
constexpr double kUpcOuterDigitEm = 6.0;
// The advance of a character, in em: OCR-B and the captions' monospaced
// faces exactly; the window's proportional bold face at its widest capital.
constexpr double kOcrBAdvance = 0.723;
constexpr double kMonospacedAdvance = 0.6;
constexpr double kWindowFaceAdvance = 0.944;
// Human-readable text wider than its bars is set smaller, down to two
// thirds of its size, then on two lines.
constexpr double kSmallestTextShare = 2.0 / 3.0;
// Space between bars and text.
constexpr double kTextGap = 1.0;
// Where a UPC digit printed outside the guards is centred: so many modules
// away from the nearest bar, well inside the quiet zone.
constexpr double kOutsideDigitOffset = 4.5;
// The room such a digit takes from the bar outwards: its offset plus half
// an OCR-B advance (0.72 em).
constexpr double kOutsideDigitRoom = kOutsideDigitOffset + 0.5 * 0.72 * kUpcDigitEm;
// UPC-E's check digit sits closer, in its 7-module quiet zone.
constexpr double kUpcECheckDigitOffset = 3.5;
constexpr double kUpcECheckDigitRoom = kUpcECheckDigitOffset + 0.5 * 0.72 * kUpcDigitEm;

struct Run
{
    bool bar = false;
    double modules = 0;
};

// One LayoutBar per bar of runs, from x = left; heightOf(x from the first
// run, width) gives each bar's height from top.
void placeBars(const std::vector<Run>& runs, double left, double top, SymbolLayout& layout,
               const std::function<double(double, double)>& heightOf);
double totalModules(const std::vector<Run>& runs);
// The runs of Code 128 symbol values (start to stop).
std::vector<Run> code128ValueRuns(const std::vector<int>& values);
// Control characters shown as spaces.
QString printable(const QString& text);
double linearBarHeight(double symbolModules, const LayoutOptions& options);
// Bars, and text centred above or below them within their width: at size
// em (0: the captions'), smaller when it is wider, then on two lines split
// at breakAt(text) (the middle when null); std::invalid_argument when even
// that is wider than the bars.
SymbolLayout layOutLinear(const std::vector<Run>& runs, const std::pair<int, int>& quiet,
                          std::optional<LayoutText> caption, bool captionOnTop, const LayoutOptions& options,
                          double em = 0, const std::function<qsizetype(const QString&)>& breakAt = {});

// The retail and logistics family (RetailLayout.cpp); the text is accepted
// by labelTextProblem, else std::invalid_argument.
SymbolLayout layOutEan(const QString& text, bool ean13, const std::pair<int, int>& quiet,
                       const LayoutOptions& options);
SymbolLayout layOutItf14(const QString& text, const std::pair<int, int>& quiet, const LayoutOptions& options);
SymbolLayout layOutGs1128(const QString& text, const std::pair<int, int>& quiet, const LayoutOptions& options);
SymbolLayout layOutCode128Auto(const BarcodeRequest& request, const std::pair<int, int>& quiet,
                               const LayoutOptions& options);

// The matrix symbols (MatrixLayout.cpp): quiet modules on all four sides;
// the text is accepted by matrixTextProblem, else std::invalid_argument.
std::optional<QString> matrixTextProblem(const BarcodeRequest& request, gs1::Checking checking,
                                         QStringList* warnings);
SymbolLayout layOutMatrix(const BarcodeRequest& request, int quiet, const LayoutOptions& options);

} // namespace larkspan::layout
