#include "DataMatrixEncodation.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <span>
#include <stdexcept>

namespace larkspan::datamatrix {

namespace {

enum Mode : int { Ascii, C40, Text, X12, Edifact };

// ISO/IEC 16022 table 2: the ASCII codewords that latch into each scheme.
constexpr std::array<std::uint8_t, 5> kLatch{0, 230, 239, 238, 240};
constexpr std::uint8_t kLatchBase256 = 231;
constexpr std::uint8_t kFnc1Codeword = 232;
constexpr std::uint8_t kUpperShift = 235;
constexpr std::uint8_t kUnlatch = 254;
constexpr std::uint8_t kPad = 129;
constexpr std::uint8_t kEdifactUnlatch = 31;

// A search state: ASCII; C40, Text or X12 with 0-2 values of an unfinished
// triple; EDIFACT with 0-3 values of an unfinished group of four. Base 256
// segments go from ASCII to ASCII in one move.
constexpr int kStates = 14;
constexpr int stateOf(Mode mode, int pending)
{
    return mode == Ascii ? 0 : mode == Edifact ? 10 + pending : 1 + 3 * (mode - C40) + pending;
}
Mode modeOf(int state) { return state == 0 ? Ascii : state >= 10 ? Edifact : Mode(C40 + (state - 1) / 3); }
int pendingOf(int state) { return state == 0 ? 0 : state >= 10 ? state - 10 : (state - 1) % 3; }

constexpr int kNever = std::numeric_limits<int>::max() / 4;
constexpr int kShortBase256 = 249; // the longest segment with a one-codeword length

bool isDigit(int u) { return u >= '0' && u <= '9'; }

// The values of a unit in C40 or Text (tables C.1 and C.2): the basic set,
// or a shift (0, 1, 2) and the value in its set; Upper Shift (Shift 2, 30)
// before a byte above 127, which is then the byte less 128. 0 when the unit
// has none.
int c40TextValues(bool text, int u, std::array<std::uint8_t, 4>& out)
{
    if (u == kFnc1) {
        out[0] = 1;
        out[1] = 27;
        return 2;
    }
    int n = 0;
    auto put = [&](int shift, int value) {
        if (shift >= 0)
            out[std::size_t(n++)] = std::uint8_t(shift);
        out[std::size_t(n++)] = std::uint8_t(value);
    };
    if (u >= 128) {
        put(1, 30);
        u -= 128;
    }
    const bool upper = u >= 'A' && u <= 'Z';
    const bool lower = u >= 'a' && u <= 'z';
    if (u == ' ')
        put(-1, 3);
    else if (isDigit(u))
        put(-1, u - '0' + 4);
    else if (upper || lower)
        (upper != text) ? put(-1, u - (upper ? 'A' : 'a') + 14) : put(2, u - (upper ? 64 : 96));
    else if (u < 32)
        put(0, u);
    else if (u <= 47)
        put(1, u - 33);
    else if (u <= 64)
        put(1, u - 58 + 15);
    else if (u <= 95)
        put(1, u - 91 + 22);
    else
        put(2, u - 96);
    return n;
}

// X12 (table C.3): CR, '*', '>', space, digits and capitals, one value each.
int x12Value(int u)
{
    switch (u) {
    case '\r': return 0;
    case '*': return 1;
    case '>': return 2;
    case ' ': return 3;
    }
    return isDigit(u) ? u - '0' + 4 : u >= 'A' && u <= 'Z' ? u - 'A' + 14 : -1;
}

int tripletValues(Mode mode, int u, std::array<std::uint8_t, 4>& out)
{
    if (mode != X12)
        return c40TextValues(mode == Text, u, out);
    const int value = x12Value(u);
    out[0] = std::uint8_t(value);
    return value < 0 ? 0 : 1;
}

// EDIFACT (table C.4): ASCII 32 to 94 as their low six bits.
int edifactValue(int u) { return u >= 32 && u <= 94 ? u & 63 : -1; }

// Codewords of EDIFACT's unlatch after `pending` values: six bits each, the
// last codeword filled with zero bits.
int edifactUnlatchLength(int pending) { return (6 * (pending + 1) + 7) / 8; }

// ASCII: digit pairs where two digits follow each other, Upper Shift above 127.
int asciiLength(std::span<const int> units)
{
    int length = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i + 1 < units.size() && isDigit(units[i]) && isDigit(units[i + 1]))
            ++i;
        length += units[i] >= 128 && units[i] != kFnc1 ? 2 : 1;
    }
    return length;
}

// How a state was reached, for writing the codewords back.
enum How : std::uint8_t { Start, Char, Pair, Latched, Unlatched, Base256 };
struct Step
{
    int from = 0; // position the move started at
    std::uint8_t state = 0;
    How how = Start;
};

