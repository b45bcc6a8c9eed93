#include "CliHarness.h"
#include "support/Cases.h"
#include "support/Decode.h"

#include "label/LabelLayout.h"
#include "label/LabelPainter.h"
#include "reader/ScanCheck.h"
#include "symbology/QrCode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
#include <cmath>

// QR Code from larkspan-cli: every output read back by libzxing and ZBar to
// its exact content, the quiet zones and sizes measured on the pictures, the
// layout module for module, the reader check's refusals and the options'.

namespace larkspan::test {
namespace {

bool tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

std::string zbar(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), file});
    process.waitForFinished(60000);
    std::string out = process.readAllStandardOutput().toStdString();
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The picture a scanner sees of a written file: PNG and JPEG as they are,
// SVG and PDF (the first page) rendered at 300 dpi into pictureFile.
QImage scanned(const QString& file, const QString& pictureFile)
{
    if (file.endsWith(QLatin1String(".png")) || file.endsWith(QLatin1String(".jpg"))) {
        QFile::copy(file, pictureFile);
    } else if (file.endsWith(QLatin1String(".svg"))) {
        if (!tool(QStringLiteral("rsvg-convert"),
                  {QStringLiteral("--dpi-x"), QStringLiteral("300"), QStringLiteral("--dpi-y"),
                   QStringLiteral("300"), file, QStringLiteral("-o"), pictureFile}))
            return {};
    } else {
        QString stem = pictureFile;
        stem.chop(4);
        if (!tool(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                   QStringLiteral("-png"), QStringLiteral("-singlefile"), file, stem}))
            return {};
    }
    return QImage(pictureFile);
}

// Every output of each kind of content, read back by both readers: libzxing's
// content (the text, or GS1's bytes with GS) and identifier, ZBar's text.
TEST(MatrixSymbols, EveryOutputReadsBackToItsContent)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "zbarimg, rsvg-convert and pdftoppm are needed (scripts/deps.sh test installs them)";
    const Cases<std::string, Arguments, std::string, const char*> rows = {
        {"a web address",
         "https://example.com/p/12345?lot=A1",
         {"--symbology", "qr"},
         "https://example.com/p/12345?lot=A1",
         "]Q1"},
        {"UTF-8 beyond Latin-1 (ECI 26)",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xce\xb1\xce\xb2\xce\xb3 \xf0\x9f\x98\x80",
         {"--symbology", "qr", "--ecc", "Q"},
         "Gr\xc3\xbc\xc3\x9f"
         "e \xce\xb1\xce\xb2\xce\xb3 \xf0\x9f\x98\x80",
         "]Q1"},
        {"digits at level H with its text",
         "01234567890123456789",
         {"--symbology", "qr", "--ecc", "H", "--caption", "bottom"},
         "01234567890123456789",
         "]Q1"},
        {"GS1 element strings",
         "(01)09501101530003(10)AB-12(17)261231",
         {"--symbology", "gs1-qr"},
         "010950110153000310AB-12\x1d"
         "17261231",
         "]Q3"},
        {"a Digital Link",
         "(01)09506000134352(10)ABC(3103)000195",
         {"--symbology", "qr", "--digital-link"},
         "https://id.gs1.org/01/09506000134352/10/ABC?3103=000195",
         "]Q1"},
        {"a Digital Link of another domain",
         "[01]09506000134352[21]S1",
         {"--symbology", "qr", "--digital-link", "--dl-domain", "https://example.com/p/", "--caption", "top"},
         "https://example.com/p/01/09506000134352/21/S1",
         "]Q1"},
    };
    const std::vector<std::pair<const char*, Arguments>> outputs = {{"png", {}},
                                                                    {"jpg", {"--rotate", "90"}},
                                                                    {"svg", {}},
                                                                    {"pdf", {"--rotate", "270"}},
                                                                    {"pdf", {"--label", "40x60"}}};
    QTemporaryDir dir;
    forEachCase(rows, [&](const std::string& text, const Arguments& symbology, const std::string& content,
                          const char* identifier) {
        for (const auto& [extension, options] : outputs) {
            SCOPED_TRACE(std::string(extension) + (options.empty() ? "" : " " + options.front()));
            const QString file = dir.filePath(QStringLiteral("m.") + QLatin1String(extension));
            const QString picture = dir.filePath(QStringLiteral("m-picture.png"));
            QFile::remove(file);
            QFile::remove(picture);
            Arguments arguments = symbology;
            arguments.insert(arguments.end(), options.begin(), options.end());
            const bool pages = !options.empty() && options.front() == "--label";
            arguments.insert(arguments.end(), {"--output", file.toStdString()});
            const RunResult run = pages ? runCli(with(arguments, {"--batch", "-"}), text + "\n")
                                        : runCli(with(arguments, {"--text", text}));
            ASSERT_EQ(run.status, 0) << run.err;
            const QImage image = scanned(file, picture);
            ASSERT_FALSE(image.isNull());
            const Decoded read = decode(image, Format::QrCode, 0);
            ASSERT_TRUE(read.ok);
            EXPECT_EQ(read.symbologyIdentifier, identifier);
            EXPECT_EQ(std::string(identifier) == "]Q3" ? read.bytes : read.text, content);
            // ZBar leaves out the FNC1 and keeps the separators.
            EXPECT_EQ(zbar(picture), content);
        }
    });
}

