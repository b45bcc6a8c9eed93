#include "Code128Auto.h"

#include "Code128Encoding.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace larkspan {

namespace {

enum Set : int { A, B, C };
constexpr std::array<Set, 3> kSets{B, A, C}; // ties go to B, the window's set

// ISO/IEC 15417 table 1: the values that change or start a code set, and SHIFT.
constexpr int kShift = 98;
constexpr int kCodeC = 99;
constexpr int kCodeB = 100; // in A and C; FNC4 in B
constexpr int kCodeA = 101; // in B and C; FNC4 in A
constexpr int kFnc1Value = 102;
constexpr std::array<int, 3> kStart{103, 104, 105}; // START A, B, C

bool isFunction(int u) { return u >= kFnc1 && u <= kFnc4; }
bool isDigit(int u) { return u >= '0' && u <= '9'; }

bool encodable(int u, Set set)
{
    switch (set) {
    case A: return (u >= 0 && u < 96) || isFunction(u);
    case B: return (u >= 32 && u < 128) || isFunction(u);
    case C: return u == kFnc1; // digits go in pairs
    }
    return false;
}

// The value of one unit in code set A or B (ISO/IEC 15417 table 1).
int valueIn(int u, Set set)
{
    switch (u) {
    case kFnc1: return kFnc1Value;
    case kFnc2: return 97;
    case kFnc3: return 96;
    case kFnc4: return set == A ? 101 : 100;
    default: return set == A && u < 32 ? u + 64 : u - 32;
    }
}

int switchValue(Set to) { return to == A ? kCodeA : to == B ? kCodeB : kCodeC; }

constexpr int kNever = std::numeric_limits<int>::max() / 4;

// Codewords to encode units[i..] while in `set`, consuming at least one unit
// without changing set first; cost holds the rows after i.
int direct(std::span<const int> units, std::size_t i, Set set, const std::vector<std::array<int, 3>>& cost)
{
    const int u = units[i];
    if (set == C) {
        if (u == kFnc1)
            return 1 + cost[i + 1][C];
        if (i + 1 < units.size() && isDigit(u) && isDigit(units[i + 1]))
            return 1 + cost[i + 2][C];
        return kNever;
    }
    if (encodable(u, set))
        return 1 + cost[i + 1][set];
    if (encodable(u, set == A ? B : A))
        return 2 + cost[i + 1][set]; // SHIFT, then the character
    return kNever;
}

} // namespace

std::optional<std::vector<int>> code128Units(std::string_view text, std::size_t* badPosition)
{
    std::vector<int> units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        int unit = c < 128 ? c : c == 185 ? kFnc1 : c == 178 ? kFnc2 : c == 179 ? kFnc3 : c == 188 ? kFnc4 : -1;
        if (unit < 0) {
            if (badPosition != nullptr)
                *badPosition = i + 1;
            return std::nullopt;
        }
        units.push_back(unit);
    }
    return units;
}

std::vector<int> code128ShortestValues(std::span<const int> units)
{
    if (units.empty())
        throw std::invalid_argument("code128ShortestValues needs at least one unit");
    for (const int u : units)
        if (!(u >= 0 && u < 128) && !isFunction(u))
            throw std::invalid_argument("code128ShortestValues: a unit outside ASCII and FNC1-FNC4");

    // cost[i][s]: the fewest codewords for units[i..] when in set s at i. One
    // change of set is enough: a second one never pays for itself.
    const std::size_t n = units.size();
    std::vector<std::array<int, 3>> cost(n + 1, {0, 0, 0});
    for (std::size_t i = n; i-- > 0;) {
        std::array<int, 3> here{};
        for (const Set s : kSets)
            here[s] = direct(units, i, s, cost);
        for (const Set s : kSets) {
            cost[i][s] = here[s];
            for (const Set t : kSets)
                if (t != s && 1 + here[t] < cost[i][s])
                    cost[i][s] = 1 + here[t];
        }
    }

    Set set = B;
    for (const Set s : kSets)
        if (direct(units, 0, s, cost) < direct(units, 0, set, cost))
            set = s;
    std::vector<int> values{kStart[set]};
    for (std::size_t i = 0; i < n;) {
        if (direct(units, i, set, cost) != cost[i][set]) {
            for (const Set t : kSets)
                if (t != set && 1 + direct(units, i, t, cost) == cost[i][set]) {
                    values.push_back(switchValue(t));
                    set = t;
                    break;
                }
        }
        const int u = units[i];
        if (set == C) {
            values.push_back(u == kFnc1 ? kFnc1Value : (u - '0') * 10 + (units[i + 1] - '0'));
            i += u == kFnc1 ? 1 : 2;
            continue;
        }
        if (!encodable(u, set)) {
            values.push_back(kShift);
            values.push_back(valueIn(u, set == A ? B : A));
        } else {
            values.push_back(valueIn(u, set));
        }
        ++i;
    }
    long long sum = values[0];
    for (std::size_t k = 1; k < values.size(); ++k)
        sum += static_cast<long long>(k) * values[k];
    values.push_back(static_cast<int>(sum % kCode128CheckModulus));
    values.push_back(kCode128StopValue);
    return values;
}

} // namespace larkspan
