#include "CliHarness.h"
#include "support/Cases.h"
#include "support/Decode.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// The retail and logistics family from larkspan-cli, read back from the PNG
// files themselves (no border added) by libzxing and ZBar.

namespace larkspan::test {
namespace {

std::string zbar(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), file});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed().toStdString();
}

// Dark and light runs along row y, in pixels, from the left edge.
std::vector<int> runsAlong(const QImage& image, int y)
{
    std::vector<int> runs{0};
    bool dark = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool here = qGray(image.pixel(x, y)) < 128;
        if (here != dark && !(x == 0 && runs.back() == 0)) {
            runs.push_back(0);
        }
        dark = here;
        ++runs.back();
    }
    return runs;
}

TEST(RetailSymbols, DecodeFromTheirFilesAtTheNominalModule)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg is not installed (scripts/deps.sh test installs it)";
    struct Row
    {
        const char* symbology;
        const char* text;
        Format format;
        const char* reads;      // libzxing's text
        const char* zbarReads;  // ZBar's
        int pixels;             // a module at 300 dpi: 0.33 mm 4, 0.495 mm 6
        int quietLeft;          // white pixels before the first bar, middle row
        const char* identifier; // libzxing's symbology identifier
    };
    const Row rows[] = {
        // EAN-13's 11X left quiet zone; the check digit computed (GS1 example).
        {"ean13", "590123412345", Format::Ean13, "5901234123457", "5901234123457", 4, 44, "]E0"},
        // A leading 0 reads as the UPC-A of the other 12 digits.
        {"ean13", "0036000291452", Format::UpcA, "036000291452", "0036000291452", 4, 44, "]E0"},
        {"ean8", "9638507", Format::Ean8, "96385074", "96385074", 4, 28, "]E4"},
        // ITF-14: the bearer bar, 5X, from the edge.
        {"itf14", "1540014128876", Format::Itf, "15400141288763", "15400141288763", 6, 0, "]I1"},
        {"gs1-128", "(01)09501101530003(17)261231(10)AB-12", Format::Code128,
         "01095011015300031726123110AB-12", "01095011015300031726123110AB-12", 6, 60, "]C1"},
        {"code128-auto", "ABC1234567890", Format::Code128, "ABC1234567890", "ABC1234567890", 4, 40, "]C0"},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.symbology) + " " + row.text);
        const QString file = dir.filePath(QStringLiteral("%1.png").arg(QLatin1String(row.symbology)));
        const RunResult run = runCli({"--symbology", row.symbology, "--text", row.text, "--output", file.toStdString()});
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage image(file);
        EXPECT_EQ(image.dotsPerMeterX(), std::lround(300 / 0.0254));
        const Decoded decoded = decode(image, row.format, 0);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, row.reads);
        EXPECT_EQ(decoded.symbologyIdentifier, row.format == Format::UpcA ? "]E0" : row.identifier);
        EXPECT_EQ(zbar(file), row.zbarReads);
        const std::vector<int> middle = runsAlong(image, image.height() / 3);
        EXPECT_EQ(middle.front(), row.quietLeft == 0 ? 5 * row.pixels : row.quietLeft);
        EXPECT_EQ(*std::min_element(middle.begin() + 1, middle.end() - 1), row.pixels);
        if (row.format == Format::Itf) {
            // Bearer bars: the top 5X rows dark from edge to edge, then 10X
            // of quiet zone inside the left bar; wide bars 2.5 x 6 = 15 pixels.
            EXPECT_EQ(runsAlong(image, 0), std::vector<int>{image.width()});
            EXPECT_EQ(runsAlong(image, 5 * row.pixels - 1).size(), 1u);
            EXPECT_EQ(middle[1], 10 * row.pixels);
            EXPECT_EQ(*std::max_element(middle.begin() + 2, middle.end() - 2), 15);
        }
    }
}