// A picture's dark bounds, in pixels: left, top, right, bottom (inclusive).
std::array<int, 4> darkBounds(const QImage& image)
{
    std::array<int, 4> bounds{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x),
                      std::max(bounds[3], y)};
        }
    }
    return bounds;
}

// The symbol's side and its quiet zones measured on the PNG: the side is 17
// + 4 x version modules, the white around it the quiet zone on every side;
// the resolution is recorded; the level reads back.
TEST(MatrixSymbols, QuietZonesAndSizesOnThePicture)
{
    // The side in modules, the quiet zone, pixels a module, the resolution
    // recorded (0: none, --scale sets pixels only) and the level read.
    const Cases<Arguments, int, int, int, int, const char*> rows = {
        // 0.5 mm at 300 dpi is 6 pixels; "01234567" fits version 1 at M.
        {"the defaults", {"--text", "01234567"}, 21, 4, 6, 300, "M"},
        {"GS1 at its 0.495 mm",
         {"--symbology", "gs1-qr", "--text", "(01)09501101530003"},
         21,
         4,
         6,
         300,
         "M"},
        {"level H needs version 2",
         {"--text", "0123456789012345678", "--ecc", "H", "--scale", "3"},
         25,
         4,
         3,
         0,
         "H"},
        {"a fixed version",
         {"--text", "01234567", "--qr-version", "10", "--ecc", "L", "--scale", "2"},
         57,
         4,
         2,
         0,
         "L"},
        {"quiet zone 1 at one pixel",
         {"--text", "01234567", "--quiet-zone", "1", "--scale", "1"},
         21,
         1,
         1,
         0,
         "M"},
        {"quiet zone 0", {"--text", "01234567", "--quiet-zone", "0", "--scale", "2"}, 21, 0, 2, 0, "M"},
        {"the largest module, 5 mm at 72 dpi",
         {"--text", "01234567", "--module", "5", "--dpi", "72"},
         21,
         4,
         14,
         72,
         "M"},
        // 0.19 mm at 300 dpi is 2.24 dots: 3, the fewest that are not less.
        {"below the minimum: kept at 0.19 mm",
         {"--text", "01234567", "--module", "0.05"},
         21,
         4,
         3,
         300,
         "M"},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("q.png"));
    forEachCase(
        rows, [&](const Arguments& options, int side, int quiet, int pixels, int dpi, const char* level) {
            QFile::remove(file);
            Arguments arguments{"--symbology", "qr", "--output", file.toStdString()};
            arguments.insert(arguments.end(), options.begin(), options.end());
            const RunResult run = runCli(arguments);
            ASSERT_EQ(run.status, 0) << run.err;
            const QImage image(file);
            const int extent = (side + 2 * quiet) * pixels;
            ASSERT_EQ(image.size(), QSize(extent, extent));
            const int last = extent - quiet * pixels - 1;
            EXPECT_EQ(darkBounds(image), (std::array<int, 4>{quiet * pixels, quiet * pixels, last, last}));
            if (dpi > 0) {
                EXPECT_EQ(image.dotsPerMeterX(), std::lround(dpi / 0.0254));
            }
            const Decoded read = decode(image, Format::QrCode, quiet == 0 ? 8 : 0);
            ASSERT_TRUE(read.ok);
            EXPECT_EQ(read.ecLevel, level);
        });
}

