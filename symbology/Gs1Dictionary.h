#pragma once
// Every GS1 Application Identifier as GS1's Barcode Syntax Dictionary gives
// it. The table itself, Gs1Dictionary.cpp, is written by scripts/gs1-table.py
// from the dictionary file; this header is kept by hand.
#include <cstdint>
#include <span>
#include <string_view>

namespace larkspan::gs1 {

// The characters a component may hold: N digits, X GS1's 82-character set,
// Y its 39-character set, Z the base64url set of 64.
enum class Cset : std::uint8_t { N, X, Y, Z };

// One part of an AI's data, read in turn from the front of the data.
struct Component
{
    Cset cset;
    std::uint8_t minLength; // equals maxLength unless the part is "..n"
    std::uint8_t maxLength;
    bool optional; // "[...]": may be left out once the data is used up
    std::span<const std::string_view> checks; // names of checks, e.g. "csum"
};

// AIs or patterns ("01", "31nn", "394n": n stands for any digit).
using AiList = std::span<const std::string_view>;
// Alternatives, each a list of AIs that go together ("01+21,03+21").
using AiGroups = std::span<const AiList>;

struct AiEntry
{
    std::string_view ai;
    bool predefinedLength; // "*": no FNC1 needed after it
    bool dlDataAttribute;  // "?": allowed as a GS1 Digital Link data attribute
    std::span<const Component> components;
    // Each req= attribute: one of its groups must be present, all of that
    // group's AIs. Every req= of the entry must hold.
    std::span<const AiGroups> required;
    AiList excluded; // ex=: none of these may appear with it (itself aside)
    bool dlPrimaryKey; // dlpkey, with or without qualifiers
    // dlpkey=22,10,21|235: alternative ordered sequences of qualifier AIs.
    AiGroups dlQualifiers;
    std::string_view title;
};

// Every entry, sorted by AI; ranges such as 3100-3105 give one entry per AI.
std::span<const AiEntry> dictionary();

// The entry of one AI, or nullptr when the dictionary has none.
const AiEntry* findAi(std::string_view ai);

} // namespace larkspan::gs1