TEST(RetailSymbols, RefuseBadInputInOneLineAndWriteNothing)
{
    const Cases<const char*, const char*, const char*> rows = {
        {"EAN-13, wrong check digit", "ean13", "5901234123453", "the check digit should be 7, not 3"},
        {"EAN-13 with a letter", "ean13", "5901x34123457", "character 5 is not a digit"},
        {"EAN-8 too short", "ean8", "963850", "EAN-8 takes 7 or 8 digits, not 6"},
        {"ITF-14, wrong check digit", "itf14", "15400141288761", "the check digit should be 3, not 1"},
        {"GS1-128, no such date", "gs1-128", "(01)09501101530003(17)261331", "AI 17: 261331 is not a date"},
        {"GS1-128 unbracketed, too short", "gs1-128", "01095011015300", "AI 01: 14 digits, not 12"},
        {"GS1-128, no such AI", "gs1-128", "(3106)123456", "AI 3106 is not a GS1 Application Identifier"},
        {"GS1-128, AIs that exclude each other", "gs1-128", "(01)09501101530003(02)09501101530003(37)5",
         "AI 01 and AI 02 cannot be together"},
        {"Code 128 of a letter beyond Latin-1", "code128-auto", "caf\xe2\x82\xac",
         "character 4 cannot be drawn in Code 128 (it takes Latin-1 only)"},
    };
    QTemporaryDir dir;
    forEachCase(rows, [&](const char* symbology, const char* text, const char* message) {
        const QString file = dir.filePath(QStringLiteral("refused.png"));
        const RunResult run = runCli({"--symbology", symbology, "--text", text, "--output", file.toStdString()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string(message) + "\n");
        EXPECT_FALSE(QFile::exists(file));
    });
    // In a batch, each refused line by its number.
    const RunResult batch = runCli({"--batch", "-", "--symbology", "ean8", "--output-dir",
                                    dir.filePath(QStringLiteral("b")).toStdString()},
                                   "9638507\n96385071\n");
    EXPECT_EQ(batch.status, 1);
    EXPECT_NE(batch.err.find("line 2: the check digit should be 4, not 1\n"), std::string::npos) << batch.err;
}

// code128-auto's Latin-1 and escapes, as libzxing reads them from the PNG
// written: the bytes ISO/IEC 15417's extended characters stand for, FNC1
// as the identifier or GS; or the one-line refusal and no file.
TEST(RetailSymbols, Code128AutoLatin1AndEscapesReadBackByteForByte)
{
    struct Row
    {
        const char* text; // UTF-8, as typed
        std::string bytes;
        const char* identifier; // nullptr: refused with `bytes` as the message
    };
    const Row rows[] = {
        {"caf\xc3\xa9", "caf\xe9", "]C0"}, // FNC4 i
        {"\xc3\x80\xc3\x89\xc3\x8e\xc3\x95\xc3\x9c", "\xc0\xc9\xce\xd5\xdc", "]C0"}, // latched
        {"\xc2\x85\xc3\xbf\xc2\xa0", "\x85\xff\xa0", "]C0"}, // ENQ, DEL and space + 128
        {"ab\xc2\xbc" "12345678", "ab\xbc" "12345678", "]C0"}, // code set C after FNC4 <
        {"\xc2\xb9\xc2\xb2\xc2\xb3\xc2\xbc", "\xb9\xb2\xb3\xbc", "]C0"}, // once FNC1-FNC4, now data
        {"\\F10109501101530003", "0109501101530003", "]C1"}, // FNC1 first: GS1
        {"x\\F1y", "xy", "]C2"}, // after one letter: AIM
        {"ab\\F1cd", "ab\x1d" "cd", "]C0"}, // elsewhere: GS
        {"a\\F4bc", "a\xe2" "c", "]C0"}, // one FNC4 flips one character
        {"\\F4\\F4abc\\F4\\F4d", "\xe1\xe2\xe3" "d", "]C0"}, // two latch, two more end it
        {"a\\\\b", "a\\b", "]C0"},
        {"ab\\x", "the \\ at character 3 must start \\F1 to \\F4 or \\\\", nullptr},
        {"abc\\", "the \\ at character 4 must start \\F1 to \\F4 or \\\\", nullptr},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("auto.png"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        QFile::remove(file);
        const RunResult run =
            runCli({"--symbology", "code128-auto", "--text", row.text, "--output", file.toStdString()});
        if (row.identifier == nullptr) {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, row.bytes + "\n");
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err;
        const Decoded read = decode(QImage(file), Format::Code128);
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(read.bytes, row.bytes);
        EXPECT_EQ(read.symbologyIdentifier, row.identifier);
    }
}

TEST(RetailSymbols, Gs1PartnersWarnOrRefuseAndNoCheckWritesWhatItIsGiven)
{
    const std::string partner = "AI 37 needs AI 00 with AI 02, or AI 00 with AI 8026, on the same item";
    const std::string noCheck = "larkspan-cli: --gs1-nocheck: check digits, dates, code lists and which AIs go "
                                "together are not checked\n";
    struct Row
    {
        const char* text;
        const char* option; // "" for none
        int status;
        std::string err;
        const char* reads; // written: libzxing's content after ]C1
    };
    const Row rows[] = {
        {"(02)09501101530003(37)5", "", 0, "larkspan-cli: warning: " + partner + "\n", "0209501101530003375"},
        {"(02)09501101530003(37)5", "--gs1-strict", 1, partner + "\n", nullptr},
        {"(00)106141411234567897(02)09501101530003(37)5", "--gs1-strict", 0, "",
         "001061414112345678970209501101530003375"},
        {"(01)09501101530004(17)261331", "--gs1-nocheck", 0, noCheck, "010950110153000417261331"},
        {"[01]09501101530003[10]A(B)", "", 0, "", "010950110153000310A(B)"},
        {"0109501101530003^10A(B)^17261231", "", 0, "", "010950110153000310A(B)\x1d" "17261231"},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " " + row.option);
        const QString file = dir.filePath(QStringLiteral("g.png"));
        QFile::remove(file);
        std::vector<std::string> args{"--symbology", "gs1-128", "--text", row.text, "--output", file.toStdString()};
        if (*row.option)
            args.push_back(row.option);
        const RunResult run = runCli(args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.err, row.err);
        ASSERT_EQ(QFile::exists(file), row.reads != nullptr);
        if (row.reads) {
            const Decoded read = decode(QImage(file), Format::Code128);
            EXPECT_EQ(read.symbologyIdentifier, "]C1");
            EXPECT_EQ(read.bytes, row.reads);
        }
    }
    // A batch tells each line's warning by its number and writes the line.
    const RunResult batch = runCli({"--batch", "-", "--symbology", "gs1-128", "--output-dir",
                                    dir.filePath(QStringLiteral("b")).toStdString()},
                                   "(01)09501101530003\n(02)09501101530003(37)5\n");
    EXPECT_EQ(batch.status, 0);
    EXPECT_NE(batch.err.find("line 2: warning: " + partner + "\n"), std::string::npos) << batch.err;
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("b/2.png"))));
}

