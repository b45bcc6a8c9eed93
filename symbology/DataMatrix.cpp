#include "DataMatrix.h"

#include "DataMatrixEncodation.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace larkspan {

namespace {

using datamatrix::Message;

// ECI 000026 (UTF-8): the ECI codeword, then the number plus one.
constexpr std::array<std::uint8_t, 2> kEciUtf8{241, 27};
constexpr std::uint8_t kGs1Fnc1 = 232;

// The code points of UTF-8 text, or the 1-based byte where it stops being UTF-8.
std::variant<std::vector<int>, std::size_t> codePoints(std::string_view text)
{
    std::vector<int> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return int(static_cast<unsigned char>(text[k])); };
        const int lead = byte(i);
        const int extra = lead < 0x80 ? 0 : lead >= 0xc2 && lead < 0xe0 ? 1 : lead >= 0xe0 && lead < 0xf0 ? 2
                                            : lead >= 0xf0 && lead < 0xf5 ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= text.size())
            return i + 1;
        int point = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            if ((byte(i + std::size_t(k)) & 0xc0) != 0x80)
                return i + std::size_t(k) + 1;
            point = point << 6 | (byte(i + std::size_t(k)) & 0x3f);
        }
        // Overlong forms, surrogates and beyond U+10FFFF are not UTF-8.
        constexpr std::array<int, 4> kLeast{0, 0x80, 0x800, 0x10000};
        if (point < kLeast[std::size_t(extra)] || (point >= 0xd800 && point < 0xe000) || point > 0x10ffff)
            return i + 1;
        points.push_back(point);
        i += std::size_t(extra) + 1;
    }
    return points;
}

std::variant<Message, std::string> messageOf(std::string_view text, DataMatrixInput input)
{
    Message message;
    const auto bytes = [&] {
        for (const char c : text)
            message.units.push_back(int(static_cast<unsigned char>(c)));
    };
    if (input == DataMatrixInput::Bytes) {
        bytes();
        return message;
    }
    auto points = codePoints(text);
    if (const auto* bad = std::get_if<std::size_t>(&points))
        return "the text is not UTF-8 at byte " + std::to_string(*bad);
    auto& units = std::get<std::vector<int>>(points);
    if (std::all_of(units.begin(), units.end(), [](int p) { return p < 256; })) {
        message.units = std::move(units); // ISO 8859-1, what readers assume
    } else {
        message.head.assign(kEciUtf8.begin(), kEciUtf8.end());
        bytes();
    }
    return message;
}

std::string sizeName(const DataMatrixSize& size)
{
    return std::to_string(size.rows) + "x" + std::to_string(size.columns);
}

std::variant<DataMatrixSize, std::string> chooseSize(int need, const DataMatrixOptions& options)
{
    const std::span<const DataMatrixSize> sizes = dataMatrixSizes();
    const auto holds = [&](const DataMatrixSize& size) {
        return "the data needs " + std::to_string(need) + " codewords; " + sizeName(size) + " holds " +
               std::to_string(size.dataCodewords);
    };
    if (options.rows != 0 || options.columns != 0) {
        const auto fixed = std::find_if(sizes.begin(), sizes.end(), [&](const DataMatrixSize& s) {
            return s.rows == options.rows && s.columns == options.columns;
        });
        if (fixed == sizes.end())
            return std::to_string(options.rows) + "x" + std::to_string(options.columns) +
                   " is not a Data Matrix size (10x10 to 144x144 in steps, 8x18 to 16x48)";
        if (fixed->dataCodewords < need)
            return holds(*fixed);
        return *fixed;
    }
    std::optional<DataMatrixSize> best;
    std::optional<DataMatrixSize> largest;
    for (const DataMatrixSize& size : sizes) {
        if (options.shape != DataMatrixShape::Any &&
            size.square() != (options.shape == DataMatrixShape::Square))
            continue;
        if (!largest || size.dataCodewords > largest->dataCodewords)
            largest = size;
        if (size.dataCodewords >= need && (!best || size.dataCodewords < best->dataCodewords))
            best = size; // squares come first, so a tie keeps the square
    }
    if (!best)
        return holds(*largest);
    return *best;
}

