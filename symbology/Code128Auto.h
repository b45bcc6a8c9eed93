#pragma once
// The shortest Code 128 symbol for a text: code sets A, B and C chosen per
// character, with SHIFT where it saves a symbol character. Pure: input units
// in, symbol values out; Code128PatternOf gives their bars.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace larkspan {

// An input unit: an ASCII character 0..127, or a function character.
enum Code128Function : int { kFnc1 = 256 + 1, kFnc2, kFnc3, kFnc4 };

// The units of a Windows-1252 text as the window's Code 128 reads it: ASCII
// as itself, 185 FNC1, 178 FNC2, 179 FNC3, 188 FNC4. nullopt with the
// 1-based position of the first other byte in *badPosition.
std::optional<std::vector<int>> code128Units(std::string_view text, std::size_t* badPosition = nullptr);

// The symbol values, start to stop: a start character, the data in the
// fewest symbol characters any valid encoding has, the check character and
// the stop (106). FNC2, FNC3 and FNC4 are encoded in code set A or B, FNC1 in
// any. Throws std::invalid_argument for an empty input or a unit outside
// 0..127 and the four functions.
std::vector<int> code128ShortestValues(std::span<const int> units);

} // namespace larkspan
