#pragma once
// GS1 numbers and element strings: check digits, the digits a GTIN symbol
// carries, and the application identifiers of GS1-128 written in parentheses.
// Pure: text in, values or one message out; no Qt.
#include <string>
#include <string_view>
#include <vector>

namespace larkspan::gs1 {

// The GS1 check digit (0-9) of a string of digits, without its check digit:
// weights 3, 1, 3, ... from the right (the GS1 standard, 7.9.1).
// Throws std::invalid_argument unless digits is 1 to 17 ASCII digits.
int checkDigit(std::string_view digits);

// A number with its check digit, or why the text is not one. message is empty
// on success.
struct Digits
{
    std::string digits;
    std::string message;
};

// The digits of a fixed-length GTIN-style number of fullLength digits (8, 13
// or 14): the text is fullLength - 1 digits (the check digit is appended) or
// fullLength digits (the last is checked). Messages:
// "character 5 is not a digit", "NAME takes 12 or 13 digits, not 11",
// "the check digit should be 7, not 3".
Digits completeNumber(std::string_view text, std::size_t fullLength, std::string_view name);

// One application identifier and its data.
struct Element
{
    std::string ai;
    std::string data;
    bool variableLength = false; // FNC1 follows it unless it is last
};

struct ElementStrings
{
    std::vector<Element> elements;
    std::string message; // empty on success
};

// Parses "(01)09501101530003(17)261231(10)AB-12" and checks each element
// against the table of common identifiers: 00, 01, 02, 10, 11, 13, 15, 17,
// 21, 30, 37, 310n-369n, 400, 410-414, 420, 421. Fixed and maximum lengths,
// digit-only fields, the check digits of GTIN, SSCC and GLN, and dates
// (YYMMDD, DD 00 meaning the month's end). Messages name the identifier:
// "AI 17: 261331 is not a date", "AI 01: character 3 is not a digit",
// "AI 99 is not supported", "the text must start with an AI in parentheses".
ElementStrings parseElementStrings(std::string_view text);

// The human-readable form: each AI in parentheses followed by its data.
std::string humanReadable(const std::vector<Element>& elements);

} // namespace larkspan::gs1