// GF(256) with the prime polynomial x^8 + x^5 + x^3 + x^2 + 1 (301).
struct Galois
{
    std::array<std::uint8_t, 255> exp{};
    std::array<int, 256> log{};
    Galois()
    {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[std::size_t(i)] = std::uint8_t(x);
            log[std::size_t(x)] = i;
            x <<= 1;
            if (x & 0x100)
                x ^= 301;
        }
    }
    std::uint8_t times(std::uint8_t a, std::uint8_t b) const
    {
        return a == 0 || b == 0 ? 0 : exp[std::size_t((log[a] + log[b]) % 255)];
    }
};

// The check codewords of one block: the remainder of the data times x^k
// divided by the generator (x - 2)(x - 2^2)...(x - 2^k).
std::vector<std::uint8_t> checkCodewords(const std::vector<std::uint8_t>& data, int k)
{
    static const Galois field;
    std::vector<std::uint8_t> generator{1}; // highest power first
    for (int i = 1; i <= k; ++i) {
        generator.push_back(0);
        for (std::size_t j = generator.size() - 1; j > 0; --j)
            generator[j] ^= field.times(generator[j - 1], field.exp[std::size_t(i)]);
    }
    std::vector<std::uint8_t> remainder(std::size_t(k), 0);
    for (const std::uint8_t d : data) {
        const std::uint8_t feedback = d ^ remainder[0];
        std::rotate(remainder.begin(), remainder.begin() + 1, remainder.end());
        remainder.back() = 0;
        for (std::size_t j = 0; j < remainder.size(); ++j)
            remainder[j] ^= field.times(feedback, generator[j + 1]);
    }
    return remainder;
}

// The data codewords go round the blocks in turn (codeword i to block i mod
// blocks), and the check codewords carry on the same round: in 144x144,
// whose 1558 data codewords end on its 8th block of 10, the first check
// codeword is the 9th block's. The standard's text starts them at the 1st
// block; symbols have long been made this way (its 2024 edition notes it)
// and libzxing 1.4, Debian 12's, reads only this. In the other sizes the
// data ends on the last block, and the two agree.
std::vector<std::uint8_t> withCheckCodewords(const std::vector<std::uint8_t>& data,
                                             const DataMatrixSize& size)
{
    const int blocks = size.blocks;
    const int perBlock = size.checkCodewords / blocks;
    std::vector<std::uint8_t> all = data;
    all.resize(data.size() + std::size_t(size.checkCodewords));
    for (int b = 0; b < blocks; ++b) {
        std::vector<std::uint8_t> block;
        for (std::size_t i = std::size_t(b); i < data.size(); i += std::size_t(blocks))
            block.push_back(data[i]);
        const std::vector<std::uint8_t> check = checkCodewords(block, perBlock);
        const int first = (b - size.dataCodewords % blocks + blocks) % blocks;
        for (int j = 0; j < perBlock; ++j)
            all[data.size() + std::size_t(j * blocks + first)] = check[std::size_t(j)];
    }
    return all;
}

// Annex F's placement of the codewords in the mapping matrix: the bit each
// module holds (codeword * 8 + bit, bit 0 the most significant), or one of:
constexpr int kLight = -1;
constexpr int kDark = -2; // the fixed corner of sizes with 4 modules over

