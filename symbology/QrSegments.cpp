#include "QrSegments.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace larkspan::qr {

namespace {

// ISO/IEC 18004 table 2: mode indicators.
constexpr int kEciIndicator = 0b0111;
constexpr int kFnc1FirstIndicator = 0b0101;
constexpr std::array<int, 4> kModeIndicator{0b0001, 0b0010, 0b0100, 0b1000}; // N, A, B, K

// ISO/IEC 18004 table 5: the 45 characters of alphanumeric mode, by value.
constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

int rangeOf(int version)
{
    return version <= 9 ? 0 : version <= 26 ? 1 : 2;
}

// The search's states: the mode of the open segment and how many of its
// characters sit in an unfinished group (numeric packs 3 digits in 10 bits,
// alphanumeric 2 characters in 11), since the next character's cost hangs on it.
// AX: an alphanumeric segment that a unit closed (Unit::endsAlphanumeric).
enum State : int { N0, N1, N2, A0, A1, AX, B, K, kStates };

constexpr Mode modeOf(int state)
{
    return state <= N2   ? Mode::Numeric
           : state <= AX ? Mode::Alphanumeric
           : state == B  ? Mode::Byte
                         : Mode::Kanji;
}

struct Step
{
    int state = -1; // -1: the unit does not go in this mode
    int bits = 0;
};

// Appends unit in `mode` to a segment in state `from` (a fresh segment's
// state when the mode changes).
Step append(const Unit& unit, Mode mode, int from)
{
    switch (mode) {
    case Mode::Numeric:
        if (!unit.digit)
            return {};
        return {from == N2 ? N0 : from + 1, from == N0 ? 4 : 3}; // 4, 7, 10 bits for 1, 2, 3 digits
    case Mode::Alphanumeric: {
        if (unit.alphanumeric.empty())
            return {};
        Step step{from, 0};
        for (std::size_t i = 0; i < unit.alphanumeric.size(); ++i) {
            step.bits += step.state == A0 ? 6 : 5; // 6, then 11 bits for a pair
            step.state = step.state == A0 ? A1 : A0;
        }
        if (unit.endsAlphanumeric)
            step.state = AX;
        return step;
    }
    case Mode::Byte:
        return unit.bytes.empty() ? Step{} : Step{B, 8 * static_cast<int>(unit.bytes.size())};
    case Mode::Kanji:
        return unit.kanji == 0 ? Step{} : Step{K, 13};
    }
    return {};
}

constexpr int freshState(Mode mode)
{
    return mode == Mode::Numeric ? N0 : mode == Mode::Alphanumeric ? A0 : mode == Mode::Byte ? B : K;
}

void appendUnit(std::string& data, const Unit& unit, Mode mode)
{
    switch (mode) {
    case Mode::Numeric: // a digit is its own alphanumeric character
    case Mode::Alphanumeric:
        data += unit.alphanumeric;
        break;
    case Mode::Byte:
        data += unit.bytes;
        break;
    case Mode::Kanji:
        data += static_cast<char>(unit.kanji >> 8);
        data += static_cast<char>(unit.kanji & 0xFF);
        break;
    }
}

int eciBits(int eci)
{
    return eci <= 0 ? 0 : 4 + (eci < 128 ? 8 : eci < 16384 ? 16 : 24);
}

int dataBits(const Segment& segment)
{
    const int n = segment.count();
    switch (segment.mode) {
    case Mode::Numeric:
        return 10 * (n / 3) + std::array<int, 3>{0, 4, 7}[static_cast<std::size_t>(n % 3)];
    case Mode::Alphanumeric:
        return 11 * (n / 2) + 6 * (n % 2);
    case Mode::Byte:
        return 8 * n;
    case Mode::Kanji:
        return 13 * n;
    }
    return 0;
}

// Splits segments longer than their count field can say. Text that long
// never fits the versions of that range, but its length must still be true.
std::vector<Segment> withinCountFields(std::vector<Segment> segments, int version)
{
    std::vector<Segment> out;
    for (Segment& segment : segments) {
        const std::size_t unit = segment.mode == Mode::Kanji ? 2 : 1;
        const std::size_t most = ((std::size_t{1} << countBits(segment.mode, version)) - 1) * unit;
        for (std::size_t at = 0; at < segment.data.size(); at += most)
            out.push_back({segment.mode, segment.data.substr(at, most)});
    }
    return out;
}

class BitStream
{
public:
    void put(unsigned value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i)
            bits_.push_back(static_cast<std::uint8_t>((value >> i) & 1U));
    }
    std::size_t size() const { return bits_.size(); }
    std::vector<std::uint8_t> codewords() const
    {
        std::vector<std::uint8_t> out(bits_.size() / 8, 0);
        for (std::size_t i = 0; i < out.size() * 8; ++i)
            out[i / 8] = static_cast<std::uint8_t>(out[i / 8] << 1 | bits_[i]);
        return out;
    }

private:
    std::vector<std::uint8_t> bits_;
};

