#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace larkspan {

// One drawing step of a Code 39 symbol: a bar or a space so many modules wide.
struct ModuleRun
{
    bool bar = false;
    int modules = 1;

    friend bool operator==(const ModuleRun&, const ModuleRun&) = default;
};

// The runs of a Code 39 symbol, and what went into it.
struct Code39Symbol
{
    std::vector<ModuleRun> runs; // left to right, first run a space
    int totalModules = 0;        // 13 per character (start and stop included) + 1
};

// The pattern of one code in the single-byte code page, in the notation
// "1" = narrow space + narrow bar, "2" = narrow space + wide bar, " " = one
// more narrow space. Empty for codes that Code 39 cannot encode. The start
// and stop characters are the codes 1 and 2.
std::string_view code39Pattern(unsigned char code);

// True when the (upper-case, Windows-1252) character can stand in the data:
// it has a pattern and is neither "*" nor the start and stop codes 1 and 2,
// which would end the symbol in the middle.
bool code39AcceptsChar(unsigned char code);

// The symbol of an upper-case Windows-1252 text: start, the characters, stop,
// and a trailing narrow space. Nullopt when any character is not accepted.
std::optional<Code39Symbol> code39Encode(std::string_view upperCaseText);

} // namespace larkspan