// The four corner cases: the eight modules' rows and columns, a negative one
// counted from the bottom or right edge.
constexpr std::array<std::array<std::array<int, 2>, 8>, 4> kCorners{{
    {{{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}},
    {{{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}}},
    {{{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}},
    {{{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}}},
}};

std::vector<int> placement(int nrow, int ncol)
{
    std::vector<int> at(std::size_t(nrow * ncol), kLight);
    const auto cell = [&](int row, int col) -> int& { return at[std::size_t(row * ncol + col)]; };
    // A module off the top or the left wraps to the other side, shifted.
    const auto module = [&](int row, int col, int chr, int bit) {
        if (row < 0) {
            row += nrow;
            col += 4 - ((nrow + 4) % 8);
        }
        if (col < 0) {
            col += ncol;
            row += 4 - ((ncol + 4) % 8);
        }
        cell(row, col) = chr * 8 + bit;
    };
    // The usual codeword shape, its last bit at (row, col).
    const auto utah = [&](int row, int col, int chr) {
        constexpr std::array<std::array<int, 2>, 8> kShape{
            {{-2, -2}, {-2, -1}, {-1, -2}, {-1, -1}, {-1, 0}, {0, -2}, {0, -1}, {0, 0}}};
        for (int bit = 0; bit < 8; ++bit)
            module(row + kShape[std::size_t(bit)][0], col + kShape[std::size_t(bit)][1], chr, bit);
    };
    const auto corner = [&](int which, int chr) {
        for (int bit = 0; bit < 8; ++bit) {
            const auto [r, c] = kCorners[std::size_t(which)][std::size_t(bit)];
            cell(r < 0 ? nrow + r : r, c < 0 ? ncol + c : c) = chr * 8 + bit;
        }
    };
    int chr = 0;
    int row = 4;
    int col = 0;
    do {
        if (row == nrow && col == 0)
            corner(0, chr++);
        if (row == nrow - 2 && col == 0 && ncol % 4 != 0)
            corner(1, chr++);
        if (row == nrow - 2 && col == 0 && ncol % 8 == 4)
            corner(2, chr++);
        if (row == nrow + 4 && col == 2 && ncol % 8 == 0)
            corner(3, chr++);
        do { // up and to the right
            if (row < nrow && col >= 0 && cell(row, col) == kLight)
                utah(row, col, chr++);
            row -= 2;
            col += 2;
        } while (row >= 0 && col < ncol);
        row += 1;
        col += 3;
        do { // down and to the left
            if (row >= 0 && col < ncol && cell(row, col) == kLight)
                utah(row, col, chr++);
            row += 2;
            col -= 2;
        } while (row < nrow && col >= 0);
        row += 3;
        col += 1;
    } while (row < nrow || col < ncol);
    if (cell(nrow - 1, ncol - 1) == kLight)
        cell(nrow - 1, ncol - 1) = cell(nrow - 2, ncol - 2) = kDark;
    return at;
}

// The smallest size of the shape the message fits, as chooseSize would take
// it for the fewest codewords, without searching every capacity for that
// number: the data fits any size that holds what it takes in the largest,
// and below that only the end-of-data rules can save codewords, so the
// sizes under it are tried downwards until one does not fit (a size that
// holds more fits too). nullopt: a fixed size, or none of the shape fits.
std::optional<DataMatrixSize> smallestFitting(const Message& message, const DataMatrixOptions& options)
{
    if (options.rows != 0 || options.columns != 0)
        return std::nullopt;
    std::vector<DataMatrixSize> sizes;
    for (const DataMatrixSize& size : dataMatrixSizes())
        if (options.shape == DataMatrixShape::Any ||
            size.square() == (options.shape == DataMatrixShape::Square))
            sizes.push_back(size);
    // By capacity, a square before a rectangle of the same (the list's order).
    std::stable_sort(sizes.begin(), sizes.end(), [](const DataMatrixSize& a, const DataMatrixSize& b) {
        return a.dataCodewords < b.dataCodewords;
    });
    const std::optional<int> most = datamatrix::codewordsAt(message, sizes.back().dataCodewords);
    if (!most)
        return std::nullopt;
    auto chosen = std::find_if(sizes.begin(), sizes.end(),
                               [&](const DataMatrixSize& size) { return size.dataCodewords >= *most; });
    while (chosen != sizes.begin() && datamatrix::codewordsAt(message, std::prev(chosen)->dataCodewords))
        --chosen;
    return *chosen;
}

// placement(nrow, ncol), made once for each of the sizes' mapping matrices
// (a batch draws the same sizes again and again).
const std::vector<int>& placementOf(int nrow, int ncol)
{
    static std::mutex guard;
    static std::map<std::pair<int, int>, std::vector<int>> made;
    const std::lock_guard<std::mutex> lock(guard);
    auto [at, added] = made.try_emplace({nrow, ncol});
    if (added)
        at->second = placement(nrow, ncol);
    return at->second;
}

DataMatrixResult encodeMessage(const Message& message, const DataMatrixOptions& options)
{
    if (message.units.empty())
        return std::string("there is no data to encode");
    std::optional<DataMatrixSize> fitting = smallestFitting(message, options);
    if (!fitting) {
        const auto size = chooseSize(datamatrix::codewordsNeeded(message), options);
        if (const auto* refusal = std::get_if<std::string>(&size))
            return *refusal;
        fitting = std::get<DataMatrixSize>(size);
    }
    const DataMatrixSize& chosen = *fitting;
    int used = 0;
    const std::optional<std::vector<std::uint8_t>> data =
        datamatrix::encodeData(message, chosen.dataCodewords, &used);
    if (!data) // the smallest capacity that fits is below this one
        throw std::logic_error("Data Matrix: the data does not fit a larger symbol");
    DataMatrixSymbol symbol{chosen.rows, chosen.columns, {}, withCheckCodewords(*data, chosen), used};
    symbol.modules = dataMatrixModules(chosen, symbol.codewords);
    return symbol;
}

} // namespace

// Each data region inside its finder (solid left and bottom edges) and
// clock (alternating top and right edges) patterns.
std::vector<std::uint8_t> dataMatrixModules(const DataMatrixSize& size,
                                            std::span<const std::uint8_t> codewords)
{
    if (codewords.size() != std::size_t(size.dataCodewords + size.checkCodewords))
        throw std::invalid_argument("dataMatrixModules: the codewords do not fill the size");
    std::vector<std::uint8_t> modules(std::size_t(size.rows * size.columns));
    const int blockRows = size.regionRows + 2;
    const int blockColumns = size.regionColumns + 2;
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.columns; ++c) {
            const int y = r % blockRows;
            const int x = c % blockColumns;
            modules[std::size_t(r * size.columns + c)] = x == 0 || y == blockRows - 1 ||
                                                         (y == 0 && x % 2 == 0) ||
                                                         (x == blockColumns - 1 && y % 2 == 1);
        }
    }
    const int nrow = size.rows / blockRows * size.regionRows;
    const int ncol = size.columns / blockColumns * size.regionColumns;
    const std::vector<int>& at = placementOf(nrow, ncol);
    for (int r = 0; r < nrow; ++r) {
        for (int c = 0; c < ncol; ++c) {
            const int bit = at[std::size_t(r * ncol + c)];
            const int row = r + 2 * (r / size.regionRows) + 1;
            const int column = c + 2 * (c / size.regionColumns) + 1;
            modules[std::size_t(row * size.columns + column)] =
                bit == kDark || (bit >= 0 && (codewords[std::size_t(bit / 8)] >> (7 - bit % 8) & 1));
        }
    }
    return modules;
}

DataMatrixResult encodeDataMatrix(std::string_view text, const DataMatrixOptions& options)
{
    auto message = messageOf(text, options.input);
    if (const auto* refusal = std::get_if<std::string>(&message))
        return *refusal;
    return encodeMessage(std::get<Message>(message), options);
}

DataMatrixResult encodeDataMatrixGs1(const std::vector<gs1::Element>& elements,
                                     const DataMatrixOptions& options)
{
    Message message;
    message.head.push_back(kGs1Fnc1);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (const char c : elements[i].ai + elements[i].data)
            message.units.push_back(int(static_cast<unsigned char>(c)));
        if (elements[i].variableLength && i + 1 < elements.size())
            message.units.push_back(datamatrix::kFnc1);
    }
    return encodeMessage(message, options);
}

} // namespace larkspan
