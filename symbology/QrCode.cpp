#include "QrCode.h"

#include "Iso8859Tables.h"
#include "QrMatrix.h"
#include "QrTables.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <optional>

namespace larkspan::qr {

namespace {

constexpr std::string_view kLevels = "LMQH";
constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
constexpr int kUtf8Eci = 26;
constexpr int kLatin1Eci = 3;
constexpr int kShiftJisEci = 20;
// No text of more characters fits: 7089 digits are the most any symbol holds.
constexpr std::size_t kMostCharacters = 7089;

std::string levelName(int level)
{
    return std::string(1, kLevels[static_cast<std::size_t>(level)]);
}

std::optional<std::string> checkOptions(const Options& options)
{
    if (kLevels.find(options.level) == std::string_view::npos) {
        const auto code = static_cast<unsigned char>(options.level);
        return "the error correction level is L, M, Q or H, not " +
               (code > 0x20 && code < 0x7F ? "'" + std::string(1, options.level) + "'"
                                           : "byte " + std::to_string(code));
    }
    for (const int v : {options.minVersion, options.maxVersion})
        if (v < kMinVersion || v > kMaxVersion)
            return "QR Code versions run from 1 to 40, not " + std::to_string(v);
    if (options.minVersion > options.maxVersion)
        return "the smallest version (" + std::to_string(options.minVersion) +
               ") is above the largest allowed (" + std::to_string(options.maxVersion) + ")";
    if (options.mask < -1 || options.mask > 7)
        return "the mask is 0 to 7, not " + std::to_string(options.mask);
    return std::nullopt;
}

// An ASCII character in whichever modes take it.
Unit asciiUnit(char c)
{
    Unit unit;
    unit.bytes = std::string(1, c);
    unit.digit = c >= '0' && c <= '9';
    if (kAlphanumeric.find(c) != std::string_view::npos)
        unit.alphanumeric = std::string(1, c);
    return unit;
}

std::optional<std::u32string> decodeUtf8(std::string_view text, std::size_t* badByte)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int more = lead < 0x80                   ? 0
                         : lead >= 0xC2 && lead < 0xE0 ? 1
                         : lead >= 0xE0 && lead < 0xF0 ? 2
                         : lead >= 0xF0 && lead < 0xF5 ? 3
                                                       : -1;
        char32_t c = more == 0 ? lead : more == 1 ? lead & 0x1F : more == 2 ? lead & 0x0F : lead & 0x07;
        bool ok = more >= 0 && i + static_cast<std::size_t>(more) < text.size();
        for (int k = 1; ok && k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        ok = ok && !(more == 2 && c < 0x800) && !(more == 3 && (c < 0x10000 || c > 0x10FFFF)) &&
             !(c >= 0xD800 && c <= 0xDFFF);
        if (!ok) {
            *badByte = i + 1;
            return std::nullopt;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(more) + 1;
    }
    return out;
}

std::string utf8Of(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Kanji mode's characters: the double bytes of JIS X 0208 in Shift JIS
// (first bytes 0x81-0x84, 0x88-0x9F, 0xE0-0xEA; the rows between hold vendor
// additions readers need not know), as Qt's converter maps them both ways.
class ShiftJis
{
public:
    ShiftJis() : encoder_("Shift_JIS"), decoder_("Shift_JIS") {}

    std::uint16_t kanji(char32_t c)
    {
        if (c < 0x80 || c > 0xFFFF || !encoder_.isValid() || !decoder_.isValid())
            return 0;
        const QString one(QChar(static_cast<char16_t>(c)));
        encoder_.resetState();
        const QByteArray bytes = encoder_.encode(one);
        if (encoder_.hasError() || bytes.size() != 2)
            return 0;
        decoder_.resetState();
        if (decoder_.decode(bytes) != one || decoder_.hasError())
            return 0;
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto code = static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(bytes[1]));
        // Where Microsoft's and JIS's mappings part (a fullwidth tilde or
        // reverse solidus read as a wave dash or backslash), byte mode keeps
        // the character exact.
        static constexpr std::array<std::uint16_t, 7> kAmbiguous{0x815F, 0x8160, 0x8161, 0x817C,
                                                                 0x8191, 0x8192, 0x81CA};
        if (std::find(kAmbiguous.begin(), kAmbiguous.end(), code) != kAmbiguous.end())
            return 0;
        const bool jisX0208 = (first >= 0x81 && first <= 0x84) || (first >= 0x88 && first <= 0x9F) ||
                              (first >= 0xE0 && first <= 0xEA);
        return jisX0208 ? code : 0;
    }

private:
    QStringEncoder encoder_;
    QStringDecoder decoder_;
};

struct Candidate
{
    int eci = 0;
    std::vector<Unit> units;
    bool onlyIfSmaller = false; // taken only for a smaller version than the others give
};

std::optional<std::uint8_t> iso8859Byte(const Iso8859Part& part, char32_t c)
{
    if (c < 0xA0)
        return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < part.upper.size(); ++i)
        if (part.upper[i] != 0 && part.upper[i] == c)
            return static_cast<std::uint8_t>(0xA0 + i);
    return std::nullopt;
}

// The ways to write a text, best first on a tie (see the header).
std::vector<Candidate> textCandidates(const std::u32string& text)
{
    const char32_t highest = text.empty() ? 0 : *std::max_element(text.begin(), text.end());
    if (highest < 0x80) {
        Candidate ascii;
        for (const char32_t c : text)
            ascii.units.push_back(asciiUnit(static_cast<char>(c)));
        return {ascii};
    }
    std::vector<Candidate> out;
    const auto add = [&](int eci, auto&& bytesOf) {
        Candidate candidate{eci, {}};
        for (const char32_t c : text) {
            const std::optional<std::string> bytes = bytesOf(c);
            if (!bytes && eci != 0)
                return; // the character set lacks a character
            Unit unit = c < 0x80 ? asciiUnit(static_cast<char>(c)) : Unit{};
            unit.bytes = bytes.value_or("");
            candidate.units.push_back(std::move(unit));
        }
        out.push_back(std::move(candidate));
    };
    if (highest < 0x100) {
        add(kLatin1Eci,
            [](char32_t c) { return std::optional<std::string>(std::string(1, static_cast<char>(c))); });
    } else {
        for (const Iso8859Part& part : kIso8859Parts) {
            add(eciOfIso8859Part(part.part), [&part](char32_t c) {
                const std::optional<std::uint8_t> byte = iso8859Byte(part, c);
                return byte ? std::optional<std::string>(std::string(1, static_cast<char>(*byte)))
                            : std::nullopt;
            });
        }
        add(kUtf8Eci, [](char32_t c) { return std::optional<std::string>(utf8Of(c)); });
    }
    // Without an ECI: Kanji mode for what is not ASCII, byte mode only for
    // ASCII that Shift JIS's single bytes read alike (not '\\' or '~').
    // Kanji mode goes only here: libzxing 1.4, the reader the program checks
    // with, misreads an ECI's byte segments after a Kanji segment.
    add(0, [](char32_t c) {
        return c < 0x80 && c != '\\' && c != '~'
                   ? std::optional<std::string>(std::string(1, static_cast<char>(c)))
                   : std::nullopt;
    });
    ShiftJis shiftJis;
    for (std::size_t i = 0; i < text.size(); ++i)
        out.back().units[i].kanji = shiftJis.kanji(text[i]);
    // ECI 20, Shift JIS: its double bytes in byte mode too, which saves the
    // headers of short Kanji runs between bytes. Only for a smaller symbol:
    // a reader that knows no ECI still reads the Kanji mode above.
    Candidate shiftJisBytes = out.back();
    shiftJisBytes.eci = kShiftJisEci;
    shiftJisBytes.onlyIfSmaller = true;
    for (Unit& unit : shiftJisBytes.units)
        if (unit.kanji != 0)
            unit.bytes = {static_cast<char>(unit.kanji >> 8), static_cast<char>(unit.kanji & 0xFF)};
    out.push_back(std::move(shiftJisBytes));
    return out;
}

// GS1: FNC1 separators as GS in byte mode and '%' in alphanumeric mode. A
// '%' of the data is "%%" in alphanumeric mode, but libzxing 1.4 drops what
// follows a "%%" in its segment, so there it ends the segment.
Candidate gs1Candidate(std::string_view data)
{
    Candidate candidate;
    for (const char c : data) {
        Unit unit = asciiUnit(c);
        if (c == '\x1D')
            unit.alphanumeric = "%";
        else if (c == '%')
            unit = {"%", "%%", false, 0, true};
        candidate.units.push_back(std::move(unit));
    }
    return candidate;
}

Candidate bytesCandidate(std::string_view data)
{
    Candidate candidate;
    for (const char c : data)
        candidate.units.push_back(
            static_cast<unsigned char>(c) < 0x80 ? asciiUnit(c) : Unit{std::string(1, c), {}, false, 0});
    return candidate;
}

// What a refusal for too much data counts: the cheapest mode that carries
// all of it alone (bytes in the first character set tried when only byte
// mode does) and the ECI it takes. Found without the candidates, whose
// characters would fill memory for data far too long.
struct Bulk
{
    Mode mode = Mode::Byte;
    std::size_t count = 0;
    int eci = 0;
};

template <typename Characters> std::optional<Mode> singleCharacterMode(const Characters& data, bool gs1)
{
    const auto all = [&](auto test) { return std::all_of(data.begin(), data.end(), test); };
    if (all([](auto c) { return c >= '0' && c <= '9'; }))
        return Mode::Numeric;
    if (!gs1 && all([](auto c) {
            return c < 0x80 && kAlphanumeric.find(static_cast<char>(c)) != std::string_view::npos;
        }))
        return Mode::Alphanumeric;
    return std::nullopt;
}

Bulk bulkOfText(const std::u32string& text, std::size_t utf8Bytes)
{
    if (const std::optional<Mode> mode = singleCharacterMode(text, false))
        return {*mode, text.size(), 0};
    const char32_t highest = *std::max_element(text.begin(), text.end());
    if (highest < 0x100)
        return {Mode::Byte, text.size(), highest < 0x80 ? 0 : kLatin1Eci};
    for (const Iso8859Part& part : kIso8859Parts)
        if (std::all_of(text.begin(), text.end(),
                        [&](char32_t c) { return iso8859Byte(part, c).has_value(); }))
            return {Mode::Byte, text.size(), eciOfIso8859Part(part.part)};
    ShiftJis shiftJis;
    if (std::all_of(text.begin(), text.end(), [&](char32_t c) { return shiftJis.kanji(c) != 0; }))
        return {Mode::Kanji, text.size(), 0};
    return {Mode::Byte, utf8Bytes, kUtf8Eci};
}

Bulk bulkOfBytes(std::string_view data, bool gs1)
{
    return {singleCharacterMode(data, gs1).value_or(Mode::Byte), data.size(), 0};
}

struct Fit
{
    int version = 0;
    Message message;
};

// The smallest version from `from` on that holds the candidate, and its message.
std::optional<Fit> smallestFit(const Candidate& candidate, int level, int from, bool fnc1)
{
    for (const auto& [first, last] : {std::pair{1, 9}, std::pair{10, 26}, std::pair{27, 40}}) {
        if (last < from)
            continue;
        const std::optional<Message> message = shortestMessage(candidate.units, first, candidate.eci, fnc1);
        if (!message)
            return std::nullopt;
        for (int v = std::max(first, from); v <= last; ++v)
            if (message->bits <= dataCodewords(v, level) * 8)
                return Fit{v, *message};
    }
    return std::nullopt;
}

// "QR Code holds at most 2953 bytes at level L, not 3100".
std::string tooLong(const Bulk& bulk, int level, bool fnc1)
{
    const int room = dataCodewords(kMaxVersion, level) * 8 -
                     messageBits(Message{bulk.eci, fnc1, {}, 0}, kMaxVersion) - 4 -
                     countBits(bulk.mode, kMaxVersion);
    int most = 0;
    const char* unit = "bytes";
    switch (bulk.mode) {
    case Mode::Numeric:
        most = 3 * (room / 10) + (room % 10 >= 7 ? 2 : room % 10 >= 4 ? 1 : 0);
        unit = "digits";
        break;
    case Mode::Alphanumeric:
        most = 2 * (room / 11) + (room % 11 >= 6 ? 1 : 0);
        unit = "alphanumeric characters";
        break;
    case Mode::Byte:
        most = room / 8;
        break;
    case Mode::Kanji:
        most = room / 13;
        unit = "Kanji characters";
        break;
    }
    return "QR Code holds at most " + std::to_string(most) + " " + unit + " at level " + levelName(level) +
           ", not " + std::to_string(bulk.count);
}

std::variant<Plan, std::string> choose(const std::vector<Candidate>& candidates, const Bulk& bulk,
                                       const Options& options)
{
    const int level = static_cast<int>(kLevels.find(options.level));
    std::optional<Fit> best;
    for (const Candidate& candidate : candidates) {
        std::optional<Fit> fit = smallestFit(candidate, level, options.minVersion, options.gs1);
        if (fit && candidate.onlyIfSmaller && best && fit->version >= best->version)
            continue;
        if (fit && (!best || fit->version < best->version ||
                    (fit->version == best->version && fit->message.bits < best->message.bits)))
            best = std::move(fit);
    }
    if (!best)
        return tooLong(bulk, level, options.gs1);
    if (best->version > options.maxVersion)
        return "the data needs version " + std::to_string(best->version) + " at level " + levelName(level) +
               "; at most version " + std::to_string(options.maxVersion) + " was allowed";
    return Plan{best->version, std::move(best->message)};
}

std::variant<Plan, std::string> planOf(std::string_view data, bool isText, const Options& options)
{
    if (const std::optional<std::string> refusal = checkOptions(options))
        return *refusal;
    if (data.empty())
        return std::string("there is no data to encode");
    std::vector<Candidate> candidates;
    Bulk bulk;
    if (options.gs1) {
        const auto beyond = std::find_if(data.begin(), data.end(),
                                         [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (beyond != data.end())
            return "GS1 data is ASCII; byte " + std::to_string(beyond - data.begin() + 1) + " is not";
        bulk = bulkOfBytes(data, true);
        if (data.size() <= kMostCharacters)
            candidates.push_back(gs1Candidate(data));
    } else if (isText) {
        std::size_t badByte = 0;
        const std::optional<std::u32string> text = decodeUtf8(data, &badByte);
        if (!text)
            return "the text is not UTF-8 (byte " + std::to_string(badByte) + ")";
        bulk = bulkOfText(*text, data.size());
        if (text->size() <= kMostCharacters)
            candidates = textCandidates(*text);
    } else {
        bulk = bulkOfBytes(data, false);
        if (data.size() <= kMostCharacters)
            candidates.push_back(bytesCandidate(data));
    }
    return choose(candidates, bulk, options);
}

// ISO/IEC 18004 7.6: blocks in turn, a codeword of each, data then error
// correction; the longer blocks' last data codewords come after the others'.
std::vector<std::uint8_t> finalSequence(const std::vector<std::uint8_t>& data, int version, int level)
{
    const LevelBlocks& layout = errorCorrectionBlocks(version, level);
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<std::vector<std::uint8_t>> corrections;
    std::size_t at = 0;
    for (const Blocks& kind : {layout.first, layout.second}) {
        for (int b = 0; b < kind.count; ++b) {
            blocks.emplace_back(data.begin() + static_cast<long>(at),
                                data.begin() + static_cast<long>(at + static_cast<std::size_t>(kind.data)));
            at += static_cast<std::size_t>(kind.data);
            corrections.push_back(errorCorrection(blocks.back(), kind.codewords - kind.data));
        }
    }
    std::vector<std::uint8_t> out;
    for (const auto* group : {&blocks, &corrections}) {
        const std::size_t longest = group->back().size();
        for (std::size_t i = 0; i < longest; ++i)
            for (const std::vector<std::uint8_t>& block : *group)
                if (i < block.size())
                    out.push_back(block[i]);
    }
    return out;
}

std::variant<Symbol, std::string> symbolOf(std::variant<Plan, std::string> planned, const Options& options)
{
    if (auto* refusal = std::get_if<std::string>(&planned))
        return std::move(*refusal);
    const Plan& plan = std::get<Plan>(planned);
    const int level = static_cast<int>(kLevels.find(options.level));
    const std::vector<std::uint8_t> data =
        messageCodewords(plan.message, plan.version, dataCodewords(plan.version, level));
    Matrix matrix = layOutSymbol(plan.version, level, finalSequence(data, plan.version, level), options.mask);
    return Symbol{plan.version,  matrix.size, std::move(matrix.modules),
                  options.level, matrix.mask, plan.message.eci};
}

// GF(256) with x^8 + x^4 + x^3 + x^2 + 1: powers of alpha and their logarithms.
struct Field
{
    std::array<std::uint8_t, 255> exp{};
    std::array<int, 256> log{};
    Field()
    {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x);
            log[static_cast<std::size_t>(x)] = i;
            x = (x << 1) ^ (x & 0x80 ? 0x11D : 0);
        }
    }
    std::uint8_t times(std::uint8_t a, std::uint8_t b) const
    {
        if (a == 0 || b == 0)
            return 0;
        return exp[static_cast<std::size_t>((log[a] + log[b]) % 255)];
    }
};

} // namespace

