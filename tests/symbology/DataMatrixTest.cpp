#include "symbology/DataMatrix.h"

#include "DataMatrixRead.h"
#include "support/Cases.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

DataMatrixSymbol encoded(const DataMatrixResult& result)
{
    if (const auto* refusal = std::get_if<std::string>(&result))
        ADD_FAILURE() << "refused: " << *refusal;
    return result.index() == 0 ? std::get<DataMatrixSymbol>(result) : DataMatrixSymbol{};
}

// The data codewords with their pads: the symbol's codewords up to its check codewords.
std::vector<int> paddedData(const DataMatrixSymbol& symbol)
{
    for (const DataMatrixSize& size : dataMatrixSizes())
        if (size.rows == symbol.rows && size.columns == symbol.columns)
            return {symbol.codewords.begin(), symbol.codewords.begin() + size.dataCodewords};
    return {};
}

// ISO/IEC 16022's encodation example: "123456" as three digit pairs (130 +
// the pair) filling a 10x10, and the five Reed-Solomon check codewords it
// gives for them.
TEST(DataMatrix, EncodationExampleOfTheStandard)
{
    const DataMatrixSymbol symbol = encoded(encodeDataMatrix("123456"));
    EXPECT_EQ(symbol.rows, 10);
    EXPECT_EQ(symbol.columns, 10);
    EXPECT_EQ(symbol.codewords, (std::vector<std::uint8_t>{142, 164, 186, 114, 25, 5, 88, 102}));
    EXPECT_EQ(readDataMatrix(symbol).text, "123456");
}

// Data codewords worked by hand from the encodation rules, where each
// text has one shortest encoding; each read back by libzxing.
TEST(DataMatrix, EndOfDataRules)
{
    const Cases<std::string, std::vector<int>> cases{
        // 'A' + 1, the pad 129, then a pad through the 253-state randomising:
        // position 3, 129 + (149 * 3 mod 253) + 1 = 324, less 254.
        {"pads", "A", {66, 129, 70}},
        // Latch C40 (230), three triples of A (1600*14 + 40*14 + 14 + 1 =
        // 89*256 + 191), then one codeword left: 'a' in ASCII, no unlatch.
        {"C40, last character in ASCII", "AAAAAAAAAa", {230, 89, 191, 89, 191, 89, 191, 98}},
        // Latch EDIFACT (240), two groups of four '.' (46 in six bits), three
        // codewords each; one codeword is left, which a reader takes as
        // ASCII with no unlatch: the pair 12 (130 + 12).
        {"EDIFACT, ASCII after the last group", "........12", {240, 186, 235, 174, 186, 235, 174, 142}},
        // Latch Base 256 (231), the length 3 and three bytes 233, each plus
        // the 255-state randomising of its position p, (149p mod 255) + 1.
        {"Base 256", "\xe9\xe9\xe9", {231, 3 + 44, (233 + 193) % 256, (233 + 87) % 256, (233 + 236) % 256}},
    };
    forEachCase(cases, [](const std::string& text, const std::vector<int>& data) {
        DataMatrixOptions options;
        options.input = DataMatrixInput::Bytes;
        const DataMatrixSymbol symbol = encoded(encodeDataMatrix(text, options));
        EXPECT_EQ(paddedData(symbol), data);
        EXPECT_EQ(readDataMatrix(symbol).bytes, text);
    });
}

// Exactly filling each size: digit pairs, Base 256 bytes and C40 capitals
// in turn (C40's last codeword an ASCII capital when the triples leave one).
std::string filling(const DataMatrixSize& size, int kind)
{
    const int capacity = size.dataCodewords;
    std::string text;
    const int length = kind == 0   ? 2 * capacity
                       : kind == 1 ? capacity - 2
                                   : 3 * ((capacity - 1) / 2) + (capacity - 1) % 2;
    for (int i = 0; i < length; ++i)
        text.push_back(kind == 0   ? char('0' + i * 7 % 10)
                       : kind == 1 ? char(0x80 + i * 37 % 128)
                                   : char('A' + i % 26));
    return text;
}

