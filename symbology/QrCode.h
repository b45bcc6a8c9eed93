#pragma once
// QR Code (ISO/IEC 18004, Model 2): a text or bytes to a symbol's modules.
// Pure: no drawing; the caller adds the quiet zone (4 modules) and paints.
//
// Text is UTF-8. Numeric, alphanumeric, byte and Kanji segments are chosen
// for the fewest bits (see QrSegments.h), and the smallest version that
// holds them at the level is used. The character set byte mode carries is
// announced by an ECI where a reader could not know it:
//   - ASCII text: no ECI;
//   - text within ISO/IEC 8859-1: ECI 3, so readers do not guess a code page;
//   - other text: each ISO/IEC 8859 part (2 to 16) that holds all of it, and
//     UTF-8 (ECI 26); the one giving the smallest symbol, the 8859 part on a
//     tie.
// Where no byte segment needs more than ASCII, the text may also go without
// an ECI, its other characters in Kanji mode: the double bytes Shift JIS
// gives JIS X 0208's characters, through Qt's Shift_JIS converter (none
// where Qt was built without ICU). Or, only where it gives a smaller symbol
// than all of these, under ECI 20 (Shift JIS), its double bytes in byte mode
// as well as in Kanji mode. Kanji mode is used only so: libzxing 1.4, the
// reader the program checks with, misreads the byte segments of another ECI
// that follow a Kanji segment.
//
// Bytes (encodeBytes) go as they are, with no ECI and no Kanji mode.
//
// GS1 QR Code (Options::gs1): FNC1 in first position; the data is ASCII
// element strings with GS (0x1D) after each variable-length one, written as
// GS in byte mode and as '%' in alphanumeric mode. A '%' of the data is "%%"
// in alphanumeric mode only at the end of a segment (libzxing 1.4 drops the
// rest of the segment after a "%%"), or a byte.
// The element strings are not checked here (symbology/Gs1.h does).
#include "QrSegments.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace larkspan::qr {

struct Options
{
    char level = 'M';    // error correction: 'L', 'M', 'Q' or 'H' (7, 15, 25, 30 % restorable)
    int minVersion = 1;  // the smallest version to use
    int maxVersion = 40; // the largest allowed; minVersion == maxVersion fixes it
    bool gs1 = false;    // GS1 QR Code: FNC1 in first position
    int mask = -1;       // 0..7 forces that mask; otherwise the lowest penalty
};

struct Symbol
{
    int version = 0;
    int size = 0;                      // modules a side: 17 + 4 x version
    std::vector<std::uint8_t> modules; // size x size, row by row from the top left, 1 dark
    char level = 'M';
    int mask = 0;
    int eci = 0; // the ECI the data announces, 0 none

    bool dark(int row, int col) const { return modules[static_cast<std::size_t>(row * size + col)] != 0; }
};

// What would be written: the version and the message (ECI, FNC1, segments).
struct Plan
{
    int version = 0;
    Message message;
};

// Refusals are one line, for example "the data needs version 12 at level H;
// at most version 10 was allowed" or "QR Code holds at most 2953 bytes at
// level L, not 3100".
std::variant<Plan, std::string> planText(std::string_view utf8, const Options& options = {});
std::variant<Plan, std::string> planBytes(std::string_view bytes, const Options& options = {});
std::variant<Symbol, std::string> encodeText(std::string_view utf8, const Options& options = {});
std::variant<Symbol, std::string> encodeBytes(std::string_view bytes, const Options& options = {});

// The `count` Reed-Solomon error correction codewords of one block over
// GF(256) (x^8 + x^4 + x^3 + x^2 + 1), generator roots alpha^0 .. alpha^(count-1).
std::vector<std::uint8_t> errorCorrection(std::span<const std::uint8_t> data, int count);

} // namespace larkspan::qr