// A state on the way, and how it was reached.
struct Node
{
    int position = 0;
    int state = 0;
    How how = Start;
};

// How the data ends: in a state at the end of the data, its last ASCII
// codewords without an unlatch, or a Base 256 segment running to the end.
enum class Ending { InState, AsciiTail, Base256ToEnd };
struct Finish
{
    int position = 0;
    int state = 0;
    Ending ending = Ending::InState;
    int need = 0; // the capacity it needs
};

// Fewest codewords to each (position, state), for one capacity: a move is
// allowed only if it leaves the codewords within it and keeps the reader's
// view of the end (see the header).
class Search
{
public:
    Search(const Message& message, int capacity);
    std::optional<Finish> finish() const;
    std::vector<Node> path(const Finish& finish) const;
    int costAt(int position, int state) const { return cost_[index(position, state)]; }

private:
    std::size_t index(int position, int state) const { return std::size_t(position) * kStates + state; }
    int gain(int position) const { return costAt(position, 0) - position; }
    void relax(int position, int state, int cost, Step step);
    void base256Into(int i);
    void rememberAscii(int i);
    void switches(int i);
    void advance(int i);

    const std::vector<int>& units_;
    int n_;
    int capacity_;
    std::vector<int> cost_;
    std::vector<Step> step_;
    // Base 256 segments ending here start at j with codewords gain(j) + i + 2,
    // or + 3 from 250 bytes on: the near starts (monotone in gain), and the
    // best far one. No segment crosses an FNC1, which has no byte.
    std::deque<int> near_;
    int far_ = -1;
    int barrier_ = 0;
};

Search::Search(const Message& message, int capacity)
    : units_(message.units), n_(int(message.units.size())), capacity_(capacity),
      cost_(std::size_t(n_ + 1) * kStates, kNever), step_(cost_.size())
{
    if (int(message.head.size()) > capacity)
        return;
    cost_[0] = int(message.head.size());
    for (int i = 0; i <= n_; ++i) {
        base256Into(i);
        switches(i);
        rememberAscii(i);
        if (i < n_)
            advance(i);
    }
}

void Search::relax(int position, int state, int cost, Step step)
{
    int& here = cost_[index(position, state)];
    if (cost <= capacity_ && cost < here) {
        here = cost;
        step_[index(position, state)] = step;
    }
}

void Search::base256Into(int i)
{
    if (i == 0)
        return;
    if (units_[std::size_t(i - 1)] == kFnc1) {
        near_.clear();
        far_ = -1;
        barrier_ = i;
        return;
    }
    const int leaving = i - kShortBase256 - 1; // its segment to i is 250 bytes long
    if (leaving >= barrier_ && costAt(leaving, 0) < kNever && (far_ < 0 || gain(leaving) < gain(far_)))
        far_ = leaving;
    while (!near_.empty() && near_.front() < i - kShortBase256)
        near_.pop_front();
    if (!near_.empty())
        relax(i, 0, gain(near_.front()) + i + 2, {near_.front(), 0, Base256});
    if (far_ >= 0)
        relax(i, 0, gain(far_) + i + 3, {far_, 0, Base256});
}

void Search::rememberAscii(int i)
{
    if (costAt(i, 0) >= kNever)
        return;
    while (!near_.empty() && gain(near_.back()) >= gain(i))
        near_.pop_back();
    near_.push_back(i);
}

// Unlatches into ASCII, then latches out of it, at one position.
void Search::switches(int i)
{
    for (const Mode mode : {C40, Text, X12}) {
        const int s = stateOf(mode, 0);
        if (costAt(i, s) < kNever)
            relax(i, 0, costAt(i, s) + 1, {i, std::uint8_t(s), Unlatched});
    }
    for (int pending = 0; pending < 4; ++pending) {
        const int s = stateOf(Edifact, pending);
        const int cost = costAt(i, s);
        if (cost < kNever && capacity_ - cost >= 3) // else the reader would be in ASCII already
            relax(i, 0, cost + edifactUnlatchLength(pending), {i, std::uint8_t(s), Unlatched});
    }
    if (costAt(i, 0) < kNever)
        for (const Mode mode : {C40, Text, X12, Edifact})
            relax(i, stateOf(mode, 0), costAt(i, 0) + 1, {i, 0, Latched});
}

