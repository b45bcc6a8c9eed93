#pragma once

// Draws a SymbolLayout: into an image at whole pixels per module (bars as
// bytes, text stamped glyph by glyph from a per-thread cache), or with
// QPainter onto a PDF page. Fonts: OCR B for UPC digits, the window's faces
// for captions.

#include "LabelLayout.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <vector>

namespace larkspan {

// The font of text at pixelSize device units per em (>= 1). raster: hinted
// and not antialiased, as the window's pictures; otherwise unhinted, for
// outlines that scale.
QFont labelFont(const LayoutText& text, int pixelSize, bool raster);

// Paints layout's bars (black) and text onto painter's device (a PDF page),
// the layout's top left corner at origin and one module unitsPerModule (> 0)
// device units wide. wholeUnits rounds every bar edge to a whole device unit (for
// pixels and printer dots); the background is not painted.
void paintLayout(QPainter& painter, const SymbolLayout& layout, QPointF origin, double unitsPerModule,
                 bool wholeUnits);

// Turns painter degrees (0, 90, 180 or 270) clockwise about origin so that
// what is painted next into a box of size (device units, unturned) from
// origin lands turned in the box of the turned size from origin.
void turnPainter(QPainter& painter, QPointF origin, QSizeF size, int degrees);

// picture turned degrees clockwise (0, 90, 180 or 270): every pixel moved,
// none blended.
QImage turned(const QImage& picture, int degrees);

// Loads the faces label pictures use (OCR B, the captions' styles) once, on
// the calling thread: Qt's font database is filled lazily and not safely
// from several threads at once, so a batch calls this before it starts its
// drawing threads.
void prepareLabelFacesForThreads();

// The layout as a white picture with black bars, pixelsPerModule (>= 1) whole
// pixels a module: ceil(width x n) by ceil(height x n) pixels, 8-bit grey.
// For Code 39, lay out with wideForPixels(n) so the wide elements are
// whole pixels too. Text has the pixels QPainter would draw for it, at a
// fraction of the cost. An empty layout gives a null image.
QImage rasterizeLayout(const SymbolLayout& layout, int pixelsPerModule);

// The rows a scanner's line would cross in rasterizeLayout(layout, n)'s
// picture: at most 16 through the middle of the rows every bar covers (bars
// across the whole width, ITF-14's bearers, aside). A linear symbol is read
// along a line, and the reader gives the same answer for every row of the
// whole picture at twenty times the cost. For a matrix symbol: the symbol
// with its quiet zone, which a reader takes as a whole, without the text.
// Empty for a layout without bars.
QRect scanBandRows(const SymbolLayout& layout, int pixelsPerModule);

// A matrix symbol with its quiet zone, in modules: its bars' bounds (the
// finder patterns reach every edge) widened by matrixQuiet on each side.
// Empty for a layout without bars.
QRectF matrixArea(const SymbolLayout& layout);

// matrixArea(layout) alone drawn at pixelsPerModule (> 0, need not be whole)
// as a renderer at that resolution draws it: a pixel a module covers in part
// grey by the share it covers; at a whole number n, those pixels of
// rasterizeLayout(layout, n). 8-bit grey; null for a layout without bars.
QImage rasterizeMatrix(const SymbolLayout& layout, double pixelsPerModule);

// The line across the middle of those rows drawn alone at pixelsPerModule
// (> 0, need not be whole) as a renderer at that resolution draws the bars:
// a pixel a bar covers in part is grey by the share it covers, width bytes
// (0 black, 255 white). At a whole number n it is every row of
// scanBandRows(layout, n) in rasterizeLayout(layout, n); its cost grows with
// the width alone. Empty for a layout without bars.
std::vector<std::uint8_t> rasterizeScanLine(const SymbolLayout& layout, double pixelsPerModule);

} // namespace larkspan
