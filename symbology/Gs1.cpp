#include "Gs1.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace larkspan::gs1 {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string positionOfNonDigit(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!isDigit(text[i]))
            return "character " + std::to_string(i + 1) + " is not a digit";
    return {};
}

std::string checkDigitProblem(std::string_view number)
{
    const int expected = checkDigit(number.substr(0, number.size() - 1));
    const int given = number.back() - '0';
    if (expected == given)
        return {};
    return "the check digit should be " + std::to_string(expected) + ", not " + std::to_string(given);
}

enum class Kind : unsigned char {
    Digits,     // N: digits only
    Alnum,      // X: GS1's 82-character set
    Date,       // N6 as YYMMDD
    CheckedNum, // N with a GS1 check digit as its last digit
    Country,    // N3 then X..9
};

struct AiRule
{
    std::string_view first; // the AI, or its first three digits for 310n-369n
    std::size_t minLength, maxLength;
    Kind kind;
};

// Common application identifiers, the GS1 standard, 3.2 ("GS1
// Application Identifiers in numerical order"). Predefined-length ones
// (figure 5.10.1-2: 00-04, 11-20, 31-36, 41) need no FNC1 after them.
constexpr std::array<AiRule, 16> kRules{{
    {"00", 18, 18, Kind::CheckedNum}, // SSCC
    {"01", 14, 14, Kind::CheckedNum}, // GTIN
    {"02", 14, 14, Kind::CheckedNum}, // GTIN of contained trade items
    {"10", 1, 20, Kind::Alnum},       // batch or lot number
    {"11", 6, 6, Kind::Date},         // production date
    {"13", 6, 6, Kind::Date},         // packaging date
    {"15", 6, 6, Kind::Date},         // best before date
    {"17", 6, 6, Kind::Date},         // expiration date
    {"21", 1, 20, Kind::Alnum},       // serial number
    {"30", 1, 8, Kind::Digits},       // variable count of items
    {"37", 1, 8, Kind::Digits},       // count of trade items
    {"3", 6, 6, Kind::Digits},        // 310n-369n: measures, n the decimal point's place
    {"400", 1, 30, Kind::Alnum},      // customer's purchase order number
    {"41", 13, 13, Kind::CheckedNum}, // 410-414: GLNs
    {"420", 1, 20, Kind::Alnum},      // ship-to postal code
    {"421", 4, 12, Kind::Country},    // ship-to postal code with ISO country code
}};

// The rule of an AI, or nullptr when it is not in the table.
const AiRule* ruleOf(std::string_view ai)
{
    auto rule = [](std::string_view first) -> const AiRule* {
        const auto* found =
            std::find_if(kRules.begin(), kRules.end(), [&](const AiRule& r) { return r.first == first; });
        return found == kRules.end() ? nullptr : found;
    };
    if (ai.size() == 2 && ai != "41")
        return rule(ai);
    if (ai.size() == 3 && (ai == "400" || ai == "420" || ai == "421"))
        return rule(ai);
    if (ai.size() == 3 && ai >= "410" && ai <= "414")
        return rule("41");
    if (ai.size() == 4 && ai >= "3100" && ai <= "3699")
        return rule("3");
    return nullptr;
}

bool predefinedLength(std::string_view ai)
{
    const std::string_view two = ai.substr(0, 2);
    return two <= "04" || (two >= "11" && two <= "20") || (two >= "31" && two <= "36") || two == "41";
}

// GS1 AI encodable character set 82 (the GS1 standard, figure 7.11-1).
bool inCharacterSet82(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c))
        return true;
    return std::string_view("!\"%&'()*+,-./:;<=>?_").find(c) != std::string_view::npos;
}

bool isDate(std::string_view yymmdd)
{
    const int year = std::stoi(std::string(yymmdd.substr(0, 2)));
    const int month = std::stoi(std::string(yymmdd.substr(2, 2)));
    const int day = std::stoi(std::string(yymmdd.substr(4, 2)));
    if (month < 1 || month > 12)
        return false;
    // Every year of 2000-2099 divisible by 4 is a leap year; GS1 dates fall
    // within 50 years of today, so 1900 never comes up.
    constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = month == 2 && year % 4 != 0 ? 28 : kDays[static_cast<std::size_t>(month - 1)];
    return day <= last; // 00: the last day of the month
}

