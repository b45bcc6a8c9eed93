#include "support/Decode.h"
#include "support/ImageProbe.h"

#include "symbology/Code39.h"
#include "picture/Code39Renderer.h"
#include "picture/RenderErrors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace larkspan::test {
namespace {

// The Code 39 character table of the standard: nine elements, bar first,
// 1 = wide.
const std::map<char, std::string>& standardTable()
{
    static const std::map<char, std::string> table = {
        {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
        {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
        {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
        {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
        {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
        {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
        {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
        {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
        {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
    };
    return table;
}

// Modules of one character: bar = '1', space = '0', wide elements two modules.
std::string characterModules(char c)
{
    std::string modules;
    const std::string& widths = standardTable().at(c);
    for (std::size_t i = 0; i < widths.size(); ++i)
        modules.append(widths[i] == '1' ? 2 : 1, i % 2 == 0 ? '1' : '0');
    return modules;
}

const std::string kGap = "0"; // the narrow space between characters

// The whole symbol as drawn: each character (start and stop "*") after a gap,
// then a trailing narrow space.
std::string symbolModules(const std::string& upperText)
{
    std::string modules = kGap + characterModules('*');
    for (const char c : upperText)
        modules += kGap + characterModules(c);
    return modules + kGap + characterModules('*') + kGap;
}

std::string runsToModules(const Code39Symbol& symbol)
{
    std::string modules;
    for (const ModuleRun& run : symbol.runs)
        modules.append(static_cast<std::size_t>(run.modules), run.bar ? '1' : '0');
    return modules;
}

TEST(Code39Encoding, EveryCharacterMatchesTheStandardTable)
{
    for (const auto& [c, widths] : standardTable()) {
        if (c == '*')
            continue;
        SCOPED_TRACE(std::string(1, c));
        const auto symbol = code39Encode(std::string(1, c));
        ASSERT_TRUE(symbol.has_value());
        EXPECT_EQ(runsToModules(*symbol), symbolModules(std::string(1, c)));
        EXPECT_EQ(symbol->totalModules, 13 * 3 + 1);
    }
}

TEST(Code39Encoding, RejectsCharactersWithoutAPatternAndTheDelimiters)
{
    const std::string rejected[] = {"#", "@", "!", ",", "(", ")", ":", ";", "<", "=", ">", "?", "*",
                                    "\x01", "\x02", "a", "\x81", "\xC9", std::string(1, '\0'), "AB#C"};
    for (const std::string& text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(code39Encode(text).has_value());
    }
    EXPECT_TRUE(code39Encode("").has_value());
}

class Code39Surface : public ::testing::Test
{
protected:
    // As the window prepares Picture1: pixels inside a twips container, a
    // 10-point caption font and an inner height of 56 unless told otherwise.
    DrawingSurface preview(int heightPx = 56, int widthPx = 515)
    {
        DrawingSurface surface(widthPx, heightPx);
        surface.setContainerScaleMode(ScaleMode::Twips);
        surface.setScaleMode(ScaleMode::Pixels);
        surface.setFontSize(10);
        return surface;
    }
};

TEST_F(Code39Surface, OneLetterHasTheDocumentedWidths)
{
    DrawingSurface surface = preview();
    ASSERT_EQ(DrawCode39(u"A", surface), RenderOk);
    // Drawn 13 x 3 + 1 = 40 modules of 1 pixel, inner width one module more.
    EXPECT_EQ(surface.pixelWidth(), 41);
    EXPECT_DOUBLE_EQ(surface.width(), 41 * 15);
    EXPECT_EQ(rowBits(surface.image(), 0), symbolModules("A") + "0");
    EXPECT_EQ(symbolModules("A").size(), 40u);
}

TEST_F(Code39Surface, ModuleWidthComesFromTheInnerHeight)
{
    struct Row
    {
        int height;
        int module;
    };
    // 60 / 40 = 1.5 -> 2; 2.5 -> 2 (even); 3.5 -> 4; 0.475 -> 0 -> at least 1.
    const Row rows[] = {{60, 2}, {100, 2}, {140, 4}, {19, 1}, {56, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        DrawingSurface surface = preview(row.height);
        ASSERT_EQ(DrawCode39(u"A", surface), RenderOk);
        EXPECT_EQ(surface.pixelWidth(), 41 * row.module);
        EXPECT_EQ(rowBits(surface.image(), 0), scaleModules(symbolModules("A") + "0", row.module));
    }
}

TEST_F(Code39Surface, BarsEndOneAndAHalfTextHeightsAboveTheBottom)
{
    DrawingSurface surface = preview();
    const double textHeight = surface.textHeight(u"HELLO");
    ASSERT_EQ(DrawCode39(u"HELLO", surface), RenderOk);
    const int barBottom = roundToPixel(56 - 1.5 * textHeight);
    // Column 1 is the first (narrow) bar of the start character.
    const std::string column = columnBits(surface.image(), 1, 0, 56);
    EXPECT_EQ(column.substr(0, barBottom + 1), std::string(barBottom + 1, '1'));
    EXPECT_EQ(column.substr(barBottom + 1), std::string(56 - barBottom - 1, '0'));
}

TEST_F(Code39Surface, CaptionIsTheUpperCaseTextCentredUnderTheBars)
{
    DrawingSurface lower = preview();
    DrawingSurface upper = preview();
    ASSERT_EQ(DrawCode39(u"abc", lower), RenderOk);
    ASSERT_EQ(DrawCode39(u"ABC", upper), RenderOk);
    EXPECT_EQ(lower.image(), upper.image()) << "lower case encodes and prints as capitals";

    const double textHeight = upper.textHeight(u"ABC");
    const double textWidth = upper.textWidth(u"ABC");
    const int barBottom = roundToPixel(56 - 1.5 * textHeight);
    const QRect caption = inkBounds(upper.image(), QRect(0, barBottom + 1, upper.pixelWidth(), 56));
    ASSERT_FALSE(caption.isNull());
    const int left = roundToPixel((upper.pixelWidth() - textWidth) / 2);
    EXPECT_GE(caption.left(), left);
    EXPECT_LE(caption.right(), left + textWidth);
    EXPECT_GE(caption.top(), roundToPixel(barBottom + 0.25 * textHeight));
}

TEST_F(Code39Surface, RejectedTextLeavesAClearedSurface)
{
    const char16_t* rejected[] = {u"A#B", u"@", u"HELLO!", u"1,2", u"(X)", u"A:B", u"WHY?", u"A*B", u"\x01",
                                  u"\x02", u"caf\u00E9", u"\u20AC5", u"\u4E2D", u"\U0001F600", u"stra\u00DFe"};
    for (const char16_t* text : rejected) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        DrawingSurface surface = preview();
        surface.fillBox(0, 0, 10, 10, Qt::black);
        QImage background(515, 56, QImage::Format_RGB32);
        background.fill(Qt::black);
        surface.setPicture(background);
        EXPECT_EQ(DrawCode39(text, surface), ErrIllegalCharacter);
        EXPECT_EQ(surface.pixelWidth(), 515);
        EXPECT_FALSE(surface.picture().has_value());
        EXPECT_TRUE(inkBounds(surface.image(), surface.image().rect()).isNull()) << "nothing drawn";
    }
}

TEST_F(Code39Surface, EmptyTextOnlyClears)
{
    DrawingSurface surface = preview();
    surface.setScaleMode(ScaleMode::Twips);
    surface.fillBox(0, 0, 150, 150, Qt::black);
    EXPECT_EQ(DrawCode39(u"", surface), RenderOk);
    EXPECT_EQ(surface.scaleMode(), ScaleMode::Twips);
    EXPECT_EQ(surface.pixelWidth(), 515);
    EXPECT_TRUE(inkBounds(surface.image(), surface.image().rect()).isNull());
}

TEST_F(Code39Surface, StartsFromAnyWidthIncludingZero)
{
    DrawingSurface surface = preview(56, 0);
    ASSERT_EQ(DrawCode39(u"XY", surface), RenderOk);
    EXPECT_EQ(surface.pixelWidth(), 13 * 4 + 2);
    const Decoded decoded = decode(surface.image(), Format::Code39);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "XY");
}

} // namespace
} // namespace larkspan::test