// Each size read back at its capacity, and again with as many codewords of
// each block inverted as its check codewords correct, on two sets of
// codewords that share none: a codeword misplaced anywhere would be one
// error more. A block holds every blocks-th codeword, from its number on.
TEST(DataMatrix, EverySizeAtItsCapacity)
{
    const std::span<const DataMatrixSize> sizes = dataMatrixSizes();
    ASSERT_EQ(sizes.size(), 30u);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const DataMatrixSize& size = sizes[i];
        const std::string text = filling(size, int(i % 3));
        SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
        DataMatrixOptions options;
        options.input = DataMatrixInput::Bytes;
        options.shape = size.square() ? DataMatrixShape::Square : DataMatrixShape::Rectangle;
        const DataMatrixSymbol symbol = encoded(encodeDataMatrix(text, options));
        EXPECT_EQ(symbol.rows, size.rows);
        EXPECT_EQ(symbol.columns, size.columns);
        EXPECT_EQ(symbol.dataCodewords, size.dataCodewords);
        ASSERT_EQ(symbol.codewords.size(), std::size_t(size.dataCodewords + size.checkCodewords));
        EXPECT_EQ(readDataMatrix(symbol).bytes, text);
        const int correctable = size.checkCodewords / size.blocks / 2;
        for (int set = 0; set < 2; ++set) {
            std::vector<std::uint8_t> damaged = symbol.codewords;
            for (int j = 0; j < correctable; ++j)
                for (int b = 0; b < size.blocks; ++b)
                    damaged[std::size_t((2 * j + set) * size.blocks + b)] ^= 0xff;
            DataMatrixSymbol read = symbol;
            read.modules = dataMatrixModules(size, damaged);
            EXPECT_EQ(readDataMatrix(read).bytes, text) << "inverted set " << set;
        }
        // Where the mapping matrix has 4 modules over a codeword's 8 (12x12,
        // 16x16, 20x20, 24x24), its bottom-right 2x2 is fixed: dark and light
        // above light and dark.
        const int mapped = (size.rows / (size.regionRows + 2) * size.regionRows) *
                           (size.columns / (size.regionColumns + 2) * size.regionColumns);
        if (mapped % 8 == 4) {
            const int r = size.rows - 2;
            const int c = size.columns - 2;
            EXPECT_TRUE(symbol.dark(r - 1, c - 1) && !symbol.dark(r - 1, c) && !symbol.dark(r, c - 1) &&
                        symbol.dark(r, c));
        }
    }
}

TEST(DataMatrix, ShapeAndFixedSize)
{
    const auto with = [](DataMatrixShape shape, int rows = 0, int columns = 0) {
        DataMatrixOptions options;
        options.shape = shape;
        options.rows = rows;
        options.columns = columns;
        return options;
    };
    // 10 capitals take 8 codewords (see EndOfDataRules), 20 take 15.
    const Cases<std::string, DataMatrixOptions, int, int> cases{
        {"square by default", "ABCDEFGHIJ", {}, 14, 14},
        {"rectangle", "ABCDEFGHIJ", with(DataMatrixShape::Rectangle), 8, 32},
        {"any: the square holds 8", "ABCDEFGHIJ", with(DataMatrixShape::Any), 14, 14},
        {"any: 12x26 holds 16, 18x18 18", "ABCDEFGHIJKLMNOPQRST", with(DataMatrixShape::Any), 12, 26},
        {"any: a tie goes to the square", "1234567890", with(DataMatrixShape::Any), 12, 12},
        {"fixed square", "ABC", with(DataMatrixShape::Rectangle, 24, 24), 24, 24},
        {"fixed rectangle", "ABC", with(DataMatrixShape::Square, 16, 48), 16, 48},
    };
    forEachCase(cases, [](const std::string& text, const DataMatrixOptions& options, int rows, int columns) {
        const DataMatrixSymbol symbol = encoded(encodeDataMatrix(text, options));
        EXPECT_EQ(symbol.rows, rows);
        EXPECT_EQ(symbol.columns, columns);
        EXPECT_EQ(readDataMatrix(symbol).text, text);
    });
}

// GS1 DataMatrix: FNC1 first (the reader's "]d2"), FNC1 after a variable-
// length field but the last, read as GS; in ASCII (232) or in C40 (Shift 2, 27).
TEST(DataMatrix, Gs1)
{
    using gs1::Element;
    const std::string gs = "\x1d";
    const Cases<std::vector<Element>, std::string> cases{
        {"ASCII", {{"01", "09501101530003", false}, {"10", "ABC123", true}, {"21", "XYZ", true}},
         "0109501101530003" "10ABC123" + gs + "21XYZ"},
        {"C40", {{"10", "ABCDEFGHIJK", true}, {"21", "ABCDEFGHI", true}},
         "10ABCDEFGHIJK" + gs + "21ABCDEFGHI"},
        {"fixed-length last", {{"10", "A1", true}, {"01", "09501101530003", false}},
         "10A1" + gs + "0109501101530003"},
    };
    forEachCase(cases, [](const std::vector<Element>& elements, const std::string& read) {
        const DataMatrixSymbol symbol = encoded(encodeDataMatrixGs1(elements));
        EXPECT_EQ(symbol.codewords.front(), 232);
        const Decoded got = readDataMatrix(symbol);
        EXPECT_EQ(got.symbologyIdentifier, "]d2");
        EXPECT_EQ(got.text, read);
    });
}

