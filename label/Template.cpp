#include "Template.h"

#include "OutputLimits.h"
#include "picture/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

// toml++ compiled into this file alone: no library to ship, and the
// sanitizer builds instrument it with the rest.
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace larkspan {

namespace {

// Thrown inside the reader, caught once at the top: every check says what
// and where in one place.
struct Problem
{
    TemplatePlace place;
    std::string message;
};

TemplatePlace placeOf(const toml::source_region& region)
{
    return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

[[noreturn]] void refuse(const toml::source_region& at, std::string message)
{
    throw Problem{placeOf(at), std::move(message)};
}

std::string shown(double value)
{
    return QString::number(value, 'g', 6).toStdString();
}

std::string joined(std::initializer_list<std::string_view> names)
{
    std::string out;
    for (const std::string_view name : names)
        out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

using Entry = std::pair<const toml::key*, const toml::node*>;

// A table's entries in the order they were written (toml++ sorts them).
std::vector<Entry> inOrder(const toml::table& table)
{
    std::vector<Entry> entries;
    for (const auto& [key, value] : table)
        entries.emplace_back(&key, &value);
    const auto at = [](const Entry& e) {
        return std::pair{e.first->source().begin.line, e.first->source().begin.column};
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return at(a) < at(b); });
    return entries;
}

void onlyKeys(const toml::table& table, std::initializer_list<std::string_view> allowed,
              std::string_view what)
{
    for (const auto& [key, value] : inOrder(table)) {
        if (std::find(allowed.begin(), allowed.end(), key->str()) == allowed.end())
            refuse(key->source(), "unknown key '" + std::string(key->str()) + "' in " + std::string(what) +
                                      " (its keys are " + joined(allowed) + ")");
    }
}

double number(const toml::node& node, std::string_view name)
{
    if (const auto* whole = node.as_integer())
        return static_cast<double>(whole->get());
    if (const auto* real = node.as_floating_point(); real != nullptr && std::isfinite(real->get()))
        return real->get();
    refuse(node.source(), std::string(name) + " must be a number");
}

double numberIn(const toml::node& node, std::string_view name, double least, double most,
                std::string_view unit)
{
    const double value = number(node, name);
    if (value < least || value > most)
        refuse(node.source(), std::string(name) + " must be " + shown(least) + " to " + shown(most) +
                                  std::string(unit) + ", not " + shown(value));
    return value;
}

// The two numbers of [a, b].
std::pair<double, double> numberPair(const toml::node& node, std::string_view name, std::string_view shape)
{
    const auto* array = node.as_array();
    if (array == nullptr || array->size() != 2)
        refuse(node.source(), std::string(name) + " must be " + std::string(shape));
    return {number(*array->get(0), name), number(*array->get(1), name)};
}

std::string text(const toml::node& node, std::string_view name)
{
    if (const auto* value = node.as_string())
        return value->get();
    refuse(node.source(), std::string(name) + " must be a string in quotes");
}

bool flag(const toml::node& node, std::string_view name)
{
    if (const auto* value = node.as_boolean())
        return value->get();
    refuse(node.source(), std::string(name) + " must be true or false");
}

// The index in choices of the string node holds (any case).
std::size_t choice(const toml::node& node, std::string_view name,
                   std::initializer_list<std::string_view> choices)
{
    const QString given = QString::fromStdString(text(node, name));
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (given.compare(QLatin1String(choices.begin()[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    refuse(node.source(),
           std::string(name) + " must be one of " + joined(choices) + ", not '" + given.toStdString() + "'");
}

int degrees(const toml::node& node)
{
    const auto* whole = node.as_integer();
    const std::int64_t value = whole ? whole->get() : -1;
    if (value != 0 && value != 90 && value != 180 && value != 270)
        refuse(node.source(), "rotate must be 0, 90, 180 or 270" +
                                  (whole ? ", not " + std::to_string(value) : std::string()));
    return static_cast<int>(value);
}

// One [[barcode]], [[text]], [[line]] or [[box]]: its keys, and what it is
// called in messages ("barcode 2").
struct Element
{
    const toml::table& table;
    std::string name;
    QSizeF label;

    const toml::node* get(std::string_view key) const { return table.get(key); }
    const toml::node& need(std::string_view key) const
    {
        if (const toml::node* node = table.get(key))
            return *node;
        refuse(table.source(), name + " has no " + std::string(key));
    }
    TemplatePlace place() const { return placeOf(table.source()); }
};

constexpr double kSlack = 1e-9; // millimetres written to a few decimals

std::string span(double from, double to)
{
    return shown(from) + " to " + shown(to);
}

// Its at and size: a box wholly on the label.
QRectF boxOf(const Element& e)
{
    const toml::node& at = e.need("at");
    const auto [x, y] = numberPair(at, "at", "[x, y]: mm from the label's top-left corner");
    const toml::node& size = e.need("size");
    const auto [width, height] = numberPair(size, "size", "[width, height] in mm");
    if (!(width > 0) || !(height > 0))
        refuse(size.source(), "size must be more than 0 mm a side");
    if (x < 0 || y < 0 || x + width > e.label.width() + kSlack || y + height > e.label.height() + kSlack)
        refuse(at.source(), e.name + " reaches outside the label: it spans x " + span(x, x + width) + ", y " +
                                span(y, y + height) + " mm on a label of " + shown(e.label.width()) + " x " +
                                shown(e.label.height()) + " mm");
    return {x, y, width, height};
}

Symbology symbologyOf(const toml::node& node)
{
    const QString name = QString::fromStdString(text(node, "symbology"));
    for (std::size_t i = 0; i < kSymbologyNames.size(); ++i) {
        if (name.compare(QLatin1String(kSymbologyNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<Symbology>(i);
    }
    std::string names;
    for (const std::string_view known : kSymbologyNames)
        names += (names.empty() ? "" : ", ") + std::string(known);
    refuse(node.source(),
           "unknown symbology '" + name.toStdString() + "' (the symbologies are " + names + ")");
}

// A name, or a list of names tried in turn ("upca", "ean13": twelve digits
// a UPC-A, thirteen an EAN-13).
void readSymbologies(const toml::node& node, TemplateBarcode& barcode)
{
    const auto* list = node.as_array();
    if (list == nullptr) {
        barcode.symbology = symbologyOf(node);
        return;
    }
    if (list->empty())
        refuse(node.source(), "symbology must name one symbology or a list of them");
    for (const toml::node& one : *list)
        barcode.alternatives.push_back(symbologyOf(one));
    barcode.symbology = barcode.alternatives.front();
    if (barcode.alternatives.size() == 1)
        barcode.alternatives.clear();
}

// The module range the command line's --module keeps, and its --height.
constexpr double kLeastModuleMm = 0.05;
constexpr double kMostModuleMm = 5;
constexpr double kLeastBarsMm = 1;
constexpr double kMostBarsMm = 1000;

TemplateBarcode readBarcode(const Element& e)
{
    onlyKeys(e.table, {"symbology", "data", "at", "size", "module", "height", "text", "rotate"},
             "[[barcode]]");
    TemplateBarcode barcode;
    barcode.place = e.place();
    readSymbologies(e.need("symbology"), barcode);
    barcode.data = text(e.need("data"), "data");
    if (barcode.data.empty())
        refuse(e.need("data").source(), e.name + "'s data is empty");
    barcode.box = boxOf(e);
    if (const toml::node* module = e.get("module")) {
        if (module->is_number())
            barcode.moduleMm = numberIn(*module, "module", kLeastModuleMm, kMostModuleMm, " mm");
        else if (!module->is_string() || QString::fromStdString(text(*module, "module"))
                                                 .compare(QLatin1String("fit"), Qt::CaseInsensitive) != 0)
            refuse(module->source(), "module must be \"fit\" or a number of mm");
    }
    if (const toml::node* height = e.get("height")) {
        const bool square = isMatrix(barcode.symbology) ||
                            std::any_of(barcode.alternatives.begin(), barcode.alternatives.end(), isMatrix);
        if (square)
            refuse(height->source(), "height does not go with a QR Code or Data Matrix: its modules are square");
        barcode.heightMm = numberIn(*height, "height", kLeastBarsMm, kMostBarsMm, " mm");
    }
    if (const toml::node* shownText = e.get("text"))
        barcode.humanReadable = flag(*shownText, "text");
    if (const toml::node* rotate = e.get("rotate"))
        barcode.degrees = degrees(*rotate);
    return barcode;
}

constexpr double kLeastPoints = 1;
constexpr double kMostPoints = 500;
constexpr double kDefaultMinPoints = 6;
const QString kDefaultFamily = QStringLiteral("Liberation Sans");

TemplateText readText(const Element& e)
{
    onlyKeys(
        e.table,
        {"text", "font", "points", "min-points", "bold", "italic", "align", "valign", "at", "size", "rotate"},
        "[[text]]");
    TemplateText t;
    t.place = e.place();
    t.text = text(e.need("text"), "text");
    if (t.text.empty())
        refuse(e.need("text").source(), e.name + "'s text is empty");
    t.family = installedFontFamily(kDefaultFamily).value_or(kDefaultFamily);
    if (const toml::node* font = e.get("font")) {
        const QString asked = QString::fromStdString(text(*font, "font"));
        const std::optional<QString> family = installedFontFamily(asked);
        if (!family)
            refuse(font->source(), "font '" + asked.toStdString() +
                                       "' is not installed (fc-list : family lists those that are)");
        t.family = *family;
    }
    if (const toml::node* points = e.get("points"))
        t.points = numberIn(*points, "points", kLeastPoints, kMostPoints, " pt");
    t.minPoints = std::min(kDefaultMinPoints, t.points);
    if (const toml::node* least = e.get("min-points"))
        t.minPoints = numberIn(*least, "min-points", kLeastPoints, t.points, " pt (its points)");
    if (const toml::node* bold = e.get("bold"))
        t.bold = flag(*bold, "bold");
    if (const toml::node* italic = e.get("italic"))
        t.italic = flag(*italic, "italic");
    if (const toml::node* align = e.get("align")) {
        const std::size_t i = choice(*align, "align", {"left", "centre", "center", "right"});
        t.align = i == 0 ? TextAlign::Left : i == 3 ? TextAlign::Right : TextAlign::Centre;
    }
    if (const toml::node* valign = e.get("valign"))
        t.verticalAlign =
            static_cast<TextVerticalAlign>(choice(*valign, "valign", {"top", "middle", "bottom"}));
    t.box = boxOf(e);
    if (const toml::node* rotate = e.get("rotate"))
        t.degrees = degrees(*rotate);
    return t;
}

constexpr double kLeastStrokeMm = 0.05;
constexpr double kMostStrokeMm = 50;
constexpr double kDefaultStrokeMm = 0.5;

double strokeOf(const Element& e)
{
    const toml::node* width = e.get("width");
    return width ? numberIn(*width, "width", kLeastStrokeMm, kMostStrokeMm, " mm") : kDefaultStrokeMm;
}

TemplateLine readLine(const Element& e)
{
    onlyKeys(e.table, {"from", "to", "width"}, "[[line]]");
    TemplateLine line;
    line.place = e.place();
    const QRectF label(QPointF(0, 0), e.label);
    const auto end = [&](std::string_view key) {
        const toml::node& node = e.need(key);
        const auto [x, y] = numberPair(node, key, "[x, y]: mm from the label's top-left corner");
        if (x < -kSlack || y < -kSlack || x > label.right() + kSlack || y > label.bottom() + kSlack)
            refuse(node.source(), e.name + "'s " + std::string(key) + " [" + shown(x) + ", " + shown(y) +
                                      "] is outside the label of " + shown(label.width()) + " x " +
                                      shown(label.height()) + " mm");
        return QPointF(x, y);
    };
    line.from = end("from");
    line.to = end("to");
    line.widthMm = strokeOf(e);
    const QPointF along = line.to - line.from;
    const double length = std::hypot(along.x(), along.y());
    if (length == 0)
        refuse(e.need("to").source(), e.name + " has no length: from and to are the same point");
    // The stroke's corners, half its width either side of the segment.
    const QPointF across = QPointF(-along.y(), along.x()) * (line.widthMm / 2 / length);
    for (const QPointF corner :
         {line.from + across, line.from - across, line.to + across, line.to - across}) {
        if (corner.x() < -kSlack || corner.y() < -kSlack || corner.x() > label.right() + kSlack ||
            corner.y() > label.bottom() + kSlack)
            refuse(e.get("width") ? e.get("width")->source() : e.need("from").source(),
                   e.name + "'s stroke of " + shown(line.widthMm) + " mm reaches outside the label");
    }
    return line;
}

TemplateBox readBox(const Element& e)
{
    onlyKeys(e.table, {"at", "size", "width"}, "[[box]]");
    TemplateBox box;
    box.place = e.place();
    box.box = boxOf(e);
    box.widthMm = strokeOf(e);
    const double side = std::min(box.box.width(), box.box.height());
    if (2 * box.widthMm > side + kSlack)
        refuse((e.get("width") ? *e.get("width") : e.need("size")).source(),
               e.name + "'s outline of " + shown(box.widthMm) + " mm is more than half its " + shown(side) +
                   " mm side");
    return box;
}

// The version must come first: it says what the rest of the file means.
void checkVersion(const toml::table& root)
{
    const std::vector<Entry> entries = inOrder(root);
    if (entries.empty() || entries.front().first->str() != "larkspan-template")
        throw Problem{{1, 1},
                      "not a Larkspan template: its first line must be larkspan-template = " +
                          std::to_string(kTemplateVersion)};
    const toml::node& version = *entries.front().second;
    const auto* whole = version.as_integer();
    if (whole == nullptr)
        refuse(version.source(), "larkspan-template must be a whole number");
    if (whole->get() > kTemplateVersion)
        refuse(version.source(), "larkspan-template " + std::to_string(whole->get()) +
                                     " is newer than this Larkspan reads (" +
                                     std::to_string(kTemplateVersion) + ")");
    if (whole->get() < 1)
        refuse(version.source(), "larkspan-template must be " + std::to_string(kTemplateVersion) + ", not " +
                                     std::to_string(whole->get()));
}

// Each [[kind]] table, read by read and numbered from 1.
template <typename Read>
void readEach(const toml::table& root, std::string_view kind, const QSizeF& label, Read read)
{
    const toml::node* node = root.get(kind);
    if (node == nullptr)
        return;
    if (!node->is_array_of_tables())
        refuse(node->source(),
               std::string(kind) + " must be written as [[" + std::string(kind) + "]] tables");
    int number = 0;
    for (const toml::node& table : *node->as_array())
        read(Element{*table.as_table(), std::string(kind) + " " + std::to_string(++number), label});
}

LabelTemplate readTemplate(const toml::table& root)
{
    checkVersion(root);
    onlyKeys(root, {"larkspan-template", "description", "size", "barcode", "text", "line", "box"},
             "the template");
    LabelTemplate model;
    if (const toml::node* description = root.get("description"))
        model.description = text(*description, "description");
    const toml::node* size = root.get("size");
    if (size == nullptr)
        throw Problem{{1, 1}, "the template has no size = [width, height] (mm)"};
    const auto sides = numberPair(*size, "size", "[width, height] in mm");
    const auto side = [&](double mm, std::size_t index, const char* name) {
        if (mm < 1 || mm > kMaxPageMm)
            refuse(size->as_array()->get(index)->source(), std::string("the label's ") + name +
                                                               " must be 1 to " + shown(kMaxPageMm) +
                                                               " mm, not " + shown(mm));
    };
    side(sides.first, 0, "width");
    side(sides.second, 1, "height");
    model.sizeMm = QSizeF(sides.first, sides.second);
    readEach(root, "barcode", model.sizeMm,
             [&](const Element& e) { model.barcodes.push_back(readBarcode(e)); });
    readEach(root, "text", model.sizeMm, [&](const Element& e) { model.texts.push_back(readText(e)); });
    readEach(root, "line", model.sizeMm, [&](const Element& e) { model.lines.push_back(readLine(e)); });
    readEach(root, "box", model.sizeMm, [&](const Element& e) { model.boxes.push_back(readBox(e)); });
    return model;
}

std::string located(std::string_view fileName, const TemplatePlace& place, std::string_view message)
{
    return std::string(fileName) + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
           ": " + std::string(message);
}

} // namespace

std::variant<LabelTemplate, std::string> parseTemplate(std::string_view bytes, std::string_view fileName)
{
    try {
        const toml::table root = toml::parse(bytes, fileName);
        return readTemplate(root);
    } catch (const toml::parse_error& error) {
        return located(fileName, placeOf(error.source()), error.description());
    } catch (const Problem& problem) {
        return located(fileName, problem.place, problem.message);
    }
}

std::optional<QString> installedFontFamily(const QString& asked)
{
    if (QGuiApplication::instance() == nullptr)
        return std::nullopt;
    QString spaced = asked;
    spaced.replace(QLatin1Char('-'), QLatin1Char(' '));
    const QStringList families = QFontDatabase::families();
    for (const QString& candidate : {asked, spaced, resolveFontFamily(asked)}) {
        for (const QString& family : families) {
            if (family.compare(candidate, Qt::CaseInsensitive) == 0)
                return family;
        }
    }
    return std::nullopt;
}

} // namespace larkspan
