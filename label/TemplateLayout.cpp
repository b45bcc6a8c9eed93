/*
 * Turns a label template and one record of a data table into a label laid out at a given dpi, and
 * then draws it. layOutLabel fills each barcode's placeholders, picks its symbology, checks its
 * data, and fits it at whole dots a module, centred in its box. It gathers the GS1 element strings
 * of all barcodes for a check across the label, then fits the texts. Last, it refuses the label
 * when any barcode's room is crossed by another barcode, a text, a line or a box. Every refusal is
 * one message beginning "row N: ". paintLabel and renderLabel read only the finished LaidOutLabel,
 * so layout must come first.
 */
#include "TemplateLayout.h"

#include "LabelPainter.h"
#include "ModuleSizes.h"
#include "TemplateText.h"

#include "core/TextLimits.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace larkspan {

namespace {

constexpr double kMmPerInch = 25.4;
// A hair past a whole dot still counts as that dot (as LabelPages does).
constexpr double kDotTolerance = 1e-6;
// Elements that only touch do not overlap.
constexpr double kTouch = 1e-6;
// The data shown in a barcode's name is cut to this many characters.
constexpr qsizetype kShownData = 40;

// Millimetres to dots, not rounded: at 203 dpi, 10 mm gives 79.92 dots.
double dotsOf(double mm, int dpi)
{
    return mm * dpi / kMmPerInch;
}

// Rounds up to whole dots. The tolerance stops a product a hair over a whole number, from
// floating-point error, from costing one more dot. For example, 47.6 modules at 2 dots a module
// gives 95.2, which becomes 96.
int extentDots(double modules, int dotsPerModule)
{
    return static_cast<int>(std::ceil(modules * dotsPerModule - kDotTolerance));
}

QString oneDecimalUp(double mm)
{
    // Rounds up to a tenth so a needed size is never understated: 12.31 becomes 12.4. The
    // tolerance keeps 12.3, whose times ten can land just above 123, at 12.3.
    return QString::number(std::ceil(mm * 10 - 1e-6) / 10, 'f', 1);
}

// "barcode 2 (gs1-128, (00){sscc})"
QString barcodeName(const TemplateBarcode& barcode, std::size_t index)
{
    QString data = QString::fromStdString(barcode.data);
    // Long data keeps 39 characters plus an ellipsis, so the shown part is exactly kShownData
    // characters.
    if (data.size() > kShownData)
        data = data.left(kShownData - 1) + QChar(0x2026);
    return QStringLiteral("barcode %1 (%2, %3)")
        .arg(index + 1)
        .arg(QLatin1String(kSymbologyNames[static_cast<std::size_t>(barcode.symbology)]), data);
}

// The window's symbologies by their characters and lengths (UPC-A by its
// check digit too, as the other GS1 numbers); the others by their own rules.
// GS1-128's partners are checked across the label, not here.
std::optional<QString> dataProblem(Symbology symbology, QString& text, gs1::Checking checking)
{
    // Besides checking, the UPC-A case may rewrite text, so callers must pass a copy they are
    // ready to keep or drop.
    switch (symbology) {
    case Symbology::Code128:
    case Symbology::Code39:
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Positions in messages count from 1.
            if (!symbologyAcceptsChar(symbology, text[i]))
                return QStringLiteral("character %1 cannot be drawn in %2")
                    .arg(i + 1)
                    .arg(QLatin1String(moduleSizes(symbology).name));
        }
        return std::nullopt;
    case Symbology::UpcA: {
        // completeNumber either refuses with a message or returns the full 12 digits, which then
        // replace the text.
        const gs1::Digits digits = gs1::completeNumber(text.toStdString(), 12, "UPC-A");
        if (!digits.message.empty())
            return QString::fromStdString(digits.message);
        text = QString::fromStdString(digits.digits);
        return std::nullopt;
    }
    case Symbology::UpcE:
        for (qsizetype i = 0; i < text.size(); ++i) {
            // The 0x7f test refuses Unicode digits that isDigit would accept, so only ASCII 0-9
            // pass.
            if (!text[i].isDigit() || text[i].unicode() > 0x7f)
                return QStringLiteral("character %1 is not a digit").arg(i + 1);
        }
        if (text.size() != 6)
            return QStringLiteral("UPC-E takes 6 digits, not %1").arg(text.size());
        return std::nullopt;
    default:
        break;
    }
    // Strict is passed down as Full. The strict checking of GS1 associations runs once over all
    // the label's barcodes in layOutBarcodes.
    return labelTextProblem(symbology, text,
                            checking == gs1::Checking::Strict ? gs1::Checking::Full : checking);
}

