#include "Itf14.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace larkspan::itf {

namespace {

// ISO/IEC 16390 table 1: each digit as five elements, N narrow, W wide.
constexpr std::array<std::string_view, 10> kDigits{"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                                   "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};

constexpr bool digitsWellFormed()
{
    for (std::size_t d = 0; d < kDigits.size(); ++d) {
        if (kDigits[d].size() != 5 || std::count(kDigits[d].begin(), kDigits[d].end(), 'W') != 2)
            return false;
        for (std::size_t e = 0; e < d; ++e)
            if (kDigits[d] == kDigits[e])
                return false;
    }
    return true;
}
static_assert(digitsWellFormed(), "two wide elements of five in each digit, no two digits alike");

constexpr std::size_t kDigitCount = 14;

} // namespace

std::vector<Element> encodeItf14(std::string_view text)
{
    if (text.size() != kDigitCount || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw std::invalid_argument("encodeItf14 needs 14 digits");
    std::vector<Element> out{{true, false}, {false, false}, {true, false}, {false, false}};
    for (std::size_t i = 0; i < kDigitCount; i += 2) {
        const std::string_view bars = kDigits[static_cast<std::size_t>(text[i] - '0')];
        const std::string_view spaces = kDigits[static_cast<std::size_t>(text[i + 1] - '0')];
        for (std::size_t k = 0; k < 5; ++k) {
            out.push_back({true, bars[k] == 'W'});
            out.push_back({false, spaces[k] == 'W'});
        }
    }
    out.insert(out.end(), {{true, true}, {false, false}, {true, false}});
    return out;
}

} // namespace larkspan::itf
