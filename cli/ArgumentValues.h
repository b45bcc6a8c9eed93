#pragma once
// Reading option values: shared by the options of the single command, the
// batch and the labels.
#include <optional>
#include <string_view>

namespace larkspan::cli {

// Digits only, at most maxDigits of them (so no overflow): nullopt for
// anything else, a sign, a space or an empty text included.
inline std::optional<int> wholeNumber(std::string_view text, std::size_t maxDigits = 3)
{
    if (text.empty() || text.size() > maxDigits || maxDigits > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace larkspan::cli