// What the barcode takes at its smallest: the least module, the shortest
// bars its symbology allows (or its height), turned as it is.
QSizeF smallestMm(const BarcodeRequest& request, const TemplateBarcode& barcode, int least, int dpi)
{
    // Lays the symbol out at the given number of dots a module. With no set height and a positive
    // minimum bar height on a non-matrix symbology, it uses that minimum. The result is the least
    // room the barcode can take, and it is used only to word fitBarcode's refusal.
    LayoutOptions options;
    options.moduleMm = least * kMmPerInch / dpi;
    options.wideModules = wideForPixels(least);
    options.humanReadable = barcode.humanReadable;
    options.heightMm = barcode.heightMm;
    if (const double shortest = moduleSizes(barcode.symbology).minimumBarHeightMm;
        !options.heightMm && shortest > 0 && !isMatrix(barcode.symbology))
        options.heightMm = shortest;
    const SymbolLayout layout = layOutSymbol(request, options);
    const QSizeF size(extentDots(layout.width, least) * kMmPerInch / dpi,
                      extentDots(layout.height, least) * kMmPerInch / dpi);
    return barcode.degrees == 90 || barcode.degrees == 270 ? size.transposed() : size;
}

// The barcode at whole dots a module, centred on whole dots in its box.
std::variant<LaidOutBarcode, QString> fitBarcode(const TemplateBarcode& barcode, const QString& text,
                                                 const QString& name, int dpi)
{
    BarcodeRequest request;
    request.text = text;
    request.symbology = barcode.symbology;
    // A matrix symbol's text is its caption: drawn only when asked for.
    request.withCaption = barcode.humanReadable;
    // With moduleMm set, the minimum and maximum dots a module are the same, so fitOnLabel can
    // only try that size. Without it, fitOnLabel chooses within the symbology's range at this dpi.
    const ModuleRange range = moduleRange(barcode.symbology, false);
    LabelSymbolOptions options;
    options.minDotsPerModule =
        barcode.moduleMm ? moduleDots(*barcode.moduleMm, dpi, range) : minimumDots(dpi, range);
    options.maxDotsPerModule = barcode.moduleMm ? options.minDotsPerModule : maximumDots(dpi, range);
    // A matrix symbol has no bars to make shorter: its modules are square.
    options.minimumBarHeightMm = isMatrix(barcode.symbology) ? 0 : moduleSizes(barcode.symbology).minimumBarHeightMm;
    options.degrees = barcode.degrees;
    options.heightMm = barcode.heightMm;
    options.humanReadable = barcode.humanReadable;
    // The box's whole dots, inside it.
    const int left = static_cast<int>(std::ceil(dotsOf(barcode.box.left(), dpi) - kDotTolerance));
    const int top = static_cast<int>(std::ceil(dotsOf(barcode.box.top(), dpi) - kDotTolerance));
    const int right = static_cast<int>(std::floor(dotsOf(barcode.box.right(), dpi) + kDotTolerance));
    const int bottom = static_cast<int>(std::floor(dotsOf(barcode.box.bottom(), dpi) + kDotTolerance));
    // A box that rounds to no whole dots skips fitting and gets the size message.
    if (right > left && bottom > top) {
        const LabelGrid box =
            labelRoll((right - left) * kMmPerInch / dpi, (bottom - top) * kMmPerInch / dpi, dpi);
        auto fitted = fitOnLabel(request, box, options);
        if (PlacedSymbol* symbol = std::get_if<PlacedSymbol>(&fitted)) {
            const int n = symbol->dotsPerModule;
            // fitOnLabel reports the upright layout, so the size is swapped for a quarter turn to
            // match the box.
            QSize size(extentDots(symbol->layout.width, n), extentDots(symbol->layout.height, n));
            if (symbol->degrees == 90 || symbol->degrees == 270)
                size.transpose();
            // Integer halving puts any odd leftover dot on the right or bottom. A 319-dot box
            // holding a 300-dot symbol starts it 9 dots in, leaving 10 dots after it.
            const QPoint at(left + (right - left - size.width()) / 2,
                            top + (bottom - top - size.height()) / 2);
            return LaidOutBarcode{std::move(*symbol), QRect(at, size), barcode.symbology, text};
        }
    }
    // Reached when nothing fits. The needed size is taken at the least dots a module tried, which
    // is the fixed size when moduleMm is set.
    const QSizeF needs = smallestMm(request, barcode, options.minDotsPerModule, dpi);
    return QStringLiteral("%1 needs %2 x %3 mm; its box is %4 x %5 mm")
        .arg(name, oneDecimalUp(needs.width()), oneDecimalUp(needs.height()),
             QString::number(barcode.box.width()), QString::number(barcode.box.height()));
}

