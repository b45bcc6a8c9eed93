#include "QrMatrix.h"

#include "QrTables.h"

#include <array>
#include <bitset>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace larkspan::qr {

namespace {

using Position = std::pair<int, int>; // row, column

class Grid
{
public:
    explicit Grid(int version)
        : size(17 + 4 * version), dark(static_cast<std::size_t>(size * size), 0),
          function(static_cast<std::size_t>(size * size), 0)
    {
    }

    void setFunction(int row, int col, bool isDark)
    {
        dark[at(row, col)] = isDark ? 1 : 0;
        function[at(row, col)] = 1;
    }
    std::size_t at(int row, int col) const { return static_cast<std::size_t>(row * size + col); }

    int size;
    std::vector<std::uint8_t> dark;
    std::vector<std::uint8_t> function;
};

// A 7x7 finder with its light separator, clipped at the symbol's edges.
void drawFinder(Grid& grid, int top, int left)
{
    for (int r = -1; r <= 7; ++r) {
        for (int c = -1; c <= 7; ++c) {
            if (top + r < 0 || top + r >= grid.size || left + c < 0 || left + c >= grid.size)
                continue;
            const bool inside = r >= 0 && r <= 6 && c >= 0 && c <= 6;
            const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
            const bool core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
            grid.setFunction(top + r, left + c, inside && (ring || core));
        }
    }
}

// ISO/IEC 18004 figure 25: where each format bit goes (bit 0 the least
// significant), the copy beside the top-left finder and the split copy.
std::array<std::array<Position, 15>, 2> formatPositions(int size)
{
    std::array<std::array<Position, 15>, 2> at{};
    for (int i = 0; i < 15; ++i) {
        at[0][static_cast<std::size_t>(i)] = i < 6    ? Position{i, 8}
                                             : i == 6 ? Position{7, 8}
                                             : i == 7 ? Position{8, 8}
                                             : i == 8 ? Position{8, 7}
                                                      : Position{8, 14 - i};
        at[1][static_cast<std::size_t>(i)] = i < 8 ? Position{8, size - 1 - i} : Position{size - 15 + i, 8};
    }
    return at;
}

// ISO/IEC 18004 figure 27: version bit i in the block above the bottom-left
// finder and, mirrored, in the one left of the top-right finder.
std::array<std::array<Position, 18>, 2> versionPositions(int size)
{
    std::array<std::array<Position, 18>, 2> at{};
    for (int i = 0; i < 18; ++i) {
        at[0][static_cast<std::size_t>(i)] = {size - 11 + i % 3, i / 3};
        at[1][static_cast<std::size_t>(i)] = {i / 3, size - 11 + i % 3};
    }
    return at;
}

void drawFunctionPatterns(Grid& grid, int version)
{
    const int n = grid.size;
    drawFinder(grid, 0, 0);
    drawFinder(grid, 0, n - 7);
    drawFinder(grid, n - 7, 0);
    for (int i = 8; i < n - 8; ++i) {
        grid.setFunction(6, i, i % 2 == 0);
        grid.setFunction(i, 6, i % 2 == 0);
    }
    const std::vector<int> centres = alignmentCentres(version);
    for (const int r : centres) {
        for (const int c : centres) {
            const bool onFinder =
                (r == 6 && (c == 6 || c == centres.back())) || (c == 6 && r == centres.back());
            for (int dr = -2; !onFinder && dr <= 2; ++dr)
                for (int dc = -2; dc <= 2; ++dc)
                    grid.setFunction(r + dr, c + dc, std::max(std::abs(dr), std::abs(dc)) != 1);
        }
    }
    // Format and version areas are reserved here and written per mask.
    for (const auto& copy : formatPositions(n))
        for (const auto& [r, c] : copy)
            grid.setFunction(r, c, false);
    grid.setFunction(n - 8, 8, true); // the dark module
    if (version >= 7)
        for (const auto& copy : versionPositions(n))
            for (const auto& [r, c] : copy)
                grid.setFunction(r, c, false);
}

// ISO/IEC 18004 7.7.3: two-module-wide columns from the right, upwards then
// downwards in turn, the right module of a row before the left; the column
// of the vertical timing pattern is passed over. Remainder bits stay 0.
void placeCodewords(Grid& grid, std::span<const std::uint8_t> codewords)
{
    const std::size_t total = codewords.size() * 8;
    std::size_t bit = 0;
    bool upward = true;
    for (int right = grid.size - 1; right > 0; right -= 2) {
        if (right == 6)
            right = 5;
        for (int k = 0; k < grid.size; ++k) {
            const int row = upward ? grid.size - 1 - k : k;
            for (int col = right; col >= right - 1; --col) {
                if (grid.function[grid.at(row, col)])
                    continue;
                const bool isDark = bit < total && ((codewords[bit / 8] >> (7 - bit % 8)) & 1) != 0;
                grid.dark[grid.at(row, col)] = isDark ? 1 : 0;
                ++bit;
            }
        }
        upward = !upward;
    }
    if (bit < total)
        throw std::logic_error("more QR Code codewords than data modules");
}

// ISO/IEC 18004 table 10: the modules each mask pattern inverts (i row, j column).
bool inverts(int mask, int i, int j)
{
    switch (mask) {
    case 0:
        return (i + j) % 2 == 0;
    case 1:
        return i % 2 == 0;
    case 2:
        return j % 3 == 0;
    case 3:
        return (i + j) % 3 == 0;
    case 4:
        return (i / 2 + j / 3) % 2 == 0;
    case 5:
        return (i * j) % 2 + (i * j) % 3 == 0;
    case 6:
        return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default:
        return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

std::vector<std::uint8_t> masked(const Grid& grid, int version, int level, int mask)
{
    std::vector<std::uint8_t> out = grid.dark;
    for (int i = 0; i < grid.size; ++i)
        for (int j = 0; j < grid.size; ++j)
            if (!grid.function[grid.at(i, j)] && inverts(mask, i, j))
                out[grid.at(i, j)] ^= 1;
    const int format = formatInformation(level, mask);
    for (const auto& copy : formatPositions(grid.size))
        for (std::size_t i = 0; i < copy.size(); ++i)
            out[grid.at(copy[i].first, copy[i].second)] = static_cast<std::uint8_t>((format >> i) & 1);
    if (version >= 7) {
        const int info = versionInformation(version);
        for (const auto& copy : versionPositions(grid.size))
            for (std::size_t i = 0; i < copy.size(); ++i)
                out[grid.at(copy[i].first, copy[i].second)] = static_cast<std::uint8_t>((info >> i) & 1);
    }
    return out;
}

// The penalty rules on lines of modules as bits: module k of a row or column
// is bit k + 4, with light bits around it (beyond the symbol counts as
// light), so each rule is a few shifts and counts over the whole line.
template <std::size_t Bits> struct Lines
{
    using Line = std::bitset<Bits>;
    std::vector<Line> rows;
    std::vector<Line> columns;
    Line inside; // bits 4 .. n + 3

    Lines(std::span<const std::uint8_t> modules, int size)
        : rows(static_cast<std::size_t>(size)), columns(static_cast<std::size_t>(size))
    {
        // Set word by word: a bitset's own setter goes bit by bit.
        constexpr std::size_t kWords = Bits / 64;
        const auto n = static_cast<std::size_t>(size);
        std::vector<std::array<std::uint64_t, kWords>> rowWords(n), columnWords(n);
        for (std::size_t r = 0; r < n; ++r) {
            for (std::size_t c = 0; c < n; ++c) {
                if (modules[r * n + c] != 0) {
                    rowWords[r][(c + 4) / 64] |= std::uint64_t{1} << ((c + 4) % 64);
                    columnWords[c][(r + 4) / 64] |= std::uint64_t{1} << ((r + 4) % 64);
                }
            }
        }
        const auto line = [](const std::array<std::uint64_t, kWords>& words) {
            Line out;
            for (std::size_t w = kWords; w-- > 0;)
                out = (out << 64) | Line(words[w]);
            return out;
        };
        std::array<std::uint64_t, kWords> insideWords{};
        for (std::size_t k = 0; k < n; ++k) {
            rows[k] = line(rowWords[k]);
            columns[k] = line(columnWords[k]);
            insideWords[(k + 4) / 64] |= std::uint64_t{1} << ((k + 4) % 64);
        }
        inside = line(insideWords);
    }

    // Rule 1: 3 points for a run of five of a colour, 1 for each module more.
    // Rule 3: 40 for each 1:1:3:1:1 lookalike with four light modules on
    // either side.
    int linePenalty(const Line& line) const
    {
        const Line same = ~(line ^ (line << 1)) & inside & (inside << 1);  // bit k as bit k - 1
        const Line fifth = same & (same << 1) & (same << 2) & (same << 3); // a run's fifth module on
        int penalty = static_cast<int>(fifth.count() + 2 * (fifth & ~(fifth << 1)).count());
        const Line light = ~line;
        const Line lookalike =
            line & (light >> 1) & (line >> 2) & (line >> 3) & (line >> 4) & (light >> 5) & (line >> 6);
        const Line lightBefore = (light << 1) & (light << 2) & (light << 3) & (light << 4);
        const Line lightAfter = (light >> 7) & (light >> 8) & (light >> 9) & (light >> 10);
        return penalty + 40 * static_cast<int>((lookalike & (lightBefore | lightAfter)).count());
    }

    // Rule 2: 3 points for each 2x2 block of one colour.
    int blockPenalty() const
    {
        int blocks = 0;
        const Line pairs = inside & (inside >> 1); // bit k and k + 1 both modules
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
            const Line& top = rows[r];
            const Line& below = rows[r + 1];
            blocks += static_cast<int>(
                (~(top ^ (top >> 1)) & ~(below ^ (below >> 1)) & ~(top ^ below) & pairs).count());
        }
        return 3 * blocks;
    }

    int penalty() const
    {
        int sum = blockPenalty();
        std::size_t dark = 0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            sum += linePenalty(rows[k]) + linePenalty(columns[k]);
            dark += rows[k].count();
        }
        // Rule 4: 10 points for each full 5 % the dark share strays from half.
        const auto total = static_cast<long>(rows.size() * rows.size());
        return sum + 10 * static_cast<int>(std::labs(2 * static_cast<long>(dark) - total) * 10 / total);
    }
};

} // namespace

