// Payloads for comparing matrix symbol sizes and speed with a peer, and the
// sizes Larkspan's encoders give them, without drawing or reading pictures.
//
//   matrix_sizes payloads KIND COUNT   COUNT payloads of KIND, one a line, the
//                                      same every run (a fixed seed per kind)
//   matrix_sizes sizes SYMBOLOGY [LEVEL] < LINES
//                                      per line "SIDE ECI": the symbol's modules
//                                      a side (Data Matrix: its rows) and the
//                                      ECI it announces (0 none), or "refused
//                                      REASON"
//
// KIND: digits, upper (QR Code's alphanumeric characters), mixed (printable
// ASCII in runs of digits, capitals, small letters and signs), utf8 (text
// beyond ISO 8859-1: Greek, Cyrillic, Kana and Kanji with ASCII runs and
// Latin-1 letters), gs1 (element strings in brackets), and for the batch
// rows of run.sh url (40-character URLs) and gs1-20 (element strings of 20
// characters). SYMBOLOGY is qr, gs1-qr, datamatrix or gs1-datamatrix (a
// square); LEVEL is QR Code's L, M, Q or H.
#include "core/MatrixPayload.h"
#include "symbology/DataMatrix.h"
#include "symbology/Gs1.h"
#include "symbology/QrCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using larkspan::BarcodeRequest;
using larkspan::Symbology;

// splitmix64: the same numbers on every machine and compiler, which the
// standard library's distributions do not promise.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // 1 to most, small lengths more often (the square of a uniform number):
    // a version or size boundary is as likely near the start as further on.
    int length(int most)
    {
        const double u = static_cast<double>(next() >> 11) / 9007199254740992.0;
        return 1 + static_cast<int>(u * u * most);
    }
    char pick(std::string_view from) { return from[static_cast<std::size_t>(below(int(from.size())))]; }

private:
    std::uint64_t state_;
};

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kQrAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
constexpr std::string_view kSigns = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
// GS1's character set 82 without its digits and letters.
constexpr std::string_view kCset82Signs = "!\"%&'()*+,-./:;<=>?_";

std::string utf8Of(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

std::string runOf(Random& random, std::string_view from, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += random.pick(from);
    return out;
}

std::string mixedText(Random& random)
{
    const std::array<std::string_view, 4> classes{kDigits, kUpper, kLower, kSigns};
    const int length = random.length(500);
    std::string out;
    while (int(out.size()) < length) {
        const std::string_view from = classes[std::size_t(random.below(4))];
        out += runOf(random, from, std::min(1 + random.below(12), length - int(out.size())));
    }
    return out;
}

// A script's letters: its first and last code point.
struct Script
{
    char32_t first;
    char32_t last;
};

// Greek capitals and small letters, Cyrillic, Hiragana, CJK ideographs (many
// beyond JIS X 0208) and Latin-1 letters; some texts then fit an ISO 8859
// part, some Shift JIS, some only UTF-8.
constexpr std::array<Script, 6> kScripts{
    {{0x391, 0x3A9}, {0x3B1, 0x3C9}, {0x410, 0x44F}, {0x3041, 0x3093}, {0x4E00, 0x9FA5}, {0xC0, 0xFF}}};
// Common Kanji, all in JIS X 0208's first level.
constexpr std::u32string_view kCommonKanji = U"日本語漢字東京大学中国人生年月時間山川田上下右左";

std::string nonLatinText(Random& random)
{
    // Two or three scripts a text, always one beyond Latin-1.
    std::vector<int> scripts{random.below(5)};
    for (int extra = random.below(3); extra > 0; --extra)
        scripts.push_back(random.below(int(kScripts.size())));
    const int length = random.length(200);
    std::string out;
    int characters = 0;
    while (characters < length) {
        const bool first = characters == 0; // of scripts[0], beyond Latin-1
        const int run = std::min(1 + random.below(8), length - characters);
        characters += run;
        const int kind = first ? 0 : random.below(4);
        if (kind == 1) {
            out += runOf(random, random.below(2) ? kDigits : " ", run);
            continue;
        }
        if (kind == 2) {
            out += runOf(random, kLower, run);
            continue;
        }
        const std::size_t which = first ? 0 : std::size_t(random.below(int(scripts.size())));
        const Script script = kScripts[std::size_t(scripts[which])];
        for (int i = 0; i < run; ++i) {
            const bool common = script.first == 0x4E00 && random.below(2);
            char32_t c = script.first + char32_t(random.below(int(script.last - script.first) + 1));
            if (common)
                c = kCommonKanji[std::size_t(random.below(int(kCommonKanji.size())))];
            out += utf8Of(c == 0x3A2 ? 0x3A3 : c); // U+03A2 is no Greek letter
        }
    }
    return out;
}

// n digits and their GS1 check digit.
std::string withCheckDigit(Random& random, int n)
{
    std::string digits = runOf(random, kDigits, n);
    return digits + char('0' + larkspan::gs1::checkDigit(digits));
}

std::string date(Random& random)
{
    const auto two = [](int v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); };
    return two(random.below(100)) + two(1 + random.below(12)) + two(1 + random.below(28));
}

std::string cset82(Random& random, int most)
{
    static const std::string kAll =
        std::string(kDigits) + std::string(kUpper) + std::string(kLower) + std::string(kCset82Signs);
    // Mostly digits and capitals, as batch and serial numbers are.
    std::string out;
    const int n = 1 + random.below(most);
    for (int i = 0; i < n; ++i)
        out += random.below(3) ? random.pick(std::string_view(kAll).substr(0, 36)) : random.pick(kAll);
    return out;
}