QRectF rectMm(const QRect& dots, int dpi)
{
    const double mm = kMmPerInch / dpi;
    return QRectF(dots.x() * mm, dots.y() * mm, dots.width() * mm, dots.height() * mm);
}

bool overlaps(const QRectF& a, const QRectF& b)
{
    // Rectangles that only share an edge meet in a zero-width strip, so they do not overlap.
    const QRectF both = a.intersected(b);
    return both.width() > kTouch && both.height() > kTouch;
}

// The stroke of a line or each side of a box, as outlines on the label (mm).
std::vector<QPolygonF> strokesOf(const TemplateLine& line)
{
    // across is perpendicular to the segment and half the width long. From (0,0) to (10,0) at 0.5
    // mm it is (0,0.25), so the outline runs from y=-0.25 to y=0.25.
    const QPointF along = line.to - line.from;
    const QPointF across =
        QPointF(-along.y(), along.x()) * (line.widthMm / 2 / std::hypot(along.x(), along.y()));
    return {QPolygonF({line.from + across, line.to + across, line.to - across, line.from - across})};
}
std::vector<QPolygonF> strokesOf(const TemplateBox& box)
{
    const QRectF& r = box.box;
    const double w = box.widthMm;
    // The four strips lie inside the box and each is w wide. Corners are covered twice, which does
    // not matter for an intersection test.
    return {QPolygonF(QRectF(r.left(), r.top(), r.width(), w)),
            QPolygonF(QRectF(r.left(), r.bottom() - w, r.width(), w)),
            QPolygonF(QRectF(r.left(), r.top(), w, r.height())),
            QPolygonF(QRectF(r.right() - w, r.top(), w, r.height()))};
}

// The first element over a barcode's room (its quiet zones and text
// included), or nothing.
std::optional<QString> overBarcode(const LabelTemplate& model, const LaidOutLabel& label)
{
    // Rooms are the barcodes' whole-dot rectangles turned back into mm, which take in the quiet
    // zones and text.
    std::vector<QRectF> rooms;
    for (const LaidOutBarcode& barcode : label.barcodes)
        rooms.push_back(rectMm(barcode.dots, label.dpi));
    const auto over = [&](const QString& what, std::size_t b) {
        return QStringLiteral("%1 lies over barcode %2 or its quiet zone").arg(what).arg(label.barcodes[b].element + 1);
    };
    // Each barcode is checked against the earlier barcodes, then the texts, lines and boxes. The
    // first hit is returned.
    for (std::size_t b = 0; b < rooms.size(); ++b) {
        for (std::size_t other = 0; other < b; ++other) {
            if (overlaps(rooms[b], rooms[other]))
                return over(QStringLiteral("barcode %1").arg(label.barcodes[b].element + 1),
                            label.barcodes[other].element);
        }
        for (std::size_t t = 0; t < label.texts.size(); ++t) {
            // A text with no lines draws nothing, so it cannot cover a barcode.
            if (!label.texts[t].lines.isEmpty() && overlaps(label.texts[t].extent, rooms[b]))
                return over(QStringLiteral("text %1").arg(t + 1), b);
        }
        // Shrinking the room by kTouch keeps a stroke that only touches the room's edge from
        // counting, as overlaps does for rectangles.
        const QPolygonF room(rooms[b].adjusted(kTouch, kTouch, -kTouch, -kTouch));
        const auto crosses = [&](const std::vector<QPolygonF>& strokes) {
            return std::any_of(strokes.begin(), strokes.end(),
                               [&](const QPolygonF& s) { return s.intersects(room); });
        };
        for (std::size_t l = 0; l < model.lines.size(); ++l) {
            if (crosses(strokesOf(model.lines[l])))
                return over(QStringLiteral("line %1").arg(l + 1), b);
        }
        for (std::size_t x = 0; x < model.boxes.size(); ++x) {
            if (crosses(strokesOf(model.boxes[x])))
                return over(QStringLiteral("box %1").arg(x + 1), b);
        }
    }
    return std::nullopt;
}

// The pattern filled from the record, or why not: "NAME: no column ...".
struct FilledText
{
    QString text;
    QString problem;
};
FilledText filled(const std::string& pattern, const DataTable& data, std::size_t record, const QString& name)
{
    // A failure carries the element's name so the message says which element named a missing
    // column.
    const Filled out = fillPlaceholders(pattern, data, record);
    if (!out.problem.empty())
        return {{}, name + QStringLiteral(": ") + QString::fromStdString(out.problem)};
    return {QString::fromStdString(out.text), {}};
}