void putSegment(BitStream& out, const Segment& segment, int version)
{
    out.put(static_cast<unsigned>(kModeIndicator[static_cast<std::size_t>(segment.mode)]), 4);
    out.put(static_cast<unsigned>(segment.count()), countBits(segment.mode, version));
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(segment.data[i]); };
    const std::size_t n = segment.data.size();
    switch (segment.mode) {
    case Mode::Numeric:
        for (std::size_t i = 0; i < n; i += 3) {
            unsigned group = 0;
            const std::size_t digits = std::min<std::size_t>(3, n - i);
            for (std::size_t k = 0; k < digits; ++k)
                group = group * 10 + (byte(i + k) - '0');
            out.put(group, static_cast<int>(3 * digits + 1)); // 10, 7 or 4 bits
        }
        break;
    case Mode::Alphanumeric:
        for (std::size_t i = 0; i < n; i += 2) {
            const auto value = [&](std::size_t k) {
                return static_cast<unsigned>(kAlphanumeric.find(segment.data[k]));
            };
            if (i + 1 < n)
                out.put(value(i) * 45 + value(i + 1), 11);
            else
                out.put(value(i), 6);
        }
        break;
    case Mode::Byte:
        for (std::size_t i = 0; i < n; ++i)
            out.put(byte(i), 8);
        break;
    case Mode::Kanji:
        // ISO/IEC 18004 7.4.6: subtract the range's base, then the high byte
        // times 0xC0 plus the low byte, in 13 bits.
        for (std::size_t i = 0; i + 1 < n; i += 2) {
            const unsigned code = byte(i) << 8 | byte(i + 1);
            const unsigned rest = code - (code <= 0x9FFC ? 0x8140 : 0xC140);
            out.put((rest >> 8) * 0xC0 + (rest & 0xFF), 13);
        }
        break;
    }
}

} // namespace

int countBits(Mode mode, int version)
{
    // ISO/IEC 18004 table 3, by range of versions.
    static constexpr std::array<std::array<int, 3>, 4> kBits{
        {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}}};
    return kBits[static_cast<std::size_t>(mode)][static_cast<std::size_t>(rangeOf(version))];
}

int messageBits(const Message& message, int version)
{
    int bits = eciBits(message.eci) + (message.fnc1 ? 4 : 0);
    for (const Segment& segment : message.segments)
        bits += 4 + countBits(segment.mode, version) + dataBits(segment);
    return bits;
}

std::optional<Message> shortestMessage(std::span<const Unit> units, int version, int eci, bool fnc1)
{
    constexpr int kNever = std::numeric_limits<int>::max() / 2;
    struct Cell
    {
        int bits = kNever;
        int from = -1;       // the state before this unit; -1 at the start
        bool opened = false; // this unit opened a new segment
    };
    const std::size_t n = units.size();
    std::vector<std::array<Cell, kStates>> best(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        for (int mode = 0; mode < 4; ++mode) {
            const Mode m = static_cast<Mode>(mode);
            const int header = 4 + countBits(m, version);
            for (int from = (i == 0 ? -1 : 0); from < (i == 0 ? 0 : kStates); ++from) {
                const int before = from < 0 ? 0 : best[i][static_cast<std::size_t>(from)].bits;
                if (before >= kNever)
                    continue;
                // Continuing the open segment never costs more than opening
                // another of the same mode, so a mode change is the only opening
                // but after a closed alphanumeric segment.
                const bool opens = from < 0 || from == AX || modeOf(from) != m;
                const Step step = append(units[i], m, opens ? freshState(m) : from);
                if (step.state < 0)
                    continue;
                Cell& cell = best[i + 1][static_cast<std::size_t>(step.state)];
                const int bits = before + step.bits + (opens ? header : 0);
                if (bits < cell.bits)
                    cell = {bits, from, opens};
            }
        }
    }
    int state = -1;
    int fewest = kNever;
    for (int s = 0; s < kStates; ++s) {
        if (best[n][static_cast<std::size_t>(s)].bits < fewest) {
            fewest = best[n][static_cast<std::size_t>(s)].bits;
            state = s;
        }
    }
    if (n > 0 && state < 0)
        return std::nullopt;

    std::vector<Segment> reversed; // walked back from the end, then turned round
    std::string data;
    for (std::size_t i = n; i > 0; --i) {
        const Cell& cell = best[i][static_cast<std::size_t>(state)];
        std::string piece;
        appendUnit(piece, units[i - 1], modeOf(state));
        data.insert(0, piece);
        if (cell.opened) {
            reversed.push_back({modeOf(state), std::move(data)});
            data.clear();
        }
        state = cell.from;
    }
    Message message{eci, fnc1, {reversed.rbegin(), reversed.rend()}, 0};
    message.segments = withinCountFields(std::move(message.segments), version);
    message.bits = messageBits(message, version);
    return message;
}

std::vector<std::uint8_t> messageCodewords(const Message& message, int version, int capacity)
{
    const std::size_t room = static_cast<std::size_t>(capacity) * 8;
    BitStream out;
    if (message.eci > 0) {
        // ISO/IEC 18004 7.4.2: the designator in 1, 2 or 3 codewords, its
        // leading bits saying which.
        out.put(kEciIndicator, 4);
        const auto eci = static_cast<unsigned>(message.eci);
        if (eci < 128)
            out.put(eci, 8);
        else if (eci < 16384)
            out.put(0x8000U | eci, 16);
        else
            out.put(0xC00000U | eci, 24);
    }
    if (message.fnc1)
        out.put(kFnc1FirstIndicator, 4);
    for (const Segment& segment : message.segments)
        putSegment(out, segment, version);
    if (out.size() > room)
        throw std::length_error("the QR Code message is longer than the symbol holds");
    out.put(0, static_cast<int>(
                   std::min<std::size_t>(4, room - out.size()))); // the terminator, cut short when full
    out.put(0, static_cast<int>((8 - out.size() % 8) % 8));
    std::vector<std::uint8_t> codewords = out.codewords();
    for (bool first = true; codewords.size() < static_cast<std::size_t>(capacity); first = !first)
        codewords.push_back(first ? 0xEC : 0x11);
    return codewords;
}

} // namespace larkspan::qr
