#pragma once

// UPC-A and UPC-E encoding: digits in, the symbol's elements out. No pixels
// and no Qt; the renderer places the elements.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace larkspan::upc {

enum class Shade : std::uint8_t { Space, Bar };

// Guards reach the full height of the symbol; digits and the centre guard stop
// short of it to leave room for the printed digits.
enum class BarHeight : std::uint8_t { Full, Short };

// One bar or space, modules >= 1.
struct Element
{
    int modules = 1;
    Shade shade = Shade::Space;
    BarHeight height = BarHeight::Short;

    bool operator==(const Element&) const = default;
};

inline constexpr std::size_t kUpcADigits = 12;
inline constexpr std::size_t kUpcEDigits = 6;

// The elements of one symbol, left to right from the start guard.
// failedPosition is the 1-based position of the first character that is not an
// ASCII digit or is missing; elements then end where that position would have
// been drawn.
struct Symbol
{
    std::vector<Element> elements;
    std::optional<std::size_t> failedPosition;
};

// Start guard bar-space-bar, shared by UPC-A and UPC-E: 3 elements, full height.
std::span<const Element> startGuard();

// Check digit (0-9) of a UPC-A number from its first 11 digits.
// Throws std::invalid_argument unless elevenDigits is 11 ASCII digits.
int checkDigit(std::string_view elevenDigits);

// The 11 UPC-A digits (number system 0, without check digit) that six
// zero-suppressed UPC-E digits stand for. Throws std::invalid_argument unless
// sixDigits is 6 ASCII digits.
std::string expandUpcE(std::string_view sixDigits);

// The check digit of six UPC-E digits: that of their UPC-A expansion.
// Throws std::invalid_argument unless sixDigits is 6 ASCII digits.
int upcECheckDigit(std::string_view sixDigits);

// UPC-A from characters 1 to 12 of text, exactly as typed: the twelfth is
// drawn as given, right or wrong. 95 modules when all 12 are digits; further
// characters are ignored.
Symbol encodeUpcA(std::string_view text);

// Zero-suppressed UPC-E, number system 0, of characters 1 to 6 of text: the
// digits' parity carries the computed check digit. 51 modules when all six are
// digits. The parity needs all six, so a bad position leaves only the start
// guard.
Symbol encodeUpcE(std::string_view text);

// EAN-13 of 13 digits, check digit included and not looked at: the first
// digit is carried by the parity of digits 2 to 7 and printed outside the
// guards. 95 modules. Throws std::invalid_argument unless 13 ASCII digits.
std::vector<Element> encodeEan13(std::string_view thirteenDigits);

// EAN-8 of 8 digits, check digit included: four odd-parity digits, the
// centre guard, four right-hand digits. 67 modules. Throws
// std::invalid_argument unless 8 ASCII digits.
std::vector<Element> encodeEan8(std::string_view eightDigits);

} // namespace larkspan::upc