// The moves that encode unit i in each scheme.
void Search::advance(int i)
{
    const int u = units_[std::size_t(i)];
    if (const int cost = costAt(i, 0); cost < kNever) {
        if (i + 1 < n_ && isDigit(u) && isDigit(units_[std::size_t(i + 1)]))
            relax(i + 2, 0, cost + 1, {i, 0, Pair});
        relax(i + 1, 0, cost + (u >= 128 && u != kFnc1 ? 2 : 1), {i, 0, Char});
    }
    std::array<std::uint8_t, 4> values{};
    for (const Mode mode : {C40, Text, X12}) {
        const int count = tripletValues(mode, u, values);
        for (int pending = 0; count > 0 && pending < 3; ++pending) {
            const int s = stateOf(mode, pending);
            if (costAt(i, s) < kNever)
                relax(i + 1, stateOf(mode, (pending + count) % 3), costAt(i, s) + 2 * ((pending + count) / 3),
                      {i, std::uint8_t(s), Char});
        }
    }
    for (int pending = 0; edifactValue(u) >= 0 && pending < 4; ++pending) {
        const int s = stateOf(Edifact, pending);
        if (costAt(i, s) < kNever)
            relax(i + 1, stateOf(Edifact, (pending + 1) % 4), costAt(i, s) + (pending == 3 ? 3 : 0),
                  {i, std::uint8_t(s), Char});
    }
}

std::optional<Finish> Search::finish() const
{
    std::optional<Finish> best;
    auto offer = [&](int position, int state, Ending ending, int need) {
        if (need <= capacity_ && (!best || need < best->need))
            best = Finish{position, state, ending, need};
    };
    for (int s = 0; s < kStates; ++s) {
        const int cost = costAt(n_, s);
        const int pending = pendingOf(s);
        if (cost >= kNever)
            continue;
        switch (modeOf(s)) {
        case Ascii: offer(n_, s, Ending::InState, cost); break;
        case C40:
        case Text:
            if (pending != 1) // two values take a pad value to a triple
                offer(n_, s, Ending::InState, cost + pending);
            break;
        case X12:
            if (pending == 0)
                offer(n_, s, Ending::InState, cost);
            break;
        case Edifact: offer(n_, s, Ending::InState, pending == 0 ? cost : cost + 3); break;
        }
    }
    if (far_ >= 0) // the length 0 ends the symbol; one codeword more gives the length
        offer(far_, 0, Ending::Base256ToEnd, gain(far_) + n_ + 2);
    for (int j = std::max(0, n_ - 4); j < n_; ++j) {
        const int ascii = asciiLength(std::span(units_).subspan(std::size_t(j)));
        for (const Mode mode : {C40, Text, X12}) {
            const int cost = costAt(j, stateOf(mode, 0));
            if (ascii == 1 && cost + 1 == capacity_)
                offer(j, stateOf(mode, 0), Ending::AsciiTail, capacity_);
        }
        const int cost = costAt(j, stateOf(Edifact, 0));
        if (cost < kNever && capacity_ - cost <= 2 && cost + ascii <= capacity_)
            offer(j, stateOf(Edifact, 0), Ending::AsciiTail, cost + ascii);
    }
    return best;
}

// The states from the start to the one the finish starts from.
std::vector<Node> Search::path(const Finish& finish) const
{
    std::vector<Node> nodes;
    int position = finish.position;
    int state = finish.state;
    for (;;) {
        const Step& step = step_[index(position, state)];
        nodes.push_back({position, state, step.how});
        if (step.how == Start)
            break;
        position = step.from;
        state = step.state;
    }
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

// Writes the codewords of the moves, in order.
class Writer
{
public:
    explicit Writer(const std::vector<std::uint8_t>& head) : out_(head) {}

    void ascii(std::span<const int> units)
    {
        for (std::size_t i = 0; i < units.size(); ++i) {
            const int u = units[i];
            if (i + 1 < units.size() && isDigit(u) && isDigit(units[i + 1])) {
                out_.push_back(std::uint8_t(130 + (u - '0') * 10 + units[++i] - '0'));
            } else if (u == kFnc1) {
                out_.push_back(kFnc1Codeword);
            } else {
                if (u >= 128)
                    out_.push_back(kUpperShift);
                out_.push_back(std::uint8_t((u & 127) + 1));
            }
        }
    }
    void latch(Mode mode) { out_.push_back(kLatch[mode]); }
    void value(Mode mode, int u)
    {
        std::array<std::uint8_t, 4> values{};
        if (mode == Edifact) {
            values_.push_back(std::uint8_t(edifactValue(u)));
            if (values_.size() == 4)
                packEdifact();
            return;
        }
        const int count = tripletValues(mode, u, values);
        values_.insert(values_.end(), values.begin(), values.begin() + count);
        packTriples();
    }
    void padTriple()
    {
        values_.push_back(0); // Shift 1, with nothing after it
        packTriples();
    }
    void unlatch(Mode mode)
    {
        if (mode != Edifact)
            return out_.push_back(kUnlatch);
        values_.push_back(kEdifactUnlatch);
        packEdifact();
    }
    void base256(std::span<const int> bytes, bool toEnd)
    {
        out_.push_back(kLatchBase256);
        const int length = int(bytes.size());
        if (toEnd)
            randomised255(0);
        else if (length <= kShortBase256)
            randomised255(length);
        else {
            randomised255(length / 250 + 249);
            randomised255(length % 250);
        }
        for (const int b : bytes)
            randomised255(b);
    }
    std::size_t size() const { return out_.size(); }
    std::vector<std::uint8_t> padded(int capacity)
    {
        if (out_.size() < std::size_t(capacity))
            out_.push_back(kPad);
        while (out_.size() < std::size_t(capacity)) {
            const int position = int(out_.size()) + 1;
            const int value = kPad + (149 * position) % 253 + 1;
            out_.push_back(std::uint8_t(value <= 254 ? value : value - 254));
        }
        return out_;
    }

private:
    void packTriples()
    {
        std::size_t i = 0;
        for (; i + 3 <= values_.size(); i += 3) {
            const int packed = 1600 * values_[i] + 40 * values_[i + 1] + values_[i + 2] + 1;
            out_.push_back(std::uint8_t(packed >> 8));
            out_.push_back(std::uint8_t(packed & 255));
        }
        values_.erase(values_.begin(), values_.begin() + long(i));
    }
    // A group of four, or fewer ending in the unlatch: six bits each, the
    // last codeword filled with zeros.
    void packEdifact()
    {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i)
            bits = bits << 6 | (i < values_.size() ? values_[i] : 0u);
        for (int k = 0; k < edifactUnlatchLength(int(values_.size()) - 1); ++k)
            out_.push_back(std::uint8_t(bits >> (16 - 8 * k)));
        values_.clear();
    }
    // The 255-state randomising of Base 256, by the codeword's position.
    void randomised255(int value)
    {
        const int position = int(out_.size()) + 1;
        out_.push_back(std::uint8_t((value + (149 * position) % 255 + 1) % 256));
    }

    std::vector<std::uint8_t> out_;
    std::vector<std::uint8_t> values_;
};

