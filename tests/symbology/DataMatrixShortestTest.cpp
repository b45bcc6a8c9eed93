#include "symbology/DataMatrix.h"
#include "symbology/DataMatrixEncodation.h"

#include "DataMatrixRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace larkspan::test {
namespace {

enum Scheme { Ascii, C40, Text, X12, Edifact, Base256 };
constexpr Scheme kSchemes[] = {Ascii, C40, Text, X12, Edifact, Base256};

// A capital, X12's '*', EDIFACT's '.', a small letter, a digit, a Latin-1
// letter and space, with their C40 and Text value counts (ISO/IEC 16022
// tables C.1 and C.2: '*' and '.' are Shift 2 and a value; 'é' is Upper
// Shift, two values, then 'i') and whether X12 and EDIFACT have them.
struct Letter
{
    char c;
    int c40;
    int text;
    bool x12;
    bool edifact;
};
constexpr Letter kAlphabet[] = {
    {'A', 1, 2, true, true},   {'*', 2, 2, true, true}, {'.', 2, 2, false, true},
    {'a', 2, 1, false, false}, {'1', 1, 1, true, true}, {'\xe9', 4, 3, false, false},
    {' ', 1, 1, true, true},
};

bool writable(const Letter& letter, Scheme scheme)
{
    return scheme == X12 ? letter.x12 : scheme == Edifact ? letter.edifact : true;
}

// A text written so far, character by character in the schemes chosen.
struct Writing
{
    Scheme scheme = Ascii;
    int codewords = 0;      // finished ones
    int pending = 0;        // values of an unfinished triple or EDIFACT group
    bool openDigit = false; // the last ASCII codeword is one digit a next one joins
    int atLeast = 0;        // the capacity EDIFACT's unlatches need: group start + 3
    int quietAt = -1;       // where a scheme was left for ASCII with no unlatch
    Scheme quietFrom = Ascii;
};

void write(Writing& w, const Letter& letter)
{
    const bool digit = letter.c >= '0' && letter.c <= '9';
    switch (w.scheme) {
    case Ascii:
        if (digit && w.openDigit) {
            w.openDigit = false;
        } else {
            w.codewords += static_cast<unsigned char>(letter.c) >= 128 ? 2 : 1;
            w.openDigit = digit;
        }
        return;
    case C40:
    case Text:
    case X12:
        w.pending += w.scheme == C40 ? letter.c40 : w.scheme == Text ? letter.text : 1;
        w.codewords += 2 * (w.pending / 3);
        w.pending %= 3;
        return;
    case Edifact:
        if (++w.pending == 4) {
            w.codewords += 3;
            w.pending = 0;
        }
        return;
    case Base256: ++w.codewords; return;
    }
}

// Back to ASCII with an unlatch; false where a triple is unfinished.
bool leave(Writing& w)
{
    if ((w.scheme == C40 || w.scheme == Text || w.scheme == X12) && w.pending != 0)
        return false;
    if (w.scheme == C40 || w.scheme == Text || w.scheme == X12)
        ++w.codewords;
    if (w.scheme == Edifact) {
        w.atLeast = std::max(w.atLeast, w.codewords + 3);
        w.codewords += (6 * (w.pending + 1) + 7) / 8;
    }
    w.scheme = Ascii;
    w.pending = 0;
    w.openDigit = false;
    return true;
}

void enter(Writing& w, Scheme scheme)
{
    w.scheme = scheme;
    w.codewords += scheme == Ascii ? 0 : scheme == Base256 ? 2 : 1; // latch, and Base 256's length
}

// The smallest capacity the finished writing fits, INT_MAX if none.
int capacityFor(const Writing& w)
{
    const int padded = std::max(w.codewords, w.atLeast);
    if (w.quietAt >= 0) {
        if (w.quietFrom == Edifact) // the reader returned to ASCII with two codewords or fewer left
            return padded - w.quietAt <= 2 ? padded : INT_MAX;
        return w.codewords - w.quietAt == 1 && padded == w.codewords ? padded : INT_MAX; // one, filling it
    }
    switch (w.scheme) {
    case C40:
    case Text: return w.pending == 1 ? INT_MAX : std::max(w.codewords + w.pending, w.atLeast);
    case X12: return w.pending != 0 ? INT_MAX : padded;
    case Edifact: return std::max(w.pending != 0 ? w.codewords + 3 : w.codewords, w.atLeast);
    default: return padded;
    }
}

// Every choice of scheme for every character, and every way between them;
// a branch stops once it has as many codewords as the best so far.
void enumerate(const std::vector<const Letter*>& text, std::size_t i, const Writing& w, int& best)
{
    if (w.codewords >= best)
        return;
    if (i == text.size()) {
        best = std::min(best, capacityFor(w));
        return;
    }
    const Letter& letter = *text[i];
    for (const Scheme scheme : kSchemes) {
        if (!writable(letter, scheme))
            continue;
        Writing next = w;
        if (scheme != w.scheme) {
            if (w.quietAt >= 0 || !leave(next))
                continue;
            enter(next, scheme);
        }
        write(next, letter);
        enumerate(text, i + 1, next, best);
        if (scheme == Ascii && w.scheme != Ascii && w.scheme != Base256 && w.pending == 0 && w.quietAt < 0) {
            Writing quiet = w;
            quiet.quietAt = w.codewords;
            quiet.quietFrom = w.scheme;
            quiet.scheme = Ascii;
            quiet.openDigit = false;
            write(quiet, letter);
            enumerate(text, i + 1, quiet, best);
        }
    }
}

// Every text of the first `alphabetSize` letters, of the lengths given.
template <typename Check>
void everyText(std::size_t alphabetSize, std::size_t shortest, std::size_t longest, Check check)
{
    for (std::size_t length = shortest; length <= longest; ++length) {
        std::vector<std::size_t> index(length, 0);
        for (;;) {
            std::vector<const Letter*> letters;
            std::string text;
            for (const std::size_t k : index) {
                letters.push_back(&kAlphabet[k]);
                text.push_back(kAlphabet[k].c);
            }
            check(text, letters);
            std::size_t k = 0;
            while (k < length && ++index[k] == alphabetSize)
                index[k++] = 0;
            if (k == length)
                break;
        }
    }
}

datamatrix::Message messageOf(const std::string& text)
{
    datamatrix::Message message;
    for (const char c : text)
        message.units.push_back(static_cast<unsigned char>(c));
    return message;
}

// Every text of up to 5 characters over all seven letters, and of 6 to 8
// over "A*.a", long enough for C40, Text, X12 and EDIFACT to pay: 105,623.
TEST(DataMatrixShortest, FewestCodewordsOfAnySchemesExhaustively)
{
    int texts = 0;
    const auto check = [&](const std::string& text, const std::vector<const Letter*>& letters) {
        int fewest = INT_MAX;
        enumerate(letters, 0, Writing{}, fewest);
        const datamatrix::Message message = messageOf(text);
        const int need = datamatrix::codewordsNeeded(message);
        ASSERT_EQ(need, fewest) << text;
        ASSERT_TRUE(datamatrix::encodeData(message, need)) << text;
        ASSERT_FALSE(datamatrix::encodeData(message, need - 1)) << text;
        ++texts;
    };
    everyText(std::size(kAlphabet), 1, 5, check);
    everyText(4, 6, 8, check);
    EXPECT_EQ(texts, 19607 + 86016);
}

// Longer texts, drawn at random over all seven letters: 9 to 14 characters,
// where EDIFACT's last codewords in ASCII first pay. The search starts with
// one codeword more than the encoder's answer, and must find that answer.
TEST(DataMatrixShortest, FewestCodewordsOfLongerTexts)
{
    std::mt19937 random(16022);
    for (int n = 0; n < 3000; ++n) {
        std::vector<const Letter*> letters(9 + random() % 6);
        std::string text;
        for (const Letter*& letter : letters) {
            letter = &kAlphabet[random() % std::size(kAlphabet)];
            text.push_back(letter->c);
        }
        const int need = datamatrix::codewordsNeeded(messageOf(text));
        int fewest = need + 1;
        enumerate(letters, 0, Writing{}, fewest);
        ASSERT_EQ(fewest, need) << text;
    }
}

// The exhaustive test's texts in each size they fill to within `slack`
// codewords, where the end-of-data rules decide, read back by libzxing:
// within two for those of up to 5 characters, exactly for those of 6 and 7.
TEST(DataMatrixShortest, EveryTextReadsBackWhereItEnds)
{
    int reads = 0;
    int slack = 2;
    const auto check = [&](const std::string& text, const std::vector<const Letter*>&) {
        const int need = datamatrix::codewordsNeeded(messageOf(text));
        for (const DataMatrixSize& size : dataMatrixSizes()) {
            if (size.dataCodewords < need || size.dataCodewords > need + slack)
                continue;
            DataMatrixOptions options;
            options.input = DataMatrixInput::Bytes;
            options.rows = size.rows;
            options.columns = size.columns;
            const DataMatrixResult result = encodeDataMatrix(text, options);
            ASSERT_EQ(result.index(), 0u) << text;
            ASSERT_EQ(readDataMatrix(std::get<DataMatrixSymbol>(result)).bytes, text)
                << text << " in " << size.rows << "x" << size.columns;
            ++reads;
        }
    };
    everyText(std::size(kAlphabet), 1, 5, check);
    EXPECT_GT(reads, 19607);
    slack = 0;
    everyText(4, 6, 7, check);
}

} // namespace
} // namespace larkspan::test