// With its text: the symbol keeps its square and its quiet zones, the text
// takes the rows under it (or over it), turned with it.
TEST(MatrixSymbols, TextUnderOrOverTheSymbolTurnsWithIt)
{
    const Cases<Arguments, bool, int> rows = {
        {"under", {"--caption", "bottom"}, false, 0},
        {"over", {"--caption", "top"}, true, 0},
        {"under, turned 90", {"--caption", "bottom", "--rotate", "90"}, false, 90},
        {"over, turned 180", {"--caption", "top", "--rotate", "180"}, true, 180},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.png"));
    forEachCase(rows, [&](const Arguments& options, bool over, int degrees) {
        Arguments arguments{"--symbology", "qr", "--text",   "01234567",
                            "--scale",     "2",  "--output", file.toStdString()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const RunResult run = runCli(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage image = QImage(file).transformed(QTransform().rotate(-degrees));
        const int side = 29 * 2; // version 1 and its quiet zones
        ASSERT_EQ(image.width(), side);
        ASSERT_GT(image.height(), side);
        // The symbol's square, its quiet zone white, at the top or bottom.
        const QImage symbol = image.copy(0, over ? image.height() - side : 0, side, side);
        EXPECT_EQ(darkBounds(symbol), (std::array<int, 4>{8, 8, side - 9, side - 9}));
        const QImage text = image.copy(0, over ? 0 : side, side, image.height() - side);
        EXPECT_GE(darkBounds(text)[2], 0) << "no text";
        EXPECT_EQ(decode(image, Format::QrCode).text, "01234567");
    });
}

// Usage errors (status 2) and refused texts (status 1) in one line, no file.
TEST(MatrixSymbols, OptionsAndTextsRefusedInOneLine)
{
    const std::string help = "\nsee larkspan-cli --help\n";
    const Cases<Arguments, int, std::string> rows = {
        {"--ecc with Code 128",
         {"--symbology", "code128", "--text", "x", "--ecc", "H"},
         2,
         "larkspan-cli: --ecc goes with --symbology qr or gs1-qr only" + help},
        {"--qr-version with EAN-13",
         {"--symbology", "ean13", "--text", "590123412345", "--qr-version", "3"},
         2,
         "larkspan-cli: --qr-version goes with --symbology qr or gs1-qr only" + help},
        {"--digital-link with GS1 QR",
         {"--symbology", "gs1-qr", "--text", "(01)09506000134352", "--digital-link"},
         2,
         "larkspan-cli: --digital-link goes with --symbology qr only" + help},
        {"--height with QR",
         {"--symbology", "qr", "--text", "x", "--height", "10"},
         2,
         "larkspan-cli: --height does not go with --symbology qr: its modules are square" + help},
        {"--dl-domain without --digital-link",
         {"--symbology", "qr", "--text", "x", "--dl-domain", "https://a.example"},
         2,
         "larkspan-cli: --dl-domain goes with --gs1-to-dl or --digital-link only" + help},
        {"a domain that is none",
         {"--symbology", "qr", "--text", "(01)09506000134352", "--digital-link", "--dl-domain",
          "ftp://a.example"},
         2,
         "larkspan-cli: --dl-domain: the domain must be an http:// or https:// address: a host and "
         "optionally a "
         "path, without query or fragment" +
             help},
        {"--gs1-strict with plain text",
         {"--symbology", "qr", "--text", "x", "--gs1-strict"},
         2,
         "larkspan-cli: --gs1-strict and --gs1-nocheck go with --symbology gs1-128 or gs1-qr, "
         "--digital-link, "
         "--gs1-to-dl or --dl-to-gs1 only" +
             help},
        {"no level X",
         {"--symbology", "qr", "--text", "x", "--ecc", "X"},
         2,
         "larkspan-cli: unknown error correction level 'X' (L, M, Q, H)" + help},
        {"more than version 1 holds at H",
         {"--symbology", "qr", "--text", "01234567890123456789", "--ecc", "h", "--qr-version", "1"},
         1,
         "the data needs version 2 at level H; at most version 1 was allowed\n"},
        {"one digit more than version 40 holds",
         {"--symbology", "qr", "--text", std::string(7090, '7'), "--ecc", "L"},
         1,
         "QR Code holds at most 7089 digits at level L, not 7090\n"},
        {"bytes that were not UTF-8",
         {"--symbology", "qr", "--text", "ab\xff"},
         1,
         "character 3 is U+FFFD, which stands for bytes that were not UTF-8\n"},
        {"a wrong check digit",
         {"--symbology", "gs1-qr", "--text", "(01)09501101530004"},
         1,
         "AI 01: the check digit should be 3, not 4\n"},
        {"a Digital Link without its key",
         {"--symbology", "qr", "--digital-link", "--text", "(10)ABC"},
         1,
         "the element strings have no primary key (AI 00, 01, 253, 255, 401, 402, 414, 415, 417, 8003, 8004, "
         "8006, "
         "8010, 8013, 8017, 8018)\n"},
        {"a missing partner, strict",
         {"--symbology", "gs1-qr", "--text", "(37)24", "--gs1-strict"},
         1,
         "AI 37 needs AI 00 with AI 02, or AI 00 with AI 8026, on the same item\n"},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("refused.png"));
    forEachCase(rows, [&](const Arguments& arguments, int status, const std::string& err) {
        const RunResult run = runCli(with(arguments, {"--output", file.toStdString()}));
        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.err, err);
        EXPECT_FALSE(QFile::exists(file));
    });
}

// A batch: each line its own symbol, a refused line told by its number, a
// missing partner a warning on a line that is written.
TEST(MatrixSymbols, BatchesWriteEachLineAndTellTheRefusedOnes)
{
    QTemporaryDir dir;
    const std::string folder = dir.filePath(QStringLiteral("b")).toStdString();
    for (const char* verification : {"--verify", "--jobs"}) {
        SCOPED_TRACE(verification);
        Arguments arguments{"--batch",      "-",    "--symbology", "gs1-qr",
                            "--output-dir", folder, "--force",     verification};
        if (std::string_view(verification) == "--jobs")
            arguments.push_back("2");
        const RunResult run =
            runCli(arguments, "(01)09501101530003(10)L1\n(01)09501101530004\n(00)095011015300000003(37)24\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("line 2: AI 01: the check digit should be 3, not 4\n"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("line 3: warning: AI 37 needs"), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(folder + "/2.png")));
        EXPECT_EQ(decode(QImage(QString::fromStdString(folder + "/1.png")), Format::QrCode, 0).bytes,
                  "010950110153000310L1");
        EXPECT_EQ(decode(QImage(QString::fromStdString(folder + "/3.png")), Format::QrCode, 0).bytes,
                  "0009501101530000000337"
                  "24");
    }
}

// The layout is the encoder's symbol, module for module: one bar a run of
// dark modules in a row, the quiet zone around it; drawn at a fraction of a
// pixel a module, each pixel is as dark as the share of it the modules cover.
TEST(MatrixSymbols, LayoutIsTheSymbolModuleForModule)
{
    const Cases<Symbology, std::string, int> rows = {
        {"QR Code, version 1", Symbology::Qr, "01234567", 4},
        {"GS1 QR Code", Symbology::Gs1Qr, "(01)09501101530003(10)AB-12(17)261231", 4},
        {"QR Code, quiet zone 2", Symbology::Qr, "https://example.com/p/12345", 2},
    };
    forEachCase(rows, [&](Symbology symbology, const std::string& text, int quiet) {
        BarcodeRequest request;
        request.symbology = symbology;
        request.text = QString::fromStdString(text);
        request.withCaption = false;
        LayoutOptions options;
        options.moduleMm = 0.5;
        options.quietZone = quiet;
        const SymbolLayout layout = layOutSymbol(request, options);
        const std::string data = symbology == Symbology::Gs1Qr ? "010950110153000310AB-12\x1d"
                                                                 "17261231"
                                                               : text;
        const auto encoded = qr::encodeText(data, {.gs1 = symbology == Symbology::Gs1Qr});
        const qr::Symbol& symbol = std::get<qr::Symbol>(encoded);
        ASSERT_TRUE(layout.matrix);
        ASSERT_EQ(layout.width, symbol.size + 2 * quiet);
        ASSERT_EQ(layout.height, symbol.size + 2 * quiet);
        std::size_t runs = 0;
        for (int r = 0; r < symbol.size; ++r)
            for (int c = 0; c < symbol.size; ++c)
                runs += symbol.dark(r, c) && (c == 0 || !symbol.dark(r, c - 1)) ? 1 : 0;
        EXPECT_EQ(layout.bars.size(), runs);
        const QImage picture = rasterizeLayout(layout, 1);
        int darkModules = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int r = y - quiet;
                const int c = x - quiet;
                const bool inside = r >= 0 && c >= 0 && r < symbol.size && c < symbol.size;
                const bool dark = inside && symbol.dark(r, c);
                darkModules += dark ? 1 : 0;
                ASSERT_EQ(qGray(picture.pixel(x, y)) < 128, dark) << "x " << x << ", y " << y;
            }
        }
        EXPECT_EQ(rasterizeMatrix(layout, 1), picture);
        // 2.5 pixels a module: the grey adds up to the dark modules' area.
        const QImage fractional = rasterizeMatrix(layout, 2.5);
        ASSERT_EQ(fractional.size(), QSize(static_cast<int>(std::ceil(layout.width * 2.5)),
                                           static_cast<int>(std::ceil(layout.height * 2.5))));
        double darkness = 0;
        for (int y = 0; y < fractional.height(); ++y)
            for (int x = 0; x < fractional.width(); ++x)
                darkness += (255 - qGray(fractional.pixel(x, y))) / 255.0;
        EXPECT_NEAR(darkness, darkModules * 6.25, fractional.width() * fractional.height() * 0.5 / 255);
    });
}

// The reader check takes only the content drawn: another text, the same
// digits without GS1's FNC1, or nothing at all is refused, naming what it read.
TEST(MatrixSymbols, ReaderCheckRefusesAnythingButTheContent)
{
    const auto picture = [](Symbology symbology, const char* text) {
        BarcodeRequest request;
        request.symbology = symbology;
        request.text = QString::fromUtf8(text);
        request.withCaption = false;
        return rasterizeMatrix(layOutSymbol(request, {}), 3);
    };
    const auto request = [](Symbology symbology, const char* text, bool digitalLink = false) {
        BarcodeRequest r;
        r.symbology = symbology;
        r.text = QString::fromUtf8(text);
        r.matrix.digitalLink = digitalLink;
        return r;
    };
    const QImage blank(90, 90, QImage::Format_Grayscale8);
    QImage white = blank;
    white.fill(255);
    const Cases<QImage, BarcodeRequest, bool, std::string> rows = {
        {"the text drawn", picture(Symbology::Qr, "Larkspan"), request(Symbology::Qr, "Larkspan"), true, ""},
        {"another text", picture(Symbology::Qr, "Larkspan"), request(Symbology::Qr, "Larkspur"), false,
         "reads as Larkspan"},
        {"GS1 data without FNC1", picture(Symbology::Qr, "0109501101530003"),
         request(Symbology::Gs1Qr, "(01)09501101530003"), false, "reads as 0109501101530003"},
        {"FNC1 where plain text was meant", picture(Symbology::Gs1Qr, "(01)09501101530003"),
         request(Symbology::Qr, "0109501101530003"), false, "reads as 0109501101530003 (GS1)"},
        {"element strings, not their URI", picture(Symbology::Qr, "(01)09506000134352"),
         request(Symbology::Qr, "(01)09506000134352", true), false, "reads as (01)09506000134352"},
        {"a white picture", white, request(Symbology::Qr, "Larkspan"), false, "no barcode found"},
    };
    forEachCase(rows,
                [](const QImage& image, const BarcodeRequest& drawn, bool scans, const std::string& reason) {
                    const ScanVerdict verdict = checkMatrixScan(image, drawn);
                    EXPECT_EQ(verdict.scans, scans);
                    EXPECT_EQ(verdict.reason.toStdString(), reason);
                    if (scans) {
                        EXPECT_EQ(verdict.format.toStdString(), "QR Code");
                    }
                });
}

} // namespace
} // namespace larkspan::test
