#pragma once

// Code 128, code set B, one symbol per input character: which characters the
// engine accepts, their symbol values, and the bar/space patterns to draw.
// Pure: bytes in (Windows-1252), values and module widths out; no Qt.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace larkspan {

// Bar/space widths of one symbol character in modules, bar first: six
// elements (three bars, three spaces) for values 0..105, seven for the stop.
struct Code128Pattern
{
    std::array<std::uint8_t, 7> widths{}; // unused tail elements are 0
    std::uint8_t count = 0;

    constexpr std::span<const std::uint8_t> elements() const& { return {widths.data(), count}; }
    // A view into a temporary pattern would dangle past the expression.
    std::span<const std::uint8_t> elements() const&& = delete;
    constexpr int modules() const
    {
        int sum = 0;
        for (std::uint8_t i = 0; i < count; ++i)
            sum += widths[i];
        return sum;
    }
};

inline constexpr int kCode128ShiftValue = 98;   // SHIFT: next symbol in code set A
inline constexpr int kCode128StartBValue = 104; // START B
inline constexpr int kCode128StopValue = 106;   // STOP (13 modules)
inline constexpr int kCode128DleValueSetA = 80; // DLE (code 16) in code set A
inline constexpr unsigned char kCode128Dle = 16;
inline constexpr int kCode128CheckModulus = 103;

// The pattern of a symbol value 0..106 (106 = the stop). Throws
// std::out_of_range for any other value.
Code128Pattern Code128PatternOf(int value);

// True when the Windows-1252 byte c may appear in the data: printable ASCII
// (32..126), DEL (127), DLE (16), and the codes 178, 179, 185, 188.
bool Code128AcceptsChar(unsigned char c);

// The code set B value of a character that becomes one symbol: 0..95 for
// codes 32..127, 96 (FNC3) for 179, 97 (FNC2) for 178, 100 (FNC4) for 188,
// 102 (FNC1) for 185. nullopt for DLE, which becomes two symbols (SHIFT and
// DLE of code set A, see Code128Symbols), and for every rejected character.
std::optional<int> Code128ValueOf(unsigned char c);

struct Code128Symbol
{
    int value = 0; // 0..106
    Code128Pattern pattern;
};

// The symbols to draw for text (Windows-1252 bytes), left to right: START B,
// one symbol per character (DLE: SHIFT then 80), the check character when
// withCheck is true, and the stop. The check character is
// (104 + sum of k * v_k) mod 103 over the data symbols, k counting from 1.
// An empty text gives an empty list. Every character must pass
// Code128AcceptsChar; otherwise std::invalid_argument is thrown.
std::vector<Code128Symbol> Code128Symbols(std::string_view text, bool withCheck);

// Total width of symbols in modules.
std::int64_t Code128TotalModules(std::span<const Code128Symbol> symbols);

} // namespace larkspan
