#pragma once

// One label laid out from a template and one data record: the placeholders
// filled, each barcode at whole printer dots a module in its box, each text
// at the largest size that fits its box, and what cannot be refused in one
// line. Then painted, onto a PDF page or a picture.

#include "LabelPages.h"
#include "Template.h"

#include "core/DataTable.h"
#include "symbology/Gs1.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>

#include <variant>
#include <vector>

namespace larkspan {

struct LaidOutBarcode
{
    PlacedSymbol symbol; // turned by symbol.degrees
    // The turned symbol with its quiet zones and text, in whole dots from
    // the label's top-left corner.
    QRect dots;
    Symbology symbology = Symbology::Code128; // of its alternatives, the one drawn
    QString text; // the data filled in: what a reader should read
    std::size_t element = 0; // its [[barcode]]'s place in the template, from 0
};

struct LaidOutText
{
    QStringList lines;
    QFont font;        // family, bold and italic; sized when painted
    double points = 0; // the size it fits at
    QRectF box;        // mm on the label
    int degrees = 0;
    // Each line's pen (the left end of its baseline) in mm from the top-left
    // corner of the box turned back upright.
    std::vector<QPointF> pens;
    QRectF extent; // the lines' ascent to descent, mm on the label
};

struct LaidOutLabel
{
    QSizeF sizeMm;
    int dpi = 300;
    std::vector<LaidOutBarcode> barcodes;
    std::vector<LaidOutText> texts;
    std::vector<TemplateLine> lines;
    std::vector<TemplateBox> boxes;
    QStringList warnings; // a GS1 AI's missing partner, with Checking::Full
};

// Lays out record (from 0) of data on a label of the template at dpi, or
// says why it cannot, starting "row N: " (N = record + 1): a placeholder
// that cannot be filled, data its symbology refuses, GS1 rules broken across
// the label's barcodes, a barcode or text too large for its box, a text,
// line or box over a barcode or its quiet zone. A barcode whose data is
// only optional parts ({?...}), all left out, is left out itself. Qt fills its font database
// lazily and not safely from several threads at once: lay out one label on
// one thread before others start.
std::variant<LaidOutLabel, QString> layOutLabel(const LabelTemplate& model, const DataTable& data,
                                                std::size_t record, int dpi,
                                                gs1::Checking checking = gs1::Checking::Full);

// Paints label with its top-left corner at origin, painter's device units
// being the label's dots (a PDF page or a picture at label.dpi): bars on
// whole units as paintLayout puts them, texts, lines and boxes in black. The
// background is not painted.
void paintLabel(QPainter& painter, const LaidOutLabel& label, QPointF origin);

// label as a white 8-bit grey picture at its dpi (its size in mm rounded to
// whole dots).
QImage renderLabel(const LaidOutLabel& label);

} // namespace larkspan
