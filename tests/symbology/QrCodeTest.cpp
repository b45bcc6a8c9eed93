#include "symbology/QrCode.h"
#include "symbology/QrMatrix.h"
#include "symbology/QrTables.h"

#include "QrRead.h"

#include "support/Cases.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringEncoder>

#include <array>
#include <cstdio>
#include <functional>
#include <random>

namespace larkspan::test {
namespace {

std::string encoded(const char* charset, const std::string& utf8)
{
    QStringEncoder encoder(charset);
    const QByteArray bytes = encoder.encode(QString::fromUtf8(utf8));
    return bytes.toStdString();
}

// Bytes as the ECI protocol transmits them: after an ECI its designator
// ("\000026"), and every backslash of the data doubled.
std::string eciStream(int eci, const std::string& raw)
{
    char text[16];
    std::snprintf(text, sizeof text, "\\%06d", eci);
    std::string out = eci == 0 ? std::string() : std::string(text);
    for (const char c : raw)
        out += c == '\\' ? std::string(2, c) : std::string(1, c);
    return out;
}

// ISO/IEC 18004 annex I: "01234567" in version 1-M. The data and error
// correction codewords are the annex's; the symbol is them placed by the
// standard's rules under mask pattern 010 with format bits 101111001111100
// (M, 010), drawn as rows. libzxing reads these rows as the annex's text.
// clang-format off
constexpr std::array<const char*, 21> kAnnexSymbol{
    "#######..#.##.#######",
    "#.....#..####.#.....#",
    "#.###.#.#.....#.###.#",
    "#.###.#.##....#.###.#",
    "#.###.#.#.###.#.###.#",
    "#.....#.#...#.#.....#",
    "#######.#.#.#.#######",
    "........#..##........",
    "#.#####..#..#.#####..",
    "...#.#.##.#.#..#.##..",
    "..#...##.#.#.#..#####",
    "....#....#.....####..",
    "...######..#.#..#....",
    "........#.#####..##..",
    "#######..##.#.##.....",
    "#.....#.#.#####...#.#",
    "#.###.#.#...#..#.##..",
    "#.###.#.##..#..#.....",
    "#.###.#.#.##.#..#.#..",
    "#.....#........##.##.",
    "#######.####.#..#.#..",
};
// clang-format on

TEST(QrCode, AnnexExampleModuleForModule)
{
    const std::vector<std::uint8_t> data{0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                         0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    const std::vector<std::uint8_t> correction{0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    EXPECT_EQ(qr::messageCodewords(messageOf(qr::planText("01234567", {'M'})), 1, 16), data);
    EXPECT_EQ(qr::errorCorrection(data, 10), correction);

    const qr::Symbol symbol = symbolOf(qr::encodeText("01234567", {'M'}));
    ASSERT_EQ(symbol.size, 21);
    EXPECT_EQ(symbol.mask, 2);
    qr::Symbol annex = symbol;
    for (int r = 0; r < 21; ++r) {
        for (int c = 0; c < 21; ++c) {
            annex.modules[static_cast<std::size_t>(r * 21 + c)] =
                kAnnexSymbol[static_cast<std::size_t>(r)][c] == '#';
            EXPECT_EQ(symbol.dark(r, c), annex.dark(r, c)) << "row " << r << ", column " << c;
        }
    }
    const Decoded read = readBack(annex);
    EXPECT_EQ(read.text, "01234567");
    EXPECT_EQ(read.ecLevel, "M");
}

TEST(QrCode, FormatAndVersionBitsAsPublished)
{
    // The 32 format strings, L0 .. H7, and the version strings of 7 .. 40,
    // as the tutorials reproduce the standard's tables C.1 and D.1; the
    // format bits' places are in the annex symbol above.
    const std::array<const char*, 32> format{
        "111011111000100", "111001011110011", "111110110101010", "111100010011101", "110011000101111",
        "110001100011000", "110110001000001", "110100101110110", "101010000010010", "101000100100101",
        "101111001111100", "101101101001011", "100010111111001", "100000011001110", "100111110010111",
        "100101010100000", "011010101011111", "011000001101000", "011111100110001", "011101000000110",
        "010010010110100", "010000110000011", "010111011011010", "010101111101101", "001011010001001",
        "001001110111110", "001110011100111", "001100111010000", "000011101100010", "000001001010101",
        "000110100001100", "000100000111011"};
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(qr::formatInformation(i / 8, i % 8),
                  std::stoi(format[static_cast<std::size_t>(i)], nullptr, 2))
            << i;
    const std::array<const char*, 34> version{
        "000111110010010100", "001000010110111100", "001001101010011001", "001010010011010011",
        "001011101111110110", "001100011101100010", "001101100001000111", "001110011000001101",
        "001111100100101000", "010000101101111000", "010001010001011101", "010010101000010111",
        "010011010100110010", "010100100110100110", "010101011010000011", "010110100011001001",
        "010111011111101100", "011000111011000100", "011001000111100001", "011010111110101011",
        "011011000010001110", "011100110000011010", "011101001100111111", "011110110101110101",
        "011111001001010000", "100000100111010101", "100001011011110000", "100010100010111010",
        "100011011110011111", "100100101100001011", "100101010000101110", "100110101001100100",
        "100111010101000001", "101000110001101001"};
    for (int v = 7; v <= 40; ++v)
        EXPECT_EQ(qr::versionInformation(v), std::stoi(version[static_cast<std::size_t>(v - 7)], nullptr, 2))
            << v;

    // ISO/IEC 18004 figure 27: the bit of the string (1 the leftmost) each
    // module holds, left of the top-right finder and above the bottom-left one.
    constexpr int kTopRight[6][3] = {{18, 17, 16}, {15, 14, 13}, {12, 11, 10},
                                     {9, 8, 7},    {6, 5, 4},    {3, 2, 1}};
    constexpr int kBottomLeft[3][6] = {{18, 15, 12, 9, 6, 3}, {17, 14, 11, 8, 5, 2}, {16, 13, 10, 7, 4, 1}};
    for (const int v : {7, 24, 40}) {
        const qr::Symbol symbol = symbolOf(qr::encodeText("1", {'M', v, v}));
        const std::string bits = version[static_cast<std::size_t>(v - 7)];
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(symbol.dark(r, symbol.size - 11 + c),
                          bits[static_cast<std::size_t>(kTopRight[r][c] - 1)] == '1');
                EXPECT_EQ(symbol.dark(symbol.size - 11 + c, r),
                          bits[static_cast<std::size_t>(kBottomLeft[c][r] - 1)] == '1');
            }
        }
    }
}

// A payload of one mode that fills a version at a level to the last
// character, so that it needs exactly that version.
struct Payload
{
    const char* name;
    std::array<const char*, 4> characters; // UTF-8, cycled
    qr::Mode mode;
    int bitsPerCharacter; // in byte mode: 8 x its bytes in the character set
    int eci;
    std::function<std::string(const std::string&)> raw; // the bytes a reader gets
};

const std::vector<Payload>& payloads()
{
    const auto same = [](const std::string& s) { return s; };
    static const std::vector<Payload> rows{
        {"digits", {"0", "7", "3", "9"}, qr::Mode::Numeric, 0, 0, same},
        {"alphanumeric", {"A", "$", "Z", ":"}, qr::Mode::Alphanumeric, 0, 0, same},
        {"Latin-1",
         {"a", "\xC3\xA9", "\xC3\xBC", "\xC3\x9F"},
         qr::Mode::Byte,
         8,
         3,
         [](const std::string& s) { return encoded("ISO-8859-1", s); }},
        {"Greek",
         {"\xCE\xB1", "\xCE\xB2", "\xCE\xB3", "\xCF\x89"},
         qr::Mode::Byte,
         8,
         9,
         [](const std::string& s) { return encoded("ISO-8859-7", s); }},
        {"Hebrew and Arabic", {"\xD7\xA9", "\xD7\x9C", "\xD8\xB3", "\xD9\x85"}, qr::Mode::Byte, 16, 26, same},
        {"Kanji",
         {"\xE7\x82\xB9", "\xE8\x8C\x97", "\xE6\xBC\xA2", "\xE5\xAD\x97"},
         qr::Mode::Kanji,
         13,
         0,
         [](const std::string& s) { return encoded("Shift_JIS", s); }},
    };
    return rows;
}

int mostCharacters(const Payload& payload, int version, int level)
{
    const int room = qr::dataCodewords(version, level) * 8 - (payload.eci ? 12 : 0) - 4 -
                     qr::countBits(payload.mode, version);
    switch (payload.mode) {
    case qr::Mode::Numeric:
        return 3 * (room / 10) + (room % 10 >= 7 ? 2 : room % 10 >= 4 ? 1 : 0);
    case qr::Mode::Alphanumeric:
        return 2 * (room / 11) + (room % 11 >= 6 ? 1 : 0);
    default:
        return room / payload.bitsPerCharacter;
    }
}

std::string textOf(const Payload& payload, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += payload.characters[static_cast<std::size_t>(i * 7 / 3 % 4)];
    return text;
}

// Every version at every level, each once, full: read back by libzxing with
// its text, its bytes after the ECI the character set needs, and its level.
TEST(QrCode, EveryVersionAndLevelFullReadsBack)
{
    for (int version = 1; version <= 40; ++version) {
        for (int level = 0; level < 4; ++level) {
            const Payload& payload = payloads()[static_cast<std::size_t>((version + level) % 6)];
            const char letter = "LMQH"[level];
            SCOPED_TRACE(std::to_string(version) + letter + " " + payload.name);
            const std::string text = textOf(payload, mostCharacters(payload, version, level));
            const qr::Symbol symbol = symbolOf(qr::encodeText(text, {letter}));
            ASSERT_EQ(symbol.version, version);
            ASSERT_EQ(symbol.size, 17 + 4 * version);
            EXPECT_EQ(symbol.eci, payload.eci);
            if (version > 1) {
                EXPECT_EQ(std::get<std::string>(qr::encodeText(text, {letter, 1, version - 1})),
                          "the data needs version " + std::to_string(version) + " at level " + letter +
                              "; at most version " + std::to_string(version - 1) + " was allowed");
            }
            const Decoded read = readBack(symbol);
            ASSERT_TRUE(read.ok);
            EXPECT_EQ(read.text, text);
            EXPECT_EQ(read.ecLevel, std::string(1, letter));
            EXPECT_EQ(read.bytesEci.substr(3), eciStream(payload.eci, payload.raw(text)));
        }
    }
}

// The longest text of each mode at 40-L reads back; one more is refused.
TEST(QrCode, LongestOfEachModeAtVersion40L)
{
    forEachCase(
        Cases<int, int, const char*>{
            {"digits", 0, 7089, "QR Code holds at most 7089 digits at level L, not 7090"},
            {"alphanumeric", 1, 4296,
             "QR Code holds at most 4296 alphanumeric characters at level L, not 4297"},
            {"bytes, ECI 3", 2, 2952, "QR Code holds at most 2952 bytes at level L, not 2953"},
            {"Kanji", 5, 1817, "QR Code holds at most 1817 Kanji characters at level L, not 1818"},
        },
        [](int row, int count, const char* refusal) {
            const Payload& payload = payloads()[static_cast<std::size_t>(row)];
            const std::string text = textOf(payload, count);
            const qr::Symbol symbol = symbolOf(qr::encodeText(text, {'L'}));
            EXPECT_EQ(symbol.version, 40);
            const Decoded read = readBack(symbol);
            ASSERT_TRUE(read.ok);
            EXPECT_EQ(read.text, text);
            EXPECT_EQ(read.bytesEci.substr(3), eciStream(payload.eci, payload.raw(text)));
            EXPECT_EQ(std::get<std::string>(qr::encodeText(textOf(payload, count + 1), {'L'})), refusal);
        });
    const qr::Symbol bytes = symbolOf(qr::encodeBytes(std::string(2953, '\xFF'), {'L'}));
    EXPECT_EQ(bytes.version, 40);
    EXPECT_EQ(readBack(bytes).bytes, std::string(2953, '\xFF'));
    EXPECT_EQ(std::get<std::string>(qr::encodeText(std::string(3100, 'a'), {'L'})),
              "QR Code holds at most 2953 bytes at level L, not 3100");
}

// The character set chosen for a text, as a reader gets it back.
TEST(QrCode, CharacterSetAnnouncedByEci)
{
    forEachCase(
        Cases<const char*, int, const char*>{
            {"ASCII", "Hello, world", 0, nullptr},
            {"Latin-1", "caf\xC3\xA9 cr\xC3\xA8me", 3, "ISO-8859-1"},
            {"Latin-1 signs Shift JIS also has go as bytes", "\xC2\xA7\xC3\x97\xC2\xA7\xC3\x97", 3,
             "ISO-8859-1"},
            {"Greek", "\xCE\xB1\xCE\xB2\xCE\xB3 abc", 9, "ISO-8859-7"},
            {"Romanian, only part 16", "\xC8\x98tefan \xC8\x9A", 18, nullptr},
            {"Cyrillic", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 2024", 7, "ISO-8859-5"},
            {"Hebrew with Arabic", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 26,
             nullptr},
            {"Kanji with ASCII, no ECI",
             "\xE7\x82\xB9"
             "abc\xE8\x8C\x97\xE8\x8C\x97\xE8\x8C\x97",
             0, "Shift_JIS"},
            {"Kanji with a backslash", "\xE7\x82\xB9\\", 26, nullptr},
            {"Kanji with Latin-1", "\xE7\x82\xB9\xE7\x82\xB9\xE7\x82\xB9\xC3\xA9\xC3\xA9", 26, nullptr},
        },
        [](const char* text, int eci, const char* charset) {
            const qr::Symbol symbol = symbolOf(qr::encodeText(text));
            EXPECT_EQ(symbol.eci, eci);
            const Decoded read = readBack(symbol);
            ASSERT_TRUE(read.ok);
            EXPECT_EQ(read.text, text);
            const std::string raw = charset ? encoded(charset, text) : eci == 18 ? "\xAAtefan \xDE" : text;
            EXPECT_EQ(read.bytesEci.substr(3), eciStream(eci, raw));
        });
    const std::string binary("\x00\xFF\x80"
                             "12345678901234\x1B",
                             18);
    const qr::Symbol symbol = symbolOf(qr::encodeBytes(binary));
    EXPECT_EQ(symbol.eci, 0);
    EXPECT_EQ(readBack(symbol).bytes, binary);
}

// The bits of a segment, by ISO/IEC 18004 tables 2 and 3, for the test's
// own search: 0 numeric, 1 alphanumeric, 2 byte.
int segmentBits(int mode, int count, int version)
{
    const int range = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    static constexpr int kCount[3][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}};
    const int data = mode == 0   ? 10 * (count / 3) + (count % 3 == 2   ? 7
                                                       : count % 3 == 1 ? 4
                                                                        : 0)
                     : mode == 1 ? 11 * (count / 2) + 6 * (count % 2)
                                 : 8 * count;
    return 4 + kCount[mode][range] + data;
}

// Brute force: the fewest bits over every split of the text into segments
// and every mode each segment could take.
int fewestBits(const std::vector<int>& letters, int version)
{
    std::vector<int> best(letters.size() + 1, 0);
    for (std::size_t i = letters.size(); i-- > 0;) {
        best[i] = 1 << 30;
        for (std::size_t j = i + 1; j <= letters.size(); ++j) {
            for (int mode = 0; mode < 3; ++mode) {
                // '0' goes in any mode, 'A' in alphanumeric and byte, the rest in byte.
                static constexpr int kHighestLetter[3] = {0, 1, 3};
                bool fits = true;
                for (std::size_t k = i; k < j; ++k)
                    fits = fits && letters[k] <= kHighestLetter[mode];
                if (fits)
                    best[i] =
                        std::min(best[i], segmentBits(mode, static_cast<int>(j - i), version) + best[j]);
            }
        }
    }
    return best[0];
}

// The plan for a text over '0', 'A', 'a' and 'é' (letters 0 to 3) at a
// version: its segments read back as the text and take as few bits as the
// best split there is.
void expectShortest(const std::vector<int>& letters, int version)
{
    static constexpr std::array<const char*, 4> kUtf8{"0", "A", "a", "\xC3\xA9"};
    static const std::string alphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    std::string text;
    std::string latin1;
    for (const int i : letters) {
        text += kUtf8[static_cast<std::size_t>(i)];
        latin1 += i == 3 ? '\xE9' : kUtf8[static_cast<std::size_t>(i)][0];
    }
    const bool accented = latin1.find('\xE9') != std::string::npos;
    const qr::Message message = messageOf(qr::planText(text, {'L', version, version}));
    ASSERT_EQ(message.eci, accented ? 3 : 0) << text;
    std::string joined;
    int bits = accented ? 12 : 0;
    for (const qr::Segment& segment : message.segments) {
        const int mode = static_cast<int>(segment.mode);
        ASSERT_LE(mode, 2) << text;
        for (const char c : segment.data)
            ASSERT_TRUE(mode == 2 || (mode == 0 ? c == '0' : alphanumeric.find(c) != std::string::npos))
                << text;
        joined += segment.data;
        bits += segmentBits(mode, segment.count(), version);
    }
    ASSERT_EQ(joined, latin1);
    ASSERT_EQ(message.bits, bits) << text;
    ASSERT_EQ(bits, (accented ? 12 : 0) + fewestBits(letters, version)) << text << " at version " << version;
}

// Every text of 1 to 6 characters over the four letters, in each range of
// count field widths; then longer texts, where a bit's error in the costs
// shows, drawn at random with long runs of a letter.
TEST(QrCode, SegmentationIsShortest)
{
    int texts = 0;
    for (std::size_t length = 1; length <= 6; ++length) {
        std::vector<int> letters(length, 0);
        do {
            for (const int version : {1, 10, 27})
                expectShortest(letters, version);
            ++texts;
            std::size_t k = 0;
            while (k < length && ++letters[k] == 4)
                letters[k++] = 0;
        } while (letters != std::vector<int>(length, 0));
    }
    EXPECT_EQ(texts, 5460);
    std::mt19937 random(18004);
    for (int n = 0; n < 2000; ++n) {
        std::vector<int> letters;
        while (letters.size() < 60)
            letters.insert(letters.end(), std::uniform_int_distribution<std::size_t>(1, 12)(random),
                           std::uniform_int_distribution<int>(0, 3)(random));
        for (const int version : {9, 26, 40}) // the largest of each range, which 60 letters fit
            expectShortest(letters, version);
    }
}

TEST(QrCode, Gs1FunctionOneFirstReadsWithGroupSeparators)
{
    forEachCase(
        Cases<const char*, bool>{
            {"GS in alphanumeric mode as '%'",
             "0109501101530003"
             "10ABCDEFGH\x1D"
             "21XYZ1234",
             true},
            {"GS in byte mode",
             "0109501101530003"
             "10abc\x1D"
             "21xyz",
             false},
            {"a '%' of the data",
             "0109501101530003"
             "10AB%CD\x1D"
             "2112345678",
             false},
        },
        [](const char* data, bool percentForGs) {
            const qr::Message message = messageOf(qr::planText(data, {.gs1 = true}));
            EXPECT_TRUE(message.fnc1);
            bool percent = false;
            for (const qr::Segment& segment : message.segments)
                percent = percent || (segment.mode == qr::Mode::Alphanumeric &&
                                      segment.data.find('%') != std::string::npos);
            EXPECT_EQ(percent, percentForGs);
            const Decoded read = readBack(symbolOf(qr::encodeText(data, {.gs1 = true})));
            EXPECT_EQ(read.symbologyIdentifier, "]Q3");
            EXPECT_EQ(read.bytes, data);
        });
}

TEST(QrCode, RefusalsInOneLine)
{
    forEachCase(
        Cases<std::string, qr::Options, bool, const char*>{
            {"needs a larger version",
             std::string(150, 'a'),
             {'H', 1, 10},
             false,
             "the data needs version 12 at level H; at most version 10 was allowed"},
            {"not UTF-8", "ab\xC3(", {}, false, "the text is not UTF-8 (byte 3)"},
            {"a surrogate in UTF-8", "\xED\xA0\x80", {}, false, "the text is not UTF-8 (byte 1)"},
            {"no level X", "1", {'X'}, false, "the error correction level is L, M, Q or H, not 'X'"},
            {"a level of no letter",
             "1",
             {'\x01'},
             false,
             "the error correction level is L, M, Q or H, not byte 1"},
            {"version 41", "1", {'M', 1, 41}, false, "QR Code versions run from 1 to 40, not 41"},
            {"versions crossed",
             "1",
             {'M', 12, 10},
             false,
             "the smallest version (12) is above the largest allowed (10)"},
            {"mask 8", "1", {.mask = 8}, false, "the mask is 0 to 7, not 8"},
            {"nothing", "", {}, false, "there is no data to encode"},
            {"GS1 beyond ASCII", "10\xC3\xA9", {.gs1 = true}, false, "GS1 data is ASCII; byte 3 is not"},
            {"a million Greek letters, refused without a candidate each",
             [] {
                 std::string text;
                 for (int i = 0; i < 1000000; ++i)
                     text += "\xCE\xB1";
                 return text;
             }(),
             {},
             false,
             "QR Code holds at most 2330 bytes at level M, not 1000000"},
            {"bytes at H",
             std::string(1274, '\x80'),
             {'H'},
             true,
             "QR Code holds at most 1273 bytes at level H, not 1274"},
        },
        [](const std::string& data, const qr::Options& options, bool bytes, const char* refusal) {
            const auto result = bytes ? qr::encodeBytes(data, options) : qr::encodeText(data, options);
            ASSERT_TRUE(std::holds_alternative<std::string>(result));
            EXPECT_EQ(std::get<std::string>(result), refusal);
        });
}

// The penalty of hand-made 21 x 21 matrices, each rule counted by hand.
TEST(QrCode, MaskPenaltyRules)
{
    forEachCase(
        Cases<std::function<bool(int, int)>, int>{
            // 42 lines of 21 (19 each), 400 blocks (3 each), 0 % dark (100).
            {"all light", [](int, int) { return false; }, 798 + 1200 + 100},
            {"chequered", [](int r, int c) { return (r + c) % 2 == 0; }, 0},
            // Rule 3 once; runs 774, blocks 1152, 5 dark of 441 (90).
            {"a finder's row in the middle",
             [](int r, int c) { return r == 10 && c >= 7 && c <= 13 && c != 8 && c != 12; },
             774 + 1152 + 40 + 90},
            {"the same against the edge, light beyond it",
             [](int r, int c) { return r == 10 && c <= 6 && c != 1 && c != 5; }, 2064},
            {"hemmed in by dark modules on both sides",
             [](int r, int c) {
                 return r == 10 && (c == 3 || c == 13 || (c >= 5 && c <= 11 && c != 6 && c != 10));
             },
             1981},
        },
        [](const std::function<bool(int, int)>& dark, int penalty) {
            std::vector<std::uint8_t> modules(21 * 21);
            for (int r = 0; r < 21; ++r)
                for (int c = 0; c < 21; ++c)
                    modules[static_cast<std::size_t>(r * 21 + c)] = dark(r, c) ? 1 : 0;
            EXPECT_EQ(qr::maskPenalty(modules, 21), penalty);
        });
}

} // namespace
} // namespace larkspan::test
