#pragma once

// Label templates: a label's size and the barcodes, texts, lines and boxes
// on it, written by hand in TOML (docs/TEMPLATES.md) and read here. Data
// comes later, record by record (TemplateLayout.h): texts and barcode data
// keep their {column} placeholders.

#include "core/BarcodeRequest.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace larkspan {

// The newest template version this program reads.
inline constexpr int kTemplateVersion = 1;

// Where an element was written (from 1), for messages about it.
struct TemplatePlace
{
    int line = 0;
    int column = 0;
};

enum class TextAlign { Left, Centre, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// Boxes are in mm from the label's top-left corner, as they lie on the
// label: a turned element is turned inside its box.
struct TemplateBarcode
{
    Symbology symbology = Symbology::Code128;
    // symbology = ["upca", "ean13"]: the first of these whose rules the data
    // meets (symbology is the first); empty for one symbology.
    std::vector<Symbology> alternatives;
    std::string data; // UTF-8, placeholders unfilled
    QRectF box;
    std::optional<double> moduleMm; // nullopt: "fit"
    std::optional<double> heightMm; // bars; nullopt: the symbology's, shortened to fit
    bool humanReadable = true;
    int degrees = 0; // clockwise
    TemplatePlace place;
};

struct TemplateText
{
    std::string text; // UTF-8, placeholders unfilled; '\n' starts a line
    QString family;   // as the font database names it
    double points = 10;
    double minPoints = 6;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    QRectF box;
    int degrees = 0;
    TemplatePlace place;
};

// A straight stroke centred on the segment, with flat ends.
struct TemplateLine
{
    QPointF from;
    QPointF to;
    double widthMm = 0.5;
    TemplatePlace place;
};

// A rectangle's outline, drawn inside its box.
struct TemplateBox
{
    QRectF box;
    double widthMm = 0.5;
    TemplatePlace place;
};

struct LabelTemplate
{
    std::string description;
    QSizeF sizeMm;
    std::vector<TemplateBarcode> barcodes;
    std::vector<TemplateText> texts;
    std::vector<TemplateLine> lines;
    std::vector<TemplateBox> boxes;
};

// Reads a template from bytes (UTF-8). On error, one line naming where:
// "FILE:LINE:COLUMN: what", FILE being fileName.
std::variant<LabelTemplate, std::string> parseTemplate(std::string_view bytes, std::string_view fileName);

// The installed family a template's font names, as the font database spells
// it: any case, '-' for a space ("OCR-B"), Arial and Courier New by their
// Liberation faces; nullopt when none is installed. Needs a QGuiApplication.
std::optional<QString> installedFontFamily(const QString& asked);

} // namespace larkspan