std::string problemWith(const AiRule& rule, std::string_view data)
{
    if (data.size() < rule.minLength || data.size() > rule.maxLength) {
        if (rule.minLength == rule.maxLength)
            return std::to_string(rule.minLength) + " digits, not " + std::to_string(data.size());
        if (data.empty())
            return "the data is empty";
        if (data.size() > rule.maxLength)
            return "at most " + std::to_string(rule.maxLength) + " characters, not " + std::to_string(data.size());
        return "at least " + std::to_string(rule.minLength) + " characters, not " + std::to_string(data.size());
    }
    switch (rule.kind) {
    case Kind::Digits:
        return positionOfNonDigit(data);
    case Kind::CheckedNum:
        if (std::string problem = positionOfNonDigit(data); !problem.empty())
            return problem;
        return checkDigitProblem(data);
    case Kind::Date:
        if (std::string problem = positionOfNonDigit(data); !problem.empty())
            return problem;
        return isDate(data) ? std::string() : std::string(data) + " is not a date";
    case Kind::Country:
        if (std::string problem = positionOfNonDigit(data.substr(0, 3)); !problem.empty())
            return problem;
        [[fallthrough]];
    case Kind::Alnum:
        for (std::size_t i = 0; i < data.size(); ++i)
            if (!inCharacterSet82(data[i]))
                return "character " + std::to_string(i + 1) + " is not in the GS1 character set";
        return {};
    }
    return {};
}

// GS1-128 carries at most 48 data characters (the GS1 standard,
// 5.4.1), counting AIs, data and the FNC1 separators, not the leading FNC1.
constexpr std::size_t kMaxDataCharacters = 48;

} // namespace

int checkDigit(std::string_view digits)
{
    if (digits.empty() || digits.size() > 17 || !std::all_of(digits.begin(), digits.end(), isDigit))
        throw std::invalid_argument("gs1::checkDigit needs 1 to 17 digits");
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t fromRight = digits.size() - 1 - i;
        sum += (digits[i] - '0') * (fromRight % 2 == 0 ? 3 : 1);
    }
    return (10 - sum % 10) % 10;
}

Digits completeNumber(std::string_view text, std::size_t fullLength, std::string_view name)
{
    if (std::string problem = positionOfNonDigit(text); !problem.empty())
        return {{}, problem};
    if (text.size() != fullLength && text.size() != fullLength - 1)
        return {{},
                std::string(name) + " takes " + std::to_string(fullLength - 1) + " or " + std::to_string(fullLength) +
                    " digits, not " + std::to_string(text.size())};
    if (text.size() == fullLength)
        return {std::string(text), checkDigitProblem(text)};
    return {std::string(text) + static_cast<char>('0' + checkDigit(text)), {}};
}

ElementStrings parseElementStrings(std::string_view text)
{
    ElementStrings result;
    if (text.empty() || text.front() != '(')
        return {{}, "the text must start with an AI in parentheses, as in (01)09501101530003"};
    std::size_t at = 0;
    std::size_t dataCharacters = 0;
    while (at < text.size()) {
        const std::size_t close = text.find(')', at);
        if (close == std::string_view::npos)
            return {{}, "the ( at character " + std::to_string(at + 1) + " is not closed"};
        const std::string_view ai = text.substr(at + 1, close - at - 1);
        if (ai.size() < 2 || ai.size() > 4 || !std::all_of(ai.begin(), ai.end(), isDigit))
            // Said by place: the text between the parentheses may be anything,
            // a line break included.
            return {{}, "the AI at character " + std::to_string(at + 2) + " is not 2 to 4 digits"};
        const AiRule* rule = ruleOf(ai);
        if (rule == nullptr)
            return {{}, "AI " + std::string(ai) + " is not supported"};
        const std::size_t next = std::min(text.find('(', close), text.size());
        const std::string_view data = text.substr(close + 1, next - close - 1);
        if (std::string problem = problemWith(*rule, data); !problem.empty())
            return {{}, "AI " + std::string(ai) + ": " + problem};
        result.elements.push_back({std::string(ai), std::string(data), !predefinedLength(ai)});
        dataCharacters += ai.size() + data.size();
        at = next;
    }
    for (std::size_t i = 0; i + 1 < result.elements.size(); ++i)
        dataCharacters += result.elements[i].variableLength ? 1 : 0;
    if (dataCharacters > kMaxDataCharacters)
        return {{}, "GS1-128 holds at most 48 characters of data, not " + std::to_string(dataCharacters)};
    return result;
}

std::string humanReadable(const std::vector<Element>& elements)
{
    std::string out;
    for (const Element& element : elements)
        out += "(" + element.ai + ")" + element.data;
    return out;
}

} // namespace larkspan::gs1