// The symbology of barcode's alternatives that takes value (filled in to
// its form, UPC-A's check digit added), or the first one's problem.
std::variant<Symbology, QString> symbologyFor(const TemplateBarcode& barcode, QString& value,
                                              gs1::Checking checking)
{
    // With no alternatives, only the one symbology is checked. value may still be rewritten, as
    // with UPC-A's check digit.
    if (barcode.alternatives.empty()) {
        if (std::optional<QString> problem = dataProblem(barcode.symbology, value, checking))
            return *problem;
        return barcode.symbology;
    }
    QStringList problems;
    for (const Symbology symbology : barcode.alternatives) {
        // Each alternative works on its own copy, so a failed or rewritten try never changes what
        // the next one sees. Only the winner's form is kept.
        QString tried = value;
        std::optional<QString> problem = dataProblem(symbology, tried, checking);
        if (!problem) {
            value = tried;
            return symbology;
        }
        problems.append(QStringLiteral("as %1, %2")
                            .arg(QLatin1String(kSymbologyNames[static_cast<std::size_t>(symbology)]), *problem));
    }
    // When none accepts the value, every alternative's problem is given, such as "as upca, ...; as
    // ean13, ...".
    return problems.join(QStringLiteral("; "));
}

bool carriesElementStrings(Symbology symbology)
{
    return symbology == Symbology::Gs1128 || isGs1Matrix(symbology);
}

// The barcodes, each checked and fitted, and the GS1 rules over all the GS1
// symbols of the label (GS1-128, GS1 QR Code, GS1 DataMatrix) together.
std::optional<QString> layOutBarcodes(const LabelTemplate& model, const DataTable& data, std::size_t record,
                                      gs1::Checking checking, LaidOutLabel& label)
{
    std::vector<gs1::Element> elements;
    for (std::size_t i = 0; i < model.barcodes.size(); ++i) {
        // A copy, so the chosen symbology can be set and the alternatives cleared without touching
        // the template.
        TemplateBarcode barcode = model.barcodes[i];
        const QString name = barcodeName(barcode, i);
        FilledText text = filled(barcode.data, data, record, name);
        if (!text.problem.isEmpty())
            return text.problem;
        QString& value = text.text;
        // A pattern with "{?" that filled to nothing is left off the label. label.barcodes can
        // then hold fewer entries than the template, which is why each keeps its element index.
        if (value.isEmpty() && barcode.data.find("{?") != std::string::npos)
            continue; // nothing but optional parts, all left out
        if (value.isEmpty())
            return name + QStringLiteral(" has no data");
        auto chosen = symbologyFor(barcode, value, checking);
        if (const QString* problem = std::get_if<QString>(&chosen))
            return name + QStringLiteral(": ") + *problem;
        barcode.symbology = std::get<Symbology>(chosen);
        barcode.alternatives.clear();
        // Element strings are parsed for syntax only and gathered across barcodes. Their rules are
        // judged together once the loop ends.
        if (carriesElementStrings(barcode.symbology)) {
            const auto parsed = gs1::parseElementStrings(value.toStdString(), gs1::Checking::SyntaxOnly);
            elements.insert(elements.end(), parsed.elements.begin(), parsed.elements.end());
        }
        // The name is made again after the choice, so a size message names the symbology actually
        // used.
        auto fitted = fitBarcode(barcode, value, barcodeName(barcode, i), label.dpi);
        if (fitted.index() == 1)
            return std::get<QString>(fitted);
        label.barcodes.push_back(std::move(std::get<LaidOutBarcode>(fitted)));
        label.barcodes.back().element = i;
    }
    // SyntaxOnly skips the check across the label. Strict also asks checkAssociations for its
    // strict rules. A refusal stops the label, while warnings ride along on it.
    if (checking != gs1::Checking::SyntaxOnly) {
        const gs1::Associations together =
            gs1::checkAssociations(elements, checking == gs1::Checking::Strict);
        if (!together.refusal.empty())
            return QStringLiteral("the barcodes together: ") + QString::fromStdString(together.refusal);
        for (const std::string& warning : together.warnings)
            label.warnings.append(QString::fromStdString(warning));
    }
    return std::nullopt;
}

} // namespace

