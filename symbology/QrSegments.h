#pragma once
// QR Code's data modes and the shortest path through them. A message is a
// run of segments, each a mode indicator, a character count and the
// characters; which mode carries which character is chosen for the fewest
// bits over every way of splitting the text (dynamic programming per
// character, not a greedy look-ahead). The count fields widen at versions 10
// and 27, so the answer depends on the version's range.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace larkspan::qr {

enum class Mode : std::uint8_t { Numeric, Alphanumeric, Byte, Kanji };

// One character of the text as each mode would carry it.
struct Unit
{
    std::string bytes;             // its bytes in byte mode; empty: not in byte mode
    std::string alphanumeric;      // its alphanumeric characters ('%' for GS1's GS); empty: not
    bool digit = false;            // numeric mode (its alphanumeric form is the digit)
    std::uint16_t kanji = 0;       // its Shift JIS double byte in Kanji mode; 0: not
    bool endsAlphanumeric = false; // in alphanumeric mode, the last of its segment
};

struct Segment
{
    Mode mode = Mode::Byte;
    // As the mode writes them: digits, alphanumeric characters, bytes, or
    // Shift JIS byte pairs.
    std::string data;
    int count() const
    {
        return mode == Mode::Kanji ? static_cast<int>(data.size() / 2) : static_cast<int>(data.size());
    }
};

struct Message
{
    int eci = 0;       // the ECI assignment announced first; 0 none
    bool fnc1 = false; // FNC1 in first position: a GS1 QR Code
    std::vector<Segment> segments;
    int bits = 0; // the bit stream's length before the terminator
};

// Width of the character count field.
int countBits(Mode mode, int version);

// The bits a message takes at `version` (headers, counts and characters).
int messageBits(const Message& message, int version);

// The message with the fewest bits for units at `version` (only its range
// 1-9, 10-26 or 27-40 matters), after an ECI header (eci > 0) and FNC1 first
// (fnc1); nullopt when a unit fits no mode.
std::optional<Message> shortestMessage(std::span<const Unit> units, int version, int eci, bool fnc1);

// The data codewords: the message, the terminator, zero bits to a codeword
// boundary and the alternating pad codewords, `capacity` codewords in all.
// Throws std::length_error when the message does not fit.
std::vector<std::uint8_t> messageCodewords(const Message& message, int version, int capacity);

} // namespace larkspan::qr
