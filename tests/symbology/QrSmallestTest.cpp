// The smallest symbols: cases where a QR Code came out a version larger than
// zint's for the same data (bench/matrix-sizes.sh), each read back.
#include "QrRead.h"

#include "support/Cases.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

// Kanji between short ASCII runs: Kanji mode without an ECI pays two
// segment headers a Kanji; under ECI 20 the double bytes join the bytes in
// one segment. Found comparing sizes with zint given ECI 20 (bench/matrix-sizes.sh).
// "ab日cd本ef語" in versions 1-9: ECI 20 12 + 12 + 12 bytes 96 = 120 bits;
// UTF-8 (ECI 26) 12 + 12 + 15 bytes 120 = 144; no ECI 3 x (28 + 25) = 159.
// 1-M holds 128 bits, 1-L 152 (table 7).
TEST(QrCode, ShiftJisBytesOnlyForASmallerSymbol)
{
    const char* text = "ab\xE6\x97\xA5"
                       "cd\xE6\x9C\xAC"
                       "ef\xE8\xAA\x9E";
    forEachCase(
        Cases<char, int, int>{
            {"at M only ECI 20 fits version 1", 'M', 1, 20},
            {"at L UTF-8 fits version 1 too: fewer bits are no reason", 'L', 1, 26},
            {"at H only ECI 20 fits version 2 (128 bits; 3-H next)", 'H', 2, 20},
        },
        [&](char level, int version, int eci) {
            const qr::Symbol symbol = symbolOf(qr::encodeText(text, {level}));
            EXPECT_EQ(symbol.version, version);
            EXPECT_EQ(symbol.eci, eci);
            const Decoded read = readBack(symbol);
            ASSERT_TRUE(read.ok);
            EXPECT_EQ(read.text, text);
        });
}

// A '%' of GS1 data is "%%" in alphanumeric mode, which must end its segment:
// libzxing 1.4 drops what follows "%%" in a segment. Found comparing sizes
// with zint (bench/matrix-sizes.sh): the '%' went in byte mode, a version
// larger where it ends the data.
TEST(QrCode, Gs1PercentEndsItsAlphanumericSegment)
{
    forEachCase(
        Cases<const char*, char, int, int>{
            // FNC1 4 + header 4 + 9 + 20 characters in 110 = 127 bits, within
            // 2-H's 16 data codewords (128 bits); as a byte the '%' took
            // 13 + 99 + 20 + 4 = 136 bits, version 3.
            {"at the end of the data", "10ABCDEFGHIJKLMNOP%", 'H', 2, 127},
            // 4 + (13 + 66) + (13 + 44): two segments, "%%" closing the first;
            // one segment would be 127 bits, and 2-H holds 128.
            {"in the middle", "10ABCDEFGH%IJKLMNOP", 'H', 3, 140},
        },
        [](const char* data, char level, int version, int bits) {
            const auto plan = qr::planText(data, {.level = level, .gs1 = true});
            ASSERT_TRUE(std::holds_alternative<qr::Plan>(plan));
            EXPECT_EQ(std::get<qr::Plan>(plan).version, version);
            const qr::Message& message = std::get<qr::Plan>(plan).message;
            EXPECT_EQ(message.bits, bits);
            for (const qr::Segment& segment : message.segments) {
                const std::size_t at = segment.data.find("%%");
                EXPECT_TRUE(at == std::string::npos || at + 2 == segment.data.size()) << segment.data;
            }
            const Decoded read = readBack(symbolOf(qr::encodeText(data, {.level = level, .gs1 = true})));
            EXPECT_EQ(read.symbologyIdentifier, "]Q3");
            EXPECT_EQ(read.bytes, data);
        });
}

} // namespace
} // namespace larkspan::test
