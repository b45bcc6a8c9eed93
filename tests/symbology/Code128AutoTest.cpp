#include "symbology/Code128Auto.h"
#include "symbology/Code128Encoding.h"

#include "support/Decode.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <deque>
#include <map>
#include <optional>

namespace larkspan::test {
namespace {

// What a reader makes of one symbol value in a code set, per ISO/IEC 15417
// table 1: the units it stands for, or a change of set.
struct Meaning
{
    std::vector<int> units; // empty: none (a set change or SHIFT)
    int nextSet = -1;       // 0 A, 1 B, 2 C after it; -1 unchanged
    bool shift = false;
};

std::optional<Meaning> meaningOf(int value, int set)
{
    if (set == 2) {
        if (value < 100)
            return Meaning{{'0' + value / 10, '0' + value % 10}};
        if (value == 100 || value == 101)
            return Meaning{{}, value == 100 ? 1 : 0};
        return value == 102 ? std::optional<Meaning>(Meaning{{kFnc1}}) : std::nullopt;
    }
    if (value < 64)
        return Meaning{{value + 32}};
    if (value < 96)
        return Meaning{{set == 0 ? value - 64 : value + 32}};
    switch (value) {
    case 96: return Meaning{{kFnc3}};
    case 97: return Meaning{{kFnc2}};
    case 98: return Meaning{{}, -1, true};
    case 99: return Meaning{{}, 2};
    case 100: return set == 1 ? Meaning{{kFnc4}} : Meaning{{}, 1};
    case 101: return set == 0 ? Meaning{{kFnc4}} : Meaning{{}, 0};
    case 102: return Meaning{{kFnc1}};
    }
    return std::nullopt;
}

// The units a reader takes from the data values (start, check and stop
// removed), or nullopt when the values are not a valid symbol.
std::optional<std::vector<int>> readBack(const std::vector<int>& values)
{
    int set = values.front() - 103;
    std::vector<int> units;
    bool shifted = false;
    for (std::size_t i = 1; i + 2 < values.size(); ++i) {
        const int in = shifted ? 1 - set : set;
        const std::optional<Meaning> m = meaningOf(values[i], in);
        if (!m || (shifted && (m->shift || m->nextSet >= 0)))
            return std::nullopt;
        shifted = m->shift && set != 2;
        if (m->nextSet >= 0)
            set = m->nextSet;
        units.insert(units.end(), m->units.begin(), m->units.end());
    }
    return units;
}

// Brute force: breadth-first over every value a reader would accept next,
// from each start character, until the whole text is read.
int fewestDataValues(const std::vector<int>& text)
{
    struct State
    {
        std::size_t at;
        int set;
        bool shifted;
        auto operator<=>(const State&) const = default;
    };
    std::map<State, int> seen;
    std::deque<State> queue;
    for (int set = 0; set < 3; ++set) {
        seen[{0, set, false}] = 0;
        queue.push_back({0, set, false});
    }
    while (!queue.empty()) {
        const State s = queue.front();
        queue.pop_front();
        if (s.at == text.size() && !s.shifted)
            return seen[s];
        for (int value = 0; value <= 102; ++value) {
            const std::optional<Meaning> m = meaningOf(value, s.shifted ? 1 - s.set : s.set);
            if (!m || (s.shifted && (m->shift || m->nextSet >= 0)) || (m->shift && s.set == 2))
                continue;
            if (!std::equal(m->units.begin(), m->units.end(), text.begin() + static_cast<long>(s.at),
                            text.begin() + static_cast<long>(std::min(text.size(), s.at + m->units.size()))) ||
                s.at + m->units.size() > text.size())
                continue;
            const State next{s.at + m->units.size(), m->nextSet >= 0 ? m->nextSet : s.set, m->shift};
            if (seen.emplace(next, seen[s] + 1).second)
                queue.push_back(next);
        }
    }
    return -1;
}

// Every text of 1 to 6 characters over two digits, a letter, a control
// character and a space: 19,530 texts.
TEST(Code128Shortest, FewestSymbolCharactersOfAnyEncodingExhaustively)
{
    const std::array<int, 5> alphabet{'0', '1', 'A', 16, ' '};
    int texts = 0;
    for (int length = 1; length <= 6; ++length) {
        std::vector<int> index(static_cast<std::size_t>(length), 0);
        for (;;) {
            std::vector<int> text;
            std::string bytes;
            for (const int i : index) {
                text.push_back(alphabet[static_cast<std::size_t>(i)]);
                bytes.push_back(static_cast<char>(alphabet[static_cast<std::size_t>(i)]));
            }
            const std::vector<int> values = code128ShortestValues(text);
            const int dataValues = static_cast<int>(values.size()) - 3;
            ASSERT_EQ(readBack(values), text) << bytes;
            ASSERT_EQ(dataValues, fewestDataValues(text)) << bytes;
            ASSERT_LE(values.size(), Code128Symbols(bytes, true).size()) << "never longer than code set B's";
            ++texts;
            std::size_t k = 0;
            while (k < index.size() && ++index[k] == 5)
                index[k++] = 0;
            if (k == index.size())
                break;
        }
    }
    EXPECT_EQ(texts, 19530);
}

TEST(Code128Shortest, DecodesBackThroughAnIndependentReader)
{
    struct Row
    {
        const char* text; // Windows-1252, as the window takes it
        const char* read;
        std::size_t values;
    };
    const Row rows[] = {
        {"123456789012", "123456789012", 9},   // START C, 6 pairs, check, stop
        {"ABC1234567", "ABC1234567", 11},      // B for the letters, an odd digit, then C
        {"\xb9" "0112345678901231", "]C1", 0}, // FNC1 first: GS1
        {"ab\x10" "cd", "ab\x10" "cd", 9},     // a control character through SHIFT: one less than CODE A and back
        {"\x01\x02\x03" "abc", "\x01\x02\x03" "abc", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.read);
        const std::optional<std::vector<int>> units = code128Units(row.text);
        ASSERT_TRUE(units);
        const std::vector<int> values = code128ShortestValues(*units);
        if (row.values != 0) {
            EXPECT_EQ(values.size(), row.values);
        }
        int modules = 0;
        for (const int v : values)
            modules += Code128PatternOf(v).modules();
        QImage image(modules * 2, 50, QImage::Format_Grayscale8);
        image.fill(Qt::white);
        int x = 0;
        for (const int v : values) {
            bool bar = true;
            const Code128Pattern pattern = Code128PatternOf(v);
            for (const std::uint8_t w : pattern.elements()) {
                for (int px = 0; px < w * 2; ++px, ++x)
                    for (int y = 0; bar && y < image.height(); ++y)
                        image.scanLine(y)[x] = 0;
                bar = !bar;
            }
        }
        const Decoded got = decode(image, Format::Code128);
        ASSERT_TRUE(got.ok);
        if (std::string_view(row.read) == "]C1") {
            EXPECT_EQ(got.symbologyIdentifier, "]C1");
            EXPECT_EQ(got.text, "0112345678901231");
        } else {
            EXPECT_EQ(got.bytes, row.read);
        }
    }
    std::size_t bad = 0;
    EXPECT_FALSE(code128Units("ab\x80", &bad));
    EXPECT_EQ(bad, 3u);
}

} // namespace
} // namespace larkspan::test