std::variant<LaidOutLabel, QString> layOutLabel(const LabelTemplate& model, const DataTable& data,
                                                std::size_t record, int dpi, gs1::Checking checking)
{
    // Records are counted from 1 in messages.
    const QString row = QStringLiteral("row %1: ").arg(record + 1);
    LaidOutLabel label;
    label.sizeMm = model.sizeMm;
    label.dpi = dpi;
    // Lines and boxes take no data, so they pass through unchanged.
    label.lines = model.lines;
    label.boxes = model.boxes;
    // Only the barcode work is wrapped: an exception from encoding becomes a message for this row
    // instead of escaping.
    try {
        if (std::optional<QString> problem = layOutBarcodes(model, data, record, checking, label))
            return row + *problem;
    } catch (const std::exception& error) {
        // A text the checks above let through and the encoder still refuses.
        return row + QString::fromUtf8(error.what());
    }
    for (std::size_t i = 0; i < model.texts.size(); ++i) {
        const QString name = QStringLiteral("text %1").arg(i + 1);
        const FilledText text = filled(model.texts[i].text, data, record, name);
        if (!text.problem.isEmpty())
            return row + text.problem;
        // Texts are filled and fitted in template order. label.texts keeps the template's
        // numbering that overBarcode's messages use.
        auto fitted = layout::fitText(model.texts[i], text.text, name);
        if (fitted.index() == 1)
            return row + std::get<QString>(fitted);
        label.texts.push_back(std::move(std::get<LaidOutText>(fitted)));
    }
    // The overlap check must come last, because it needs every barcode and text in place.
    if (std::optional<QString> problem = overBarcode(model, label))
        return row + *problem;
    return label;
}

void paintLabel(QPainter& painter, const LaidOutLabel& label, QPointF origin)
{
    const double dotsPerMm = label.dpi / kMmPerInch;
    // Maps a point in mm on the label to device units from origin.
    const auto at = [&](QPointF mm) { return origin + mm * dotsPerMm; };
    // Scaled first, then moved.
    const QTransform toDots =
        QTransform::fromScale(dotsPerMm, dotsPerMm) * QTransform::fromTranslate(origin.x(), origin.y());
    for (const TemplateLine& line : label.lines) {
        QPainterPath path;
        // The line's stroke outline, scaled and moved into dots, is filled rather than stroked, so
        // its width is exactly widthMm.
        path.addPolygon(toDots.map(strokesOf(line).front()));
        painter.fillPath(path, Qt::black);
    }
    for (const TemplateBox& box : label.boxes) {
        const QRectF outer(at(box.box.topLeft()), box.box.size() * dotsPerMm);
        const double w = box.widthMm * dotsPerMm;
        QPainterPath path;
        // The outer and inner rectangles, filled with odd-even, leave only a frame w wide inside
        // the box.
        path.setFillRule(Qt::OddEvenFill);
        path.addRect(outer);
        path.addRect(outer.adjusted(w, w, -w, -w));
        painter.fillPath(path, Qt::black);
    }
    for (const LaidOutText& text : label.texts)
        layout::paintText(painter, text, at(text.box.topLeft()), dotsPerMm);
    for (const LaidOutBarcode& barcode : label.barcodes) {
        // Whole units, so that every bar is as many dots as it was laid out.
        const QPointF corner(std::round(origin.x() + barcode.dots.x()),
                             std::round(origin.y() + barcode.dots.y()));
        const int n = barcode.symbol.dotsPerModule;
        // The symbol's upright size. turnPainter turns the painter at corner so paintLayout can
        // draw the layout as if upright.
        const QSizeF upright(extentDots(barcode.symbol.layout.width, n),
                             extentDots(barcode.symbol.layout.height, n));
        // save and restore keep one barcode's turn from carrying over to the next.
        painter.save();
        turnPainter(painter, corner, upright, barcode.symbol.degrees);
        paintLayout(painter, barcode.symbol.layout, corner, n, true);
        painter.restore();
    }
}

QImage renderLabel(const LaidOutLabel& label)
{
    // Label size rounded to the nearest dot: 100 x 50 mm at 203 dpi gives 799.2 and 399.6, so 799
    // x 400.
    QImage image(static_cast<int>(std::lround(dotsOf(label.sizeMm.width(), label.dpi))),
                 static_cast<int>(std::lround(dotsOf(label.sizeMm.height(), label.dpi))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // Stores the resolution in the image: 203 dpi is 7992.1 dots a metre, stored as 7992.
    const int dotsPerMetre = static_cast<int>(std::lround(label.dpi / kMmPerInch * 1000));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        // The painter lives in its own scope, so it is done with the image before the conversion.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintLabel(painter, label, QPointF(0, 0));
    }
    // Painting is done in RGB32 and only the result is turned to 8-bit grey.
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace larkspan