// GTIN first (the partner other AIs ask for), then up to five others, each once.
std::string gs1Text(Random& random)
{
    std::string out = "[01]" + withCheckDigit(random, 13);
    const std::array<std::string_view, 9> ais{"10", "11", "17", "21", "3103", "30", "400", "410", "91"};
    std::array<bool, ais.size()> used{};
    for (int more = random.below(6); more > 0; --more) {
        const std::size_t k = std::size_t(random.below(int(ais.size())));
        if (used[k])
            continue;
        used[k] = true;
        const std::string_view ai = ais[k];
        std::string data = ai == "11" || ai == "17" ? date(random)
                           : ai == "3103"           ? runOf(random, kDigits, 6)
                           : ai == "30"             ? runOf(random, kDigits, 1 + random.below(8))
                           : ai == "410"            ? withCheckDigit(random, 12)
                           : ai == "91"             ? cset82(random, 60)
                                                    : cset82(random, 20);
        out += '[';
        out += ai;
        out += ']';
        out += data;
    }
    return out;
}

// 20 characters of AIs and data: an SSCC, a GTIN with a two-character batch
// or serial number, or a date with a ten-character batch.
std::string gs1Twenty(Random& random)
{
    switch (random.below(4)) {
    case 0:
        return "[00]" + withCheckDigit(random, 17);
    case 1:
        return "[01]" + withCheckDigit(random, 13) + "[10]" + runOf(random, kUpper, 2);
    case 2:
        return "[01]" + withCheckDigit(random, 13) + "[21]" + runOf(random, kDigits, 2);
    default:
        return "[17]" + date(random) + "[10]" + runOf(random, kUpper, 4) + runOf(random, kDigits, 6);
    }
}

// https:// and a host, path and query of lower case letters and digits,
// 40 characters in all.
std::string url(Random& random)
{
    const std::string alphabet = std::string(kLower) + std::string(kDigits);
    std::string out = "https://" + runOf(random, kLower, 3 + random.below(8)) + ".example.com/";
    out += runOf(random, alphabet, 40 - int(out.size()) - 6) + "?id=" + runOf(random, kDigits, 2);
    return out;
}

int payloads(std::string_view kind, int count)
{
    using Make = std::string (*)(Random&);
    const std::array<std::pair<std::string_view, Make>, 7> kinds{{
        {"digits", [](Random& random) { return runOf(random, kDigits, random.length(1200)); }},
        {"upper", [](Random& random) { return runOf(random, kQrAlphanumeric, random.length(800)); }},
        {"mixed", mixedText},
        {"utf8", nonLatinText},
        {"gs1", gs1Text},
        {"url", url},
        {"gs1-20", gs1Twenty},
    }};
    const auto at = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == kind; });
    if (at == kinds.end() || count < 0) {
        std::cerr << "unknown kind " << kind << '\n';
        return 2;
    }
    Random random(0x4C61726BULL + std::uint64_t(at - kinds.begin()));
    for (int i = 0; i < count; ++i)
        std::cout << at->second(random) << '\n';
    return 0;
}

// One line's symbol: "SIDE ECI", or "refused REASON".
std::string sizeOf(const BarcodeRequest& request)
{
    const larkspan::MatrixPayload payload =
        larkspan::matrixPayload(request, larkspan::gs1::Checking::SyntaxOnly);
    if (!payload.problem.isEmpty())
        return "refused " + payload.problem.toStdString();
    if (request.symbology == Symbology::Qr || request.symbology == Symbology::Gs1Qr) {
        larkspan::qr::Options options;
        options.level = request.matrix.qrLevel;
        options.gs1 = payload.gs1;
        const auto plan = larkspan::qr::planText(payload.data, options);
        if (const auto* refusal = std::get_if<std::string>(&plan))
            return "refused " + *refusal;
        const auto& chosen = std::get<larkspan::qr::Plan>(plan);
        return std::to_string(17 + 4 * chosen.version) + " " + std::to_string(chosen.message.eci);
    }
    const larkspan::DataMatrixResult symbol = payload.gs1 ? larkspan::encodeDataMatrixGs1(payload.elements)
                                                          : larkspan::encodeDataMatrix(payload.data);
    if (const auto* refusal = std::get_if<std::string>(&symbol))
        return "refused " + *refusal;
    const auto& made = std::get<larkspan::DataMatrixSymbol>(symbol);
    // An ECI is its codeword 241 first, then the number plus one.
    const int eci = made.codewords.size() > 1 && made.codewords[0] == 241 ? made.codewords[1] - 1 : 0;
    return std::to_string(made.rows) + " " + std::to_string(eci);
}

int sizes(std::string_view symbology, char level)
{
    BarcodeRequest request;
    const std::array<std::pair<std::string_view, Symbology>, 4> names{
        {{"qr", Symbology::Qr},
         {"gs1-qr", Symbology::Gs1Qr},
         {"datamatrix", Symbology::DataMatrix},
         {"gs1-datamatrix", Symbology::Gs1DataMatrix}}};
    const auto named =
        std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == symbology; });
    if (named == names.end() || std::string_view("LMQH").find(level) == std::string_view::npos) {
        std::cerr << "unknown symbology or level\n";
        return 2;
    }
    request.symbology = named->second;
    request.matrix.qrLevel = level;
    for (std::string line; std::getline(std::cin, line);) {
        request.text = QString::fromStdString(line);
        std::cout << sizeOf(request) << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "payloads")
        return payloads(args[1], std::stoi(std::string(args[2])));
    if ((args.size() == 2 || args.size() == 3) && args[0] == "sizes")
        return sizes(args[1], args.size() == 3 && args[2].size() == 1 ? args[2][0] : 'M');
    std::cerr << "usage: matrix_sizes payloads KIND COUNT | matrix_sizes sizes SYMBOLOGY [L|M|Q|H] < LINES\n";
    return 2;
}
