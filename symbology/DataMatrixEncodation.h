#pragma once
// Data Matrix ECC 200 data encodation (ISO/IEC 16022, 5.2): a message to the
// fewest data codewords. A shortest-path search over the six schemes (ASCII
// with digit pairs and Upper Shift, C40, Text, X12, EDIFACT, Base 256) and
// every switch between them; the standard's own look-ahead (annex P) is not
// always shortest. The end of data depends on the room left in the symbol,
// so the search runs for one capacity at a time:
//   C40, Text, X12: a triple ends each pair of codewords. With no data left
//     the scheme unlatches (254) only when codewords remain; two C40 or Text
//     values left take a pad value 0 (Shift 1) to a triple; with one
//     codeword left the last character (or digit pair) may follow in ASCII
//     without the unlatch. A triple is never cut short in the middle of data.
//   EDIFACT: four values in three codewords. A reader returns to ASCII by
//     itself when a group would start with two codewords or fewer left, so
//     there the rest of the data (at most two ASCII codewords) and the pads
//     follow with no unlatch, and no group may start there; elsewhere the
//     unlatch value 31 ends the scheme, its codeword filled with zero bits.
//   Base 256: a length of one codeword (up to 249 bytes) or two; a segment
//     that ends the symbol exactly may give its length as 0 instead. Its
//     codewords take the 255-state randomising.
//   Pads: 129, then 129 with the 253-state randomising.
// Pure: no Qt.
#include <cstdint>
#include <optional>
#include <vector>

namespace larkspan::datamatrix {

inline constexpr int kFnc1 = 256; // a unit that is FNC1, not a byte

struct Message
{
    std::vector<int> units;         // bytes 0-255, and kFnc1
    std::vector<std::uint8_t> head; // ASCII codewords before the data: 232 for GS1, or an ECI
};

// The data codewords of a symbol with `capacity` of them: the message in the
// fewest codewords, then the pads, exactly `capacity` long; nullopt when the
// message does not fit. *used, when given, is the count before the pads.
std::optional<std::vector<std::uint8_t>> encodeData(const Message& message, int capacity,
                                                    int* used = nullptr);

// The codewords the message takes in a symbol of `capacity` (before any
// unlatch and pads the end adds), found as encodeData finds them but not
// written; nullopt when it does not fit. Any capacity from this one on fits.
std::optional<int> codewordsAt(const Message& message, int capacity);

// The smallest capacity encodeData fits the message in (a symbol that holds
// more fits it too).
int codewordsNeeded(const Message& message);

} // namespace larkspan::datamatrix
