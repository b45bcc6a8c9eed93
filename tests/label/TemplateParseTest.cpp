#include "label/Template.h"

#include <gtest/gtest.h>

// Templates are read as a person writes them: every key into the model, and
// every mistake refused in one line naming the file, line and column of the
// key or value at fault.

namespace larkspan::test {
namespace {

constexpr const char* kHead = "larkspan-template = 1\nsize = [50, 30]\n";

std::string errorOf(const std::string& text)
{
    const auto parsed = parseTemplate(text, "t.toml");
    return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "(read)";
}

using Mistakes = std::vector<std::pair<std::string, std::string>>;

// The version, TOML itself and the label.
Mistakes fileMistakes()
{
    const std::string head = kHead;
    return {
        // The version, first.
        {"size = [50, 30]\n",
         "t.toml:1:1: not a Larkspan template: its first line must be larkspan-template = 1"},
        {"size = [50, 30]\nlarkspan-template = 1\n",
         "t.toml:1:1: not a Larkspan template: its first line must be larkspan-template = 1"},
        {"larkspan-template = 2\n", "t.toml:1:21: larkspan-template 2 is newer than this Larkspan reads (1)"},
        {"larkspan-template = 0\n", "t.toml:1:21: larkspan-template must be 1, not 0"},
        {"larkspan-template = \"1\"\n", "t.toml:1:21: larkspan-template must be a whole number"},
        // TOML itself, as toml++ places it.
        {head + "size = 3\n",
         "t.toml:3:8: Error while parsing key-value pair: cannot redefine existing array 'size'"},
        {"larkspan-template = 1\nsize = [50, 30\n",
         "t.toml:2:16: Error while parsing array: encountered end-of-file"},
        {"larkspan-template = 1\ndescription = \"caf\xE9\"\n",
         "t.toml:2:18: Encountered invalid utf-8 sequence"},
        // The label.
        {"larkspan-template = 1\n", "t.toml:1:1: the template has no size = [width, height] (mm)"},
        {"larkspan-template = 1\nsize = [50]\n", "t.toml:2:8: size must be [width, height] in mm"},
        {"larkspan-template = 1\nsize = [0.5, 30]\n",
         "t.toml:2:9: the label's width must be 1 to 5080 mm, not 0.5"},
        {"larkspan-template = 1\nsize = [50, 5081]\n",
         "t.toml:2:13: the label's height must be 1 to 5080 mm, not 5081"},
        {"larkspan-template = 1\nsize = [\"50\", 30]\n", "t.toml:2:9: size must be a number"},
        {head + "colour = \"red\"\n", "t.toml:3:1: unknown key 'colour' in the template (its keys are "
                                      "larkspan-template, description, size, "
                                      "barcode, text, line, box)"},
        {head + "barcode = 5\n", "t.toml:3:11: barcode must be written as [[barcode]] tables"},
    };
}

// Barcodes, texts, lines and boxes.
Mistakes elementMistakes()
{
    const std::string head = kHead;
    const std::string code = head + "[[barcode]]\nsymbology = \"code128\"\ndata = \"{sku}\"\n";
    const std::string text = head + "[[text]]\ntext = \"x\"\nat = [0, 0]\nsize = [10, 10]\n";
    return {
        // Barcodes.
        {code + "at = [0, 0]\nsize = [50, 30]\ncolor = 1\n",
         "t.toml:8:1: unknown key 'color' in [[barcode]] (its keys are symbology, data, at, size, module, "
         "height, "
         "text, rotate)"},
        {head + "[[barcode]]\nsymbology = \"pdf417\"\n",
         "t.toml:4:13: unknown symbology 'pdf417' (the symbologies are code128, code39, upca, upce, ean13, "
         "ean8, itf14, gs1-128, code128-auto, qr, gs1-qr, datamatrix, gs1-datamatrix)"},
        {head + "[[barcode]]\nsymbology = \"ean13\"\n", "t.toml:3:1: barcode 1 has no data"},
        {head + "[[barcode]]\nsymbology = \"ean13\"\ndata = 5901234123457\n",
         "t.toml:5:8: data must be a string in quotes"},
        {code + "size = [5, 5]\n", "t.toml:3:1: barcode 1 has no at"},
        {code + "at = [40, 5]\nsize = [20, 10]\n", "t.toml:6:6: barcode 1 reaches outside the label: it "
                                                   "spans x 40 to 60, y 5 to 15 mm on a label of 50 x 30 mm"},
        {code + "at = [-1, 0]\nsize = [20, 10]\n", "t.toml:6:6: barcode 1 reaches outside the label: it "
                                                   "spans x -1 to 19, y 0 to 10 mm on a label of 50 x 30 mm"},
        {code + "at = [0, 0]\nsize = [0, 10]\n", "t.toml:7:8: size must be more than 0 mm a side"},
        {code + "at = [0, 0]\nsize = [50, 30]\nmodule = 7\n",
         "t.toml:8:10: module must be 0.05 to 5 mm, not 7"},
        {code + "at = [0, 0]\nsize = [50, 30]\nmodule = \"big\"\n",
         "t.toml:8:10: module must be \"fit\" or a number of mm"},
        {code + "at = [0, 0]\nsize = [50, 30]\nheight = 0.5\n",
         "t.toml:8:10: height must be 1 to 1000 mm, not 0.5"},
        {code + "at = [0, 0]\nsize = [50, 30]\nrotate = 45\n",
         "t.toml:8:10: rotate must be 0, 90, 180 or 270, not 45"},
        {code + "at = [0, 0]\nsize = [50, 30]\nrotate = \"90\"\n",
         "t.toml:8:10: rotate must be 0, 90, 180 or 270"},
        {code + "at = [0, 0]\nsize = [50, 30]\ntext = \"yes\"\n", "t.toml:8:8: text must be true or false"},
        // Texts.
        {text + "font = \"No Such Face\"\n",
         "t.toml:7:8: font 'No Such Face' is not installed (fc-list : family lists those that are)"},
        {text + "points = 8\nmin-points = 9\n",
         "t.toml:8:14: min-points must be 1 to 8 pt (its points), not 9"},
        {text + "points = 0\n", "t.toml:7:10: points must be 1 to 500 pt, not 0"},
        {text + "align = \"justify\"\n",
         "t.toml:7:9: align must be one of left, centre, center, right, not 'justify'"},
        {head + "[[text]]\ntext = \"\"\n", "t.toml:4:8: text 1's text is empty"},
        // Lines and boxes.
        {head + "[[line]]\nfrom = [0, 10]\nto = [50, 31]\n",
         "t.toml:5:6: line 1's to [50, 31] is outside the label of 50 x 30 mm"},
        {head + "[[line]]\nfrom = [0, 0]\nto = [50, 0]\nwidth = 1\n",
         "t.toml:6:9: line 1's stroke of 1 mm reaches outside the label"},
        {head + "[[line]]\nfrom = [5, 5]\nto = [5, 5]\n",
         "t.toml:5:6: line 1 has no length: from and to are the same point"},
        {head + "[[box]]\nat = [0, 0]\nsize = [50, 4]\nwidth = 3\n",
         "t.toml:6:9: box 1's outline of 3 mm is more than half its 4 mm side"},
        {head + "[[box]]\nat = [0, 0]\nsize = [50, 4]\nrotate = 90\n",
         "t.toml:6:1: unknown key 'rotate' in [[box]] (its keys are at, size, width)"},
    };
}

TEST(TemplateParse, EveryMistakeIsOneLineWithItsPlace)
{
    for (const Mistakes& rows : {fileMistakes(), elementMistakes()}) {
        for (const auto& [template_, expected] : rows) {
            SCOPED_TRACE(template_);
            EXPECT_EQ(errorOf(template_), expected);
        }
    }
}

const char* const kEveryKey = R"(larkspan-template = 1
description = "a shelf label"
size = [105.5, 148]
[[barcode]]
symbology = "GS1-128"
data = "(00){sscc}"
at = [5, 100]
size = [95, 40]
module = 0.5
height = 32
text = false
rotate = 180
[[barcode]]
symbology = "ean13"
data = "{gtin}"
at = [0, 0]
size = [40, 30]
[[text]]
text = "From: {from}"
font = "ocr-b"
points = 12.5
min-points = 7
bold = true
italic = true
align = "center"
valign = "bottom"
at = [5, 5]
size = [20, 95]
rotate = 270
[[text]]
text = "x"
points = 4
at = [0, 0]
size = [10, 10]
[[line]]
from = [0, 50]
to = [105.5, 50]
[[box]]
at = [1, 2]
size = [30, 40]
width = 1.5
)";

// Every key lands in the model, in its unit; the defaults are those
// docs/TEMPLATES.md gives.
TEST(TemplateParse, KeysAndDefaultsReachTheModel)
{
    const auto parsed = parseTemplate(kEveryKey, "t.toml");
    ASSERT_TRUE(std::holds_alternative<LabelTemplate>(parsed)) << std::get<std::string>(parsed);
    const LabelTemplate& t = std::get<LabelTemplate>(parsed);
    EXPECT_EQ(t.description, "a shelf label");
    EXPECT_EQ(t.sizeMm, QSizeF(105.5, 148));
    ASSERT_EQ(t.barcodes.size(), 2U);
    const TemplateBarcode& sscc = t.barcodes[0];
    EXPECT_EQ(sscc.symbology, Symbology::Gs1128);
    EXPECT_EQ(sscc.data, "(00){sscc}");
    EXPECT_EQ(sscc.box, QRectF(5, 100, 95, 40));
    EXPECT_EQ(sscc.moduleMm, 0.5);
    EXPECT_EQ(sscc.heightMm, 32);
    EXPECT_FALSE(sscc.humanReadable);
    EXPECT_EQ(sscc.degrees, 180);
    EXPECT_EQ(sscc.place.line, 4);
    const TemplateBarcode& gtin = t.barcodes[1];
    EXPECT_EQ(gtin.symbology, Symbology::Ean13);
    EXPECT_EQ(gtin.moduleMm, std::nullopt); // "fit"
    EXPECT_EQ(gtin.heightMm, std::nullopt);
    EXPECT_TRUE(gtin.humanReadable);
    EXPECT_EQ(gtin.degrees, 0);
    ASSERT_EQ(t.texts.size(), 2U);
    const TemplateText& from = t.texts[0];
    EXPECT_EQ(from.text, "From: {from}");
    EXPECT_EQ(from.family, QStringLiteral("OCR B"));
    EXPECT_EQ(from.points, 12.5);
    EXPECT_EQ(from.minPoints, 7);
    EXPECT_TRUE(from.bold && from.italic);
    EXPECT_EQ(from.align, TextAlign::Centre);
    EXPECT_EQ(from.verticalAlign, TextVerticalAlign::Bottom);
    EXPECT_EQ(from.box, QRectF(5, 5, 20, 95));
    EXPECT_EQ(from.degrees, 270);
    const TemplateText& plain = t.texts[1];
    EXPECT_EQ(plain.family, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(plain.minPoints, 4); // 6, or its points when smaller
    EXPECT_FALSE(plain.bold || plain.italic);
    EXPECT_EQ(plain.align, TextAlign::Left);
    EXPECT_EQ(plain.verticalAlign, TextVerticalAlign::Top);
    ASSERT_EQ(t.lines.size(), 1U);
    EXPECT_EQ(t.lines[0].from, QPointF(0, 50));
    EXPECT_EQ(t.lines[0].to, QPointF(105.5, 50));
    EXPECT_EQ(t.lines[0].widthMm, 0.5);
    ASSERT_EQ(t.boxes.size(), 1U);
    EXPECT_EQ(t.boxes[0].box, QRectF(1, 2, 30, 40));
    EXPECT_EQ(t.boxes[0].widthMm, 1.5);
    // Arial is served by its Liberation face, as the window's captions are.
    EXPECT_EQ(installedFontFamily(QStringLiteral("arial")), QStringLiteral("Liberation Sans"));
}

} // namespace
} // namespace larkspan::test