std::vector<std::uint8_t> write(const Message& message, const Search& search, const Finish& finish,
                                int capacity, int* used)
{
    const std::span<const int> units(message.units);
    Writer writer(message.head);
    const std::vector<Node> nodes = search.path(finish);
    for (std::size_t m = 1; m < nodes.size(); ++m) {
        const Node& from = nodes[m - 1];
        const Node& to = nodes[m];
        const auto unitsOf = [&] {
            return units.subspan(std::size_t(from.position), std::size_t(to.position - from.position));
        };
        switch (to.how) {
        case Latched: writer.latch(modeOf(to.state)); break;
        case Unlatched: writer.unlatch(modeOf(from.state)); break;
        case Pair: writer.ascii(unitsOf()); break;
        case Base256: writer.base256(unitsOf(), false); break;
        case Char:
            if (modeOf(to.state) == Ascii)
                writer.ascii(unitsOf());
            else
                writer.value(modeOf(to.state), units[std::size_t(from.position)]);
            break;
        case Start: break;
        }
    }
    const Mode mode = modeOf(finish.state);
    const auto rest = units.subspan(std::size_t(finish.position));
    if (finish.ending == Ending::AsciiTail) {
        writer.ascii(rest);
    } else if (finish.ending == Ending::Base256ToEnd) {
        writer.base256(rest, finish.need == capacity);
    } else if (mode == C40 || mode == Text || mode == X12) {
        if (pendingOf(finish.state) == 2)
            writer.padTriple();
        if (writer.size() < std::size_t(capacity))
            writer.unlatch(mode);
    } else if (mode == Edifact && (pendingOf(finish.state) > 0 || capacity - int(writer.size()) >= 3)) {
        writer.unlatch(Edifact);
    }
    if (used)
        *used = int(writer.size());
    return writer.padded(capacity);
}

} // namespace

std::optional<std::vector<std::uint8_t>> encodeData(const Message& message, int capacity, int* used)
{
    const Search search(message, capacity);
    const std::optional<Finish> finish = search.finish();
    if (!finish)
        return std::nullopt;
    std::vector<std::uint8_t> codewords = write(message, search, *finish, capacity, used);
    if (codewords.size() != std::size_t(capacity))
        throw std::logic_error("Data Matrix encodation overran its capacity");
    return codewords;
}

std::optional<int> codewordsAt(const Message& message, int capacity)
{
    const std::optional<Finish> finish = Search(message, capacity).finish();
    return finish ? std::optional<int>(finish->need) : std::nullopt;
}

int codewordsNeeded(const Message& message)
{
    // Denser than two units a codeword is none; ASCII with Upper Shift takes
    // at most two. A symbol that holds more fits too, so halve the range.
    const int units = int(message.units.size());
    int low = int(message.head.size()) + (units + 1) / 2;
    int high = int(message.head.size()) + 2 * units + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (codewordsAt(message, middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace larkspan::datamatrix