TEST(RetailSymbols, DigitalLinkConversionsPrintOrRefuse)
{
    struct Row
    {
        std::vector<std::string> args;
        int status;
        const char* out;
        const char* err;
    };
    const Row rows[] = {
        {{"--gs1-to-dl", "(01)09506000134352(10)A/B\\(C(3103)000195"}, 0,
         "https://id.gs1.org/01/09506000134352/10/A%2FB%28C?3103=000195\n", ""},
        {{"--gs1-to-dl", "[01]09506000134352[21]S1", "--dl-domain", "https://example.com/p/"}, 0,
         "https://example.com/p/01/09506000134352/21/S1\n", ""},
        {{"--dl-to-gs1", "https://id.gs1.org/01/09506000134352/10/A%2FB%28C?3103=000195"}, 0,
         "(01)09506000134352(10)A/B\\(C(3103)000195\n", ""},
        // The same checks as a symbol's: associations over the whole URI.
        {{"--dl-to-gs1", "https://id.gs1.org/01/09506000134352?02=09506000134352"}, 1, "",
         "larkspan-cli: AI 01 and AI 02 cannot be together\n"},
        {{"--dl-to-gs1", "https://id.gs1.org/00/106141411234567897?37=5", "--gs1-strict"}, 1, "",
         "larkspan-cli: AI 37 needs AI 00 with AI 02, or AI 00 with AI 8026, on the same item\n"},
        {{"--gs1-to-dl", "(01)09506000134353"}, 1, "", "larkspan-cli: AI 01: the check digit should be 2, not 3\n"},
        {{"--gs1-to-dl", "(01)09506000134352", "--output", "x.png"}, 2, "",
         "larkspan-cli: --output does not go with --gs1-to-dl or --dl-to-gs1: they print the conversion and draw "
         "nothing\nsee larkspan-cli --help\n"},
        {{"--dl-domain", "https://example.com"}, 2, "",
         "larkspan-cli: --dl-domain goes with --gs1-to-dl or --digital-link only\nsee larkspan-cli --help\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.front() + " " + row.args[1]);
        const RunResult run = runCli(row.args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.err, row.err);
    }
}

} // namespace
} // namespace larkspan::test
