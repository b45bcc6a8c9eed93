#include "Code128Encoding.h"

#include <stdexcept>

namespace larkspan {

namespace {

// Builds a pattern from its widths written as digits, as the standard's table prints them.
constexpr Code128Pattern widthsOf(std::string_view digits)
{
    Code128Pattern pattern;
    for (const char d : digits)
        pattern.widths[pattern.count++] = static_cast<std::uint8_t>(d - '0');
    return pattern;
}

// ISO/IEC 15417 symbol character table: bar/space widths of values 0..105 and the stop (106).
constexpr std::array<Code128Pattern, 107> kPatterns = {
    widthsOf("212222"), widthsOf("222122"), widthsOf("222221"), widthsOf("121223"), widthsOf("121322"),
    widthsOf("131222"), widthsOf("122213"), widthsOf("122312"), widthsOf("132212"), widthsOf("221213"),
    widthsOf("221312"), widthsOf("231212"), widthsOf("112232"), widthsOf("122132"), widthsOf("122231"),
    widthsOf("113222"), widthsOf("123122"), widthsOf("123221"), widthsOf("223211"), widthsOf("221132"),
    widthsOf("221231"), widthsOf("213212"), widthsOf("223112"), widthsOf("312131"), widthsOf("311222"),
    widthsOf("321122"), widthsOf("321221"), widthsOf("312212"), widthsOf("322112"), widthsOf("322211"),
    widthsOf("212123"), widthsOf("212321"), widthsOf("232121"), widthsOf("111323"), widthsOf("131123"),
    widthsOf("131321"), widthsOf("112313"), widthsOf("132113"), widthsOf("132311"), widthsOf("211313"),
    widthsOf("231113"), widthsOf("231311"), widthsOf("112133"), widthsOf("112331"), widthsOf("132131"),
    widthsOf("113123"), widthsOf("113321"), widthsOf("133121"), widthsOf("313121"), widthsOf("211331"),
    widthsOf("231131"), widthsOf("213113"), widthsOf("213311"), widthsOf("213131"), widthsOf("311123"),
    widthsOf("311321"), widthsOf("331121"), widthsOf("312113"), widthsOf("312311"), widthsOf("332111"),
    widthsOf("314111"), widthsOf("221411"), widthsOf("431111"), widthsOf("111224"), widthsOf("111422"),
    widthsOf("121124"), widthsOf("121421"), widthsOf("141122"), widthsOf("141221"), widthsOf("112214"),
    widthsOf("112412"), widthsOf("122114"), widthsOf("122411"), widthsOf("142112"), widthsOf("142211"),
    widthsOf("241211"), widthsOf("221114"), widthsOf("413111"), widthsOf("241112"), widthsOf("134111"),
    widthsOf("111242"), widthsOf("121142"), widthsOf("121241"), widthsOf("114212"), widthsOf("124112"),
    widthsOf("124211"), widthsOf("411212"), widthsOf("421112"), widthsOf("421211"), widthsOf("212141"),
    widthsOf("214121"), widthsOf("412121"), widthsOf("111143"), widthsOf("111341"), widthsOf("131141"),
    widthsOf("114113"), widthsOf("114311"), widthsOf("411113"), widthsOf("411311"), widthsOf("113141"),
    widthsOf("114131"), widthsOf("311141"), widthsOf("411131"), widthsOf("211412"), widthsOf("211214"),
    widthsOf("211232"), widthsOf("2331112"),
};
static_assert(kPatterns.size() == 107);
static_assert(kPatterns[kCode128StartBValue].modules() == 11 && kPatterns[kCode128StopValue].modules() == 13);

Code128Symbol symbolOf(int value) { return {value, kPatterns[static_cast<std::size_t>(value)]}; }

} // namespace

Code128Pattern Code128PatternOf(int value)
{
    if (value < 0 || value >= static_cast<int>(kPatterns.size()))
        throw std::out_of_range("Code 128 symbol value out of range");
    return kPatterns[static_cast<std::size_t>(value)];
}

bool Code128AcceptsChar(unsigned char c)
{
    return (c >= 32 && c <= 127) || c == kCode128Dle || c == 178 || c == 179 || c == 185 || c == 188;
}

std::optional<int> Code128ValueOf(unsigned char c)
{
    if (c >= 32 && c <= 127)
        return c - 32;
    switch (c) {
    case 179: return 96; // FNC3
    case 178: return 97; // FNC2
    case 188: return 100; // FNC4
    case 185: return 102; // FNC1
    default: return std::nullopt;
    }
}

std::vector<Code128Symbol> Code128Symbols(std::string_view text, bool withCheck)
{
    std::vector<Code128Symbol> symbols;
    if (text.empty())
        return symbols;
    symbols.reserve(text.size() + 3);
    symbols.push_back(symbolOf(kCode128StartBValue));
    // Reduced at every step, so no text length can overflow the sum.
    std::int64_t sum = kCode128StartBValue;
    std::int64_t weight = 1;
    const auto add = [&](int value) {
        symbols.push_back(symbolOf(value));
        sum = (sum + weight * value) % kCode128CheckModulus;
        weight = weight % kCode128CheckModulus + 1;
    };
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!Code128AcceptsChar(c))
            throw std::invalid_argument("character not accepted by Code 128");
        if (c == kCode128Dle) {
            // Code set B has no DLE; SHIFT reads the next symbol in code set A.
            add(kCode128ShiftValue);
            add(kCode128DleValueSetA);
        } else {
            add(*Code128ValueOf(c));
        }
    }
    if (withCheck)
        symbols.push_back(symbolOf(static_cast<int>(sum)));
    symbols.push_back(symbolOf(kCode128StopValue));
    return symbols;
}

std::int64_t Code128TotalModules(std::span<const Code128Symbol> symbols)
{
    std::int64_t total = 0;
    for (const auto& symbol : symbols)
        total += symbol.pattern.modules();
    return total;
}

} // namespace larkspan