// Text in ISO 8859-1 goes as its bytes (readers' default); beyond it, ECI
// 000026 (241, 27) and UTF-8.
TEST(DataMatrix, CharacterSets)
{
    const Cases<std::string, DataMatrixInput, std::string, bool> cases{
        {"ASCII", "plain", DataMatrixInput::Utf8, "plain", false},
        {"Latin-1 as its bytes", "caf\xc3\xa9", DataMatrixInput::Utf8, "caf\xe9", false},
        {"UTF-8 under ECI 26", "\xce\xa9mega \xe2\x9c\x93", DataMatrixInput::Utf8,
         "\xce\xa9mega \xe2\x9c\x93", true},
        {"bytes as given", "caf\xc3\xa9", DataMatrixInput::Bytes, "caf\xc3\xa9", false},
    };
    forEachCase(cases,
                [](const std::string& text, DataMatrixInput input, const std::string& bytes, bool eci) {
                    DataMatrixOptions options;
                    options.input = input;
                    const DataMatrixSymbol symbol = encoded(encodeDataMatrix(text, options));
                    EXPECT_EQ(symbol.codewords[0] == 241 && symbol.codewords[1] == 27, eci);
                    const Decoded got = readDataMatrix(symbol);
                    EXPECT_EQ(got.bytes, bytes);
                    if (input == DataMatrixInput::Utf8) {
                        EXPECT_EQ(got.text, text);
                    }
                });
}

TEST(DataMatrix, Refusals)
{
    const auto fixed = [](int rows, int columns) {
        DataMatrixOptions options;
        options.rows = rows;
        options.columns = columns;
        return options;
    };
    DataMatrixOptions rectangle;
    rectangle.shape = DataMatrixShape::Rectangle;
    const Cases<std::string, DataMatrixOptions, std::string> cases{
        {"empty", "", {}, "there is no data to encode"},
        {"not UTF-8", "ab\xc3(", {}, "the text is not UTF-8 at byte 4"},
        {"overlong UTF-8", "\xc0\xaf", {}, "the text is not UTF-8 at byte 1"},
        {"no such size", "A", fixed(11, 11),
         "11x11 is not a Data Matrix size (10x10 to 144x144 in steps, 8x18 to 16x48)"},
        {"rows and columns swapped", "A", fixed(18, 8),
         "18x8 is not a Data Matrix size (10x10 to 144x144 in steps, 8x18 to 16x48)"},
        {"over a fixed size", std::string(176, '7'), fixed(24, 24),
         "the data needs 88 codewords; 24x24 holds 36"},
        {"over every rectangle", std::string(100, '7'), rectangle,
         "the data needs 50 codewords; 16x48 holds 49"},
    };
    forEachCase(cases,
                [](const std::string& text, const DataMatrixOptions& options, const std::string& message) {
                    const DataMatrixResult result = encodeDataMatrix(text, options);
                    ASSERT_TRUE(std::holds_alternative<std::string>(result));
                    EXPECT_EQ(std::get<std::string>(result), message);
                });
    EXPECT_EQ(std::get<std::string>(encodeDataMatrixGs1({})), "there is no data to encode");
}

// The longest text of each scheme fills 144x144's 1558 data codewords; one
// character more is refused. Digits in pairs; 2335 in C40, Text or X12 (778
// triples and the last in ASCII); EDIFACT's 2076 in 519 groups; 1556 bytes
// in Base 256 (its length 0: to the end of the symbol).
TEST(DataMatrix, LargestPayloads)
{
    const auto repeated = [](std::string_view unit, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text.push_back(unit[std::size_t(i) % unit.size()]);
        return text;
    };
    const Cases<std::string> cases{
        {"digits", repeated("3141592653", 3116)}, {"C40", repeated("DATAMATRIX", 2335)},
        {"Text", repeated("datamatrix", 2335)},   {"X12", repeated("*>\r", 2335)},
        {"EDIFACT", repeated("!?;=", 2076)},      {"Base 256", repeated("\x80\xff\xe9\xa0\x81", 1556)},
    };
    DataMatrixOptions options;
    options.input = DataMatrixInput::Bytes;
    forEachCase(cases, [&](const std::string& text) {
        const DataMatrixSymbol symbol = encoded(encodeDataMatrix(text, options));
        EXPECT_EQ(symbol.rows, 144);
        EXPECT_EQ(symbol.dataCodewords, 1558);
        EXPECT_EQ(readDataMatrix(symbol).bytes, text);
        const DataMatrixResult longer = encodeDataMatrix(text + text.substr(0, 1), options);
        ASSERT_TRUE(std::holds_alternative<std::string>(longer));
        EXPECT_EQ(std::get<std::string>(longer), "the data needs 1559 codewords; 144x144 holds 1558");
    });
}

} // namespace
} // namespace larkspan::test
