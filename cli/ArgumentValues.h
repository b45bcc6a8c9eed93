#pragma once
// Reading option values: shared by the options of the single command, the
// batch and the labels.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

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

// Digits with at most one decimal point, no sign or exponent: "0.33", "50".
inline std::optional<double> decimalNumber(std::string_view text)
{
    if (text.empty() || text.size() > 12 || text.front() == '.' || text.back() == '.')
        return std::nullopt;
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != '.')
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace larkspan::cli