std::vector<std::uint8_t> errorCorrection(std::span<const std::uint8_t> data, int count)
{
    static const Field field;
    // The generator, highest power first: the product of (x - alpha^i).
    std::vector<std::uint8_t> generator{1};
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> next(generator.size() + 1, 0);
        for (std::size_t k = 0; k < generator.size(); ++k) {
            next[k] ^= generator[k];
            next[k + 1] ^= field.times(generator[k], field.exp[static_cast<std::size_t>(i)]);
        }
        generator = std::move(next);
    }
    // The remainder of data x^count divided by the generator.
    std::vector<std::uint8_t> remainder(static_cast<std::size_t>(count), 0);
    for (const std::uint8_t d : data) {
        const std::uint8_t factor = d ^ remainder.front();
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        for (std::size_t k = 0; k < remainder.size(); ++k)
            remainder[k] ^= field.times(generator[k + 1], factor);
    }
    return remainder;
}

std::variant<Plan, std::string> planText(std::string_view utf8, const Options& options)
{
    return planOf(utf8, true, options);
}

std::variant<Plan, std::string> planBytes(std::string_view bytes, const Options& options)
{
    return planOf(bytes, false, options);
}

std::variant<Symbol, std::string> encodeText(std::string_view utf8, const Options& options)
{
    return symbolOf(planText(utf8, options), options);
}

std::variant<Symbol, std::string> encodeBytes(std::string_view bytes, const Options& options)
{
    return symbolOf(planBytes(bytes, options), options);
}

} // namespace larkspan::qr
