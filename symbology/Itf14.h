#pragma once
// ITF-14: the 14 digits of a GTIN in Interleaved 2 of 5. Pure: digits in,
// narrow and wide elements out; the renderer sets the widths, the quiet
// zones and the bearer bars.
#include <string_view>
#include <vector>

namespace larkspan::itf {

struct Element
{
    bool bar = false;
    bool wide = false;
    friend bool operator==(const Element&, const Element&) = default;
};

// Start (narrow bar, space, bar, space), the seven digit pairs (the first
// digit of a pair in the bars, the second in the spaces), stop (wide bar,
// narrow space, narrow bar): 4 + 70 + 3 elements. Throws
// std::invalid_argument unless text is 14 ASCII digits.
std::vector<Element> encodeItf14(std::string_view text);

} // namespace larkspan::itf
