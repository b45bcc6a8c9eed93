// A template's label as an SVG document, in millimetres: what paintLabel
// paints, each barcode as its own SVG (VectorOutput) nested in place.
#include "LabelMaking.h"

#include "label/TemplateText.h"
#include "label/VectorOutput.h"

#include <QRegularExpression>

#include <cmath>

namespace larkspan::jobs::detail {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerPoint = kMmPerInch / 72;

// Rounds to four decimals, then drops trailing zeros and a bare point: 12.5 gives "12.5000", then
// "12.5"; 3 gives "3.0000", then "3".
QString mm(double value)
{
    // A ten-thousandth of a mm, trailing zeros dropped.
    return QString::number(std::round(value * 10000) / 10000, 'f', 4)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString escaped(const QString& text)
{
    // Escapes the characters that would break markup, so font families and text lines can sit in
    // attributes and elements.
    return text.toHtmlEscaped();
}

// Upright frame coordinates into the label's, as turnPainter turns.
QString turn(QPointF corner, QSizeF frame, int degrees)
{
    // SVG's positive rotation is clockwise with y down. The translation puts the origin where the
    // upright frame's top-left corner lands after turning: at 90 the frame is frame.height wide,
    // so that corner is at corner.x + frame.height. Any other value is treated as upright.
    switch (degrees) {
    case 90:
        return QStringLiteral("translate(%1 %2) rotate(90)").arg(mm(corner.x() + frame.height()), mm(corner.y()));
    case 180:
        return QStringLiteral("translate(%1 %2) rotate(180)")
            .arg(mm(corner.x() + frame.width()), mm(corner.y() + frame.height()));
    case 270:
        return QStringLiteral("translate(%1 %2) rotate(270)").arg(mm(corner.x()), mm(corner.y() + frame.width()));
    default:
        return QStringLiteral("translate(%1 %2)").arg(mm(corner.x()), mm(corner.y()));
    }
}

void addText(QString& svg, const LaidOutText& text)
{
    // A text with no lines adds nothing, not even an empty group.
    if (text.lines.isEmpty())
        return;
    const QFont& font = text.font;
    svg += QStringLiteral("<g transform=\"%1\" font-family=\"%2\" font-size=\"%3\"%4%5>\n")
               .arg(turn(text.box.topLeft(), layout::uprightFrame(text.box, text.degrees), text.degrees),
                    escaped(font.family()), mm(text.points * kMmPerPoint),
                    font.bold() ? QStringLiteral(" font-weight=\"bold\"") : QString(),
                    font.italic() ? QStringLiteral(" font-style=\"italic\"") : QString());
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        // The pens are the lines' pen positions in the upright frame, one for each line in order,
        // so the group's transform turns them all at once.
        const QPointF pen = text.pens[static_cast<std::size_t>(i)];
        // Preserving white space keeps runs of spaces that SVG would otherwise collapse.
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" xml:space=\"preserve\">%3</text>\n")
                   .arg(mm(pen.x()), mm(pen.y()), escaped(text.lines[i]));
    }
    svg += QStringLiteral("</g>\n");
}

// The barcode's own SVG, its outer element placed at its dots on the label
// and sized in the label's millimetres.
void addBarcode(QString& svg, const LaidOutBarcode& barcode, int dpi)
{
    // One printer dot in mm: at 300 dpi it is 0.0847 mm, so a symbol of 3 dots a module is drawn
    // at 0.254 mm a module.
    const double dotMm = kMmPerInch / dpi;
    const std::vector<std::uint8_t> own =
        encodeSvg(barcode.symbol.layout, barcode.symbol.dotsPerModule * dotMm, barcode.symbol.degrees);
    QString inner = QString::fromUtf8(reinterpret_cast<const char*>(own.data()), static_cast<qsizetype>(own.size()));
    // A nested svg element may not carry an XML declaration, so it is stripped.
    inner.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>\\s*")));
    static const QRegularExpression size(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    // The nested SVG's mm sizes become unitless numbers, which the outer viewBox reads as mm. x
    // and y place it at the barcode's dots turned into mm.
    inner.replace(size, QStringLiteral("x=\"%1\" y=\"%2\" width=\"\\1\" height=\"\\2\"")
                            .arg(mm(barcode.dots.x() * dotMm), mm(barcode.dots.y() * dotMm)));
    svg += inner;
    if (!svg.endsWith(QLatin1Char('\n')))
        svg += QLatin1Char('\n');
}

} // namespace

std::vector<std::uint8_t> labelSvg(const LaidOutLabel& label)
{
    // The same numbers serve as the mm size and the viewBox, so one user unit is one mm
    // throughout.
    const QString w = mm(label.sizeMm.width());
    const QString h = mm(label.sizeMm.height());
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1mm\" "
                                 "height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n"
                                 "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n")
                      .arg(w, h);
    for (const TemplateLine& line : label.lines)
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"#000000\" stroke-width=\"%5\"/>\n")
                   .arg(mm(line.from.x()), mm(line.from.y()), mm(line.to.x()), mm(line.to.y()), mm(line.widthMm));
    // A stroke is centred on its path. Insetting by half the width and shrinking by the whole
    // width keeps the outer edge on the box: a 20 x 10 box with a 1 mm stroke becomes a 19 x 9
    // rectangle at (0.5, 0.5).
    for (const TemplateBox& box : label.boxes) {
        // The stroke inside the rectangle, as paintLabel fills it.
        const double half = box.widthMm / 2;
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"#000000\" "
                              "stroke-width=\"%5\"/>\n")
                   .arg(mm(box.box.x() + half), mm(box.box.y() + half), mm(box.box.width() - box.widthMm),
                        mm(box.box.height() - box.widthMm), mm(box.widthMm));
    }
    // The group gives every text its black fill.
    svg += QStringLiteral("<g fill=\"#000000\">\n");
    for (const LaidOutText& text : label.texts)
        addText(svg, text);
    svg += QStringLiteral("</g>\n");
    // Barcodes come last, so they are drawn over lines, boxes and text.
    for (const LaidOutBarcode& barcode : label.barcodes)
        addBarcode(svg, barcode, label.dpi);
    svg += QStringLiteral("</svg>\n");
    const QByteArray bytes = svg.toUtf8();
    return {bytes.begin(), bytes.end()};
}

} // namespace larkspan::jobs::detail