int maskPenalty(std::span<const std::uint8_t> modules, int size)
{
    // One machine word a line up to version 9, the usual sizes.
    if (size + 8 <= 64)
        return Lines<64>(modules, size).penalty();
    return Lines<192>(modules, size).penalty();
}

int formatInformation(int level, int mask)
{
    const int data = ((level ^ 1) << 3) | mask; // L 01, M 00, Q 11, H 10
    int remainder = data;
    for (int i = 0; i < 10; ++i) {
        remainder <<= 1;
        if (remainder & 0x400)
            remainder ^= 0x537; // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
    }
    return ((data << 10) | remainder) ^ 0x5412;
}

int versionInformation(int version)
{
    int remainder = version;
    for (int i = 0; i < 12; ++i) {
        remainder <<= 1;
        if (remainder & 0x1000)
            remainder ^= 0x1F25; // x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1
    }
    return (version << 12) | remainder;
}

Matrix layOutSymbol(int version, int level, std::span<const std::uint8_t> codewords, int mask)
{
    Grid grid(version);
    drawFunctionPatterns(grid, version);
    placeCodewords(grid, codewords);
    if (mask >= 0 && mask <= 7)
        return {grid.size, masked(grid, version, level, mask), mask};
    Matrix best;
    int lowest = 0;
    for (int m = 0; m < 8; ++m) {
        std::vector<std::uint8_t> modules = masked(grid, version, level, m);
        const int penalty = maskPenalty(modules, grid.size);
        if (m == 0 || penalty < lowest) {
            lowest = penalty;
            best = {grid.size, std::move(modules), m};
        }
    }
    return best;
}

} // namespace larkspan::qr
