/*
 * Runs larkspan-cli to write QR Code and Data Matrix symbols, then checks the results from
 * outside. Each output is first turned into a picture: PNG and JPEG are copied, SVG goes through
 * rsvg-convert and PDF through pdftoppm. The picture is then read back by libzxing and, for QR
 * Code, by zbarimg. Other tests measure a PNG's size and dark bounds in modules, quiet zones and
 * pixels a module, or match the exact status and standard error of refused runs. The layout test
 * re-encodes the text with the encoders and compares the layout pixel by pixel, and the last test
 * feeds ready-made pictures to the reader check.
 */
#include "CliHarness.h"
#include "support/Cases.h"
#include "support/Decode.h"

#include "label/LabelLayout.h"
#include "label/LabelPainter.h"
#include "reader/ScanCheck.h"
#include "symbology/DataMatrix.h"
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

// QR Code and Data Matrix from larkspan-cli: every output read back by
// libzxing (and QR Code by ZBar) to its exact content, the quiet zones and
// sizes measured on the pictures, the layout module for module, the reader
// check's refusals and the options'.

namespace larkspan::test {
namespace {

// True only when the program finishes within 60 seconds, exits normally and returns code 0; a
// timeout, crash or non-zero code all give false.
bool tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Returns what zbarimg printed in raw mode, with one trailing newline dropped, so it compares
// directly with the content; it is empty when nothing was read.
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
    // Raster outputs are the picture already, so they are copied unchanged; QFile::copy does not
    // overwrite, which is why the caller removes the old picture first.
    if (file.endsWith(QLatin1String(".png")) || file.endsWith(QLatin1String(".jpg"))) {
        QFile::copy(file, pictureFile);
    } else if (file.endsWith(QLatin1String(".svg"))) {
        // A failed conversion returns a null QImage, which the caller's isNull assertion reports
        // instead of a confusing decode failure.
        if (!tool(QStringLiteral("rsvg-convert"),
                  {QStringLiteral("--dpi-x"), QStringLiteral("300"), QStringLiteral("--dpi-y"),
                   QStringLiteral("300"), file, QStringLiteral("-o"), pictureFile}))
            return {};
    } else {
        // pdftoppm with -singlefile appends ".png" to the root it is given, so the four characters
        // ".png" are chopped off pictureFile to make that root.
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
// content (the text, or GS1's bytes with GS) and identifier, ZBar's text
// (ZBar reads no Data Matrix).
TEST(MatrixSymbols, EveryOutputReadsBackToItsContent)
{
    // Only this test needs the external readers and renderers, so only it skips without them.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "zbarimg, rsvg-convert and pdftoppm are needed (scripts/deps.sh test installs them)";
    // Each case gives a name, the text passed to the CLI, the symbology arguments, the content
    // expected back and the symbology identifier libzxing should report. The GS1 contents carry
    // the GS byte (0x1d) after AI 10's variable-length data, and the Digital Link cases expect the
    // URI rather than the element strings.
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
        {"Data Matrix text",
         "Hello Data Matrix 123",
         {"--symbology", "datamatrix"},
         "Hello Data Matrix 123",
         "]d1"},
        {"a Data Matrix rectangle beyond Latin-1 (ECI 26)",
         "Gr\xc3\xb6\xc3\x9f"
         "e \xce\xb1\xce\xb2\xce\xb3",
         {"--symbology", "datamatrix", "--dm-shape", "rect"},
         "Gr\xc3\xb6\xc3\x9f"
         "e \xce\xb1\xce\xb2\xce\xb3",
         "]d1"},
        {"a fixed Data Matrix size with its text",
         "LOT 4711",
         {"--symbology", "datamatrix", "--dm-size", "16x48", "--caption", "bottom"},
         "LOT 4711",
         "]d1"},
        {"GS1 DataMatrix",
         "(01)09501101530003(10)AB-12(17)261231",
         {"--symbology", "gs1-datamatrix"},
         "010950110153000310AB-12\x1d"
         "17261231",
         "]d2"},
    };
    // Every case is written five ways: PNG, a JPEG turned 90, SVG, a PDF turned 270, and a PDF
    // page of a 40x60 label. This way rotation, the vector outputs and the page layout are each
    // read back.
    const std::vector<std::pair<const char*, Arguments>> outputs = {{"png", {}},
                                                                    {"jpg", {"--rotate", "90"}},
                                                                    {"svg", {}},
                                                                    {"pdf", {"--rotate", "270"}},
                                                                    {"pdf", {"--label", "40x60"}}};
    QTemporaryDir dir;
    forEachCase(rows, [&](const std::string& text, const Arguments& symbology, const std::string& content,
                          const char* identifier) {
        for (const auto& [extension, options] : outputs) {
            // The trace names the extension and the first option, which tells apart the two PDF
            // outputs.
            SCOPED_TRACE(std::string(extension) + (options.empty() ? "" : " " + options.front()));
            const QString file = dir.filePath(QStringLiteral("m.") + QLatin1String(extension));
            const QString picture = dir.filePath(QStringLiteral("m-picture.png"));
            // Both files are removed before each run, so a file left by the previous case can
            // never be read as this run's output.
            QFile::remove(file);
            QFile::remove(picture);
            Arguments arguments = symbology;
            arguments.insert(arguments.end(), options.begin(), options.end());
            // A --label output goes through the batch path with the text on standard input; the
            // other outputs take the text with --text.
            const bool pages = !options.empty() && options.front() == "--label";
            arguments.insert(arguments.end(), {"--output", file.toStdString()});
            const RunResult run = pages ? runCli(with(arguments, {"--batch", "-"}), text + "\n")
                                        : runCli(with(arguments, {"--text", text}));
            ASSERT_EQ(run.status, 0) << run.err;
            const QImage image = scanned(file, picture);
            ASSERT_FALSE(image.isNull());
            // Identifiers "]Q1" and "]Q3" are QR Code and "]d1" and "]d2" are Data Matrix, so the
            // second character picks the decoder.
            const bool qrCode = identifier[1] == 'Q';
            const Decoded read = decode(image, qrCode ? Format::QrCode : Format::DataMatrix, 0);
            ASSERT_TRUE(read.ok);
            EXPECT_EQ(read.symbologyIdentifier, identifier);
            // For the GS1 identifiers the raw bytes are compared, since those keep the GS
            // separators; for the others the decoded text is compared.
            const bool gs1 = std::string_view(identifier) == "]Q3" || std::string_view(identifier) == "]d2";
            EXPECT_EQ(gs1 ? read.bytes : read.text, content);
            // ZBar leaves out the FNC1 and keeps the separators.
            if (qrCode) {
                // zbarimg is given the same picture libzxing read, so both readers judge identical
                // pixels.
                EXPECT_EQ(zbar(picture), content);
            }
        }
    });
}

// A picture's dark bounds, in pixels: left, top, right, bottom (inclusive).
std::array<int, 4> darkBounds(const QImage& image)
{
    // The bounds start inverted (left at the width, right at -1), so a picture with no dark pixel
    // returns them unchanged and a right bound below zero means "nothing dark".
    std::array<int, 4> bounds{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels with a grey of 128 or more count as white. This is the same threshold the
            // reader tests use for ink.
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x),
                      std::max(bounds[3], y)};
        }
    }
    return bounds;
}

// The symbol's size and its quiet zones measured on the PNG: a QR Code's
// side is 17 + 4 x version modules, a Data Matrix is one of its 30 sizes, the
// white around it the quiet zone on every side; the resolution is recorded;
// QR Code's level reads back.
TEST(MatrixSymbols, QuietZonesAndSizesOnThePicture)
{
    // Sizes are in modules except pixels, the pixels a module. The PNG must measure (columns + 2 x
    // quiet) x pixels across; the defaults give (21 + 8) x 6 = 174 pixels.
    struct Row
    {
        const char* name;
        Arguments options;
        int columns, rows, quiet, pixels;
        int dpi;           // recorded; 0: none (--scale sets pixels only)
        const char* level; // QR Code's; "" for Data Matrix
    };
    // 0.5 mm at 300 dpi is 6 pixels; 0.19 mm 2.24 dots, so 3, the fewest
    // that are not less. "01234567" fits QR Code's version 1 at M; its
    // digits in pairs are 4 codewords, Data Matrix's 12x12 (10x10 holds 3).
    // clang-format off
    const Row rows[] = {
        {"the defaults", {"--symbology", "qr", "--text", "01234567"}, 21, 21, 4, 6, 300, "M"},
        {"GS1 at its 0.495 mm", {"--symbology", "gs1-qr", "--text", "(01)09501101530003"}, 21, 21, 4, 6, 300,
         "M"},
        {"level H needs version 2", {"--symbology", "qr", "--text", "0123456789012345678", "--ecc", "H",
         "--scale", "3"}, 25, 25, 4, 3, 0, "H"},
        {"a fixed version", {"--symbology", "qr", "--text", "01234567", "--qr-version", "10", "--ecc", "L",
         "--scale", "2"}, 57, 57, 4, 2, 0, "L"},
        {"quiet zone 1 at one pixel", {"--symbology", "qr", "--text", "01234567", "--quiet-zone", "1",
         "--scale", "1"}, 21, 21, 1, 1, 0, "M"},
        {"quiet zone 0", {"--symbology", "qr", "--text", "01234567", "--quiet-zone", "0", "--scale", "2"},
         21, 21, 0, 2, 0, "M"},
        {"the largest module, 5 mm at 72 dpi", {"--symbology", "qr", "--text", "01234567", "--module", "5",
         "--dpi", "72"}, 21, 21, 4, 14, 72, "M"},
        {"below the minimum: kept at 0.19 mm", {"--symbology", "qr", "--text", "01234567", "--module",
         "0.05"}, 21, 21, 4, 3, 300, "M"},
        {"Data Matrix's defaults", {"--symbology", "datamatrix", "--text", "01234567"}, 12, 12, 1, 6, 300,
         ""},
        {"GS1 DataMatrix at its 0.495 mm", {"--symbology", "gs1-datamatrix", "--text", "(01)09501101530003"},
         16, 16, 1, 6, 300, ""},
        {"the smallest rectangle", {"--symbology", "datamatrix", "--text", "01234567", "--dm-shape", "rect",
         "--scale", "2"}, 18, 8, 1, 2, 0, ""},
        {"any shape: 12x26 holds 13 codewords, less than 18x18", {"--symbology", "datamatrix", "--text",
         "01234567890123456789012345", "--dm-shape", "any", "--scale", "2"}, 26, 12, 1, 2, 0, ""},
        {"a fixed size at one pixel", {"--symbology", "datamatrix", "--text", "01234567", "--dm-size",
         "16x48", "--scale", "1"}, 48, 16, 1, 1, 0, ""},
        {"the largest Data Matrix, wide quiet zones", {"--symbology", "datamatrix", "--text", "01234567",
         "--dm-size", "144x144", "--quiet-zone", "4", "--scale", "2"}, 144, 144, 4, 2, 0, ""},
    };
    // clang-format on
    QTemporaryDir dir;
    // One file is reused for every row and removed before each run, so a failed run cannot leave
    // the previous row's picture to be measured.
    const QString file = dir.filePath(QStringLiteral("q.png"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(file);
        const RunResult run = runCli(with(row.options, {"--output", file.toStdString()}));
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage image(file);
        const int width = (row.columns + 2 * row.quiet) * row.pixels;
        const int height = (row.rows + 2 * row.quiet) * row.pixels;
        // The picture size is checked exactly. Any extra margin or rounding of the module would
        // change it by whole pixels.
        ASSERT_EQ(image.size(), QSize(width, height));
        // The quiet zone in pixels; the dark bounds must start exactly that far in and end that
        // far from the far edge. For Data Matrix defaults this is 1 x 6 = 6 pixels, so the bounds
        // are 6 to 83 of a 96-pixel side.
        const int white = row.quiet * row.pixels;
        EXPECT_EQ(darkBounds(image),
                  (std::array<int, 4>{white, white, width - white - 1, height - white - 1}));
        if (row.dpi > 0) {
            // The PNG stores its resolution per metre, so 300 dpi is checked as lround(300 /
            // 0.0254) = 11811.
            EXPECT_EQ(image.dotsPerMeterX(), std::lround(row.dpi / 0.0254));
        }
        // Only QR rows name a level; an empty level marks a Data Matrix row.
        const bool qrCode = *row.level != 0;
        // libzxing 1.4 finds no Data Matrix of one-pixel modules: read at
        // twice the size, as the reader check does.
        const QImage readable = row.pixels == 1 ? image.scaled(image.size() * 2) : image;
        const Decoded read =
            decode(readable, qrCode ? Format::QrCode : Format::DataMatrix, row.quiet == 0 ? 8 : 0);
        ASSERT_TRUE(read.ok);
        // The text, or the element strings' AI and data.
        const std::string text = row.options[3];
        EXPECT_EQ(read.bytes, text.front() == '(' ? "0109501101530003" : text);
        if (qrCode) {
            EXPECT_EQ(read.ecLevel, row.level);
        }
    }
}

// With its text: the symbol keeps its square and its quiet zones, the text
// takes the rows under it (or over it), turned with it; text wider than the
// symbol widens the picture, the symbol centred over it on whole modules.
TEST(MatrixSymbols, TextUnderOrOverTheSymbolTurnsWithIt)
{
    // At 2 pixels a module (0.17 mm) the text's em is its largest, 10
    // modules, a character 6: "01234567" takes 48 modules and one each side,
    // 50, so version 1's 21 stand 14 modules from the left. "0123" takes 24
    // and two: the symbol's 29 with its quiet zones set the width.
    const Cases<Arguments, bool, int, int, int> rows = {
        {"under", {"--text", "01234567", "--caption", "bottom"}, false, 0, 50, 14},
        {"over", {"--text", "01234567", "--caption", "top"}, true, 0, 50, 14},
        {"under, turned 90",
         {"--text", "01234567", "--caption", "bottom", "--rotate", "90"},
         false,
         90,
         50,
         14},
        {"over, turned 180",
         {"--text", "01234567", "--caption", "top", "--rotate", "180"},
         true,
         180,
         50,
         14},
        {"narrower than the symbol", {"--text", "0123", "--caption", "bottom"}, false, 0, 29, 4},
    };
    // At --scale 2 with version 1 and a quiet zone of 4, the symbol's square is 29 modules, 58
    // pixels, on a side.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.png"));
    forEachCase(rows, [&](const Arguments& options, bool over, int degrees, int width, int left) {
        Arguments arguments{"--symbology", "qr", "--scale", "2", "--output", file.toStdString()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const RunResult run = runCli(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        // Turning the picture back by the same angle brings the caption above or below the symbol
        // again, so one set of checks covers every rotation.
        const QImage image = QImage(file).transformed(QTransform().rotate(-degrees));
        const int side = 29 * 2; // version 1 and its quiet zones
        // The width in modules comes from the caption when it is wider (50) and from the symbol's
        // 29 otherwise.
        ASSERT_EQ(image.width(), width * 2);
        ASSERT_GT(image.height(), side);
        // The symbol's square, its quiet zone white, at the top or bottom.
        const QImage symbol = image.copy(0, over ? image.height() - side : 0, image.width(), side);
        // Inside the strip the dark square starts 2 x left pixels in and 8 pixels (four modules)
        // down, and spans 21 modules, 42 pixels. For "01234567" that is columns 28 to 69 and rows
        // 8 to 49.
        EXPECT_EQ(darkBounds(symbol), (std::array<int, 4>{2 * left, 8, 2 * (left + 21) - 1, side - 9}));
        const QImage text = image.copy(0, over ? 0 : side, image.width(), image.height() - side);
        // A right bound of -1 would mean the caption strip holds no dark pixel at all.
        EXPECT_GE(darkBounds(text)[2], 0) << "no text";
        // The turned-back picture, caption included, must still decode to the text given, the
        // value after --text.
        EXPECT_EQ(decode(image, Format::QrCode).text, options[1]);
    });
}

// Usage errors (status 2) and refused texts (status 1) in one line, no file.
TEST(MatrixSymbols, OptionsAndTextsRefusedInOneLine)
{
    // Every usage error ends with this pointer to --help; refused texts end with a newline only.
    const std::string usage = "\nsee larkspan-cli --help\n";
    const std::string sizes = " is not a Data Matrix size (10x10 to 144x144 in steps, 8x18 to 16x48)";
    // clang-format off
    const Cases<Arguments, int, std::string> rows = {
        {"--ecc with Code 128", {"--symbology", "code128", "--text", "x", "--ecc", "H"}, 2,
         "larkspan-cli: --ecc goes with --symbology qr or gs1-qr only" + usage},
        {"--qr-version with EAN-13", {"--symbology", "ean13", "--text", "590123412345", "--qr-version", "3"},
         2, "larkspan-cli: --qr-version goes with --symbology qr or gs1-qr only" + usage},
        {"--dm-shape with QR Code", {"--symbology", "qr", "--text", "x", "--dm-shape", "rect"}, 2,
         "larkspan-cli: --dm-shape goes with --symbology datamatrix or gs1-datamatrix only" + usage},
        {"--digital-link with GS1 QR", {"--symbology", "gs1-qr", "--text", "(01)09506000134352",
         "--digital-link"}, 2, "larkspan-cli: --digital-link goes with --symbology qr only" + usage},
        {"--height with Data Matrix", {"--symbology", "gs1-datamatrix", "--text", "(01)09501101530003",
         "--height", "10"}, 2,
         "larkspan-cli: --height does not go with --symbology gs1-datamatrix: its modules are square" +
             usage},
        {"no Data Matrix size", {"--symbology", "datamatrix", "--text", "x", "--dm-size", "11x11"}, 2,
         "larkspan-cli: --dm-size 11x11" + sizes + usage},
        {"a size in fractions", {"--symbology", "datamatrix", "--text", "x", "--dm-size", "8.5x18"}, 2,
         "larkspan-cli: --dm-size 8.5x18" + sizes + usage},
        {"past the largest", {"--symbology", "datamatrix", "--text", "x", "--dm-size", "144x145"}, 2,
         "larkspan-cli: Data Matrix size '144x145' is not ROWSxCOLUMNS, each from 8 to 144 (24x24)" + usage},
        {"a shape and a size", {"--symbology", "datamatrix", "--text", "x", "--dm-size", "16x48",
         "--dm-shape", "any"}, 2,
         "larkspan-cli: --dm-size and --dm-shape do not go together: each picks the size" + usage},
        {"no shape of that name", {"--symbology", "datamatrix", "--text", "x", "--dm-shape", "round"}, 2,
         "larkspan-cli: unknown Data Matrix shape 'round' (square, rect, any)" + usage},
        {"--dl-domain without --digital-link", {"--symbology", "qr", "--text", "x", "--dl-domain",
         "https://a.example"}, 2,
         "larkspan-cli: --dl-domain goes with --gs1-to-dl or --digital-link only" + usage},
        {"a domain that is none", {"--symbology", "qr", "--text", "(01)09506000134352", "--digital-link",
         "--dl-domain", "ftp://a.example"}, 2,
         "larkspan-cli: --dl-domain: the domain must be an http:// or https:// address: a host and "
         "optionally a path, without query or fragment" + usage},
        {"--gs1-strict with plain text", {"--symbology", "datamatrix", "--text", "x", "--gs1-strict"}, 2,
         "larkspan-cli: --gs1-strict and --gs1-nocheck go with --symbology gs1-128, gs1-qr or "
         "gs1-datamatrix, --digital-link, --gs1-to-dl or --dl-to-gs1 only" + usage},
        {"no level X", {"--symbology", "qr", "--text", "x", "--ecc", "X"}, 2,
         "larkspan-cli: unknown error correction level 'X' (L, M, Q, H)" + usage},
        {"more than version 1 holds at H", {"--symbology", "qr", "--text", "01234567890123456789", "--ecc",
         "h", "--qr-version", "1"}, 1,
         "the data needs version 2 at level H; at most version 1 was allowed\n"},
        {"one digit more than version 40 holds", {"--symbology", "qr", "--text", std::string(7090, '7'),
         "--ecc", "L"}, 1, "QR Code holds at most 7089 digits at level L, not 7090\n"},
        {"more than a fixed size holds", {"--symbology", "datamatrix", "--text", "Larkspan labels",
         "--dm-size", "10x10"}, 1, "the data needs 12 codewords; 10x10 holds 3\n"},
        {"one digit pair more than 144x144 holds", {"--symbology", "datamatrix", "--text",
         std::string(3118, '7')}, 1, "the data needs 1559 codewords; 144x144 holds 1558\n"},
        {"bytes that were not UTF-8", {"--symbology", "qr", "--text", "ab\xff"}, 1,
         "character 3 is U+FFFD, which stands for bytes that were not UTF-8\n"},
        {"over 16 KiB", {"--symbology", "datamatrix", "--text", std::string(16384, 'a')}, 1,
         "Data Matrix holds at most 3116 digits or 1556 bytes; the text is over 16384 bytes\n"},
        {"a wrong check digit, GS1 DataMatrix", {"--symbology", "gs1-datamatrix", "--text",
         "(01)09501101530004"}, 1, "AI 01: the check digit should be 3, not 4\n"},
        {"a Digital Link without its key", {"--symbology", "qr", "--digital-link", "--text", "(10)ABC"}, 1,
         "the element strings have no primary key (AI 00, 01, 253, 255, 401, 402, 414, 415, 417, 8003, 8004, "
         "8006, 8010, 8013, 8017, 8018)\n"},
        {"a missing partner, strict", {"--symbology", "gs1-qr", "--text", "(37)24", "--gs1-strict"}, 1,
         "AI 37 needs AI 00 with AI 02, or AI 00 with AI 8026, on the same item\n"},
    };
    // clang-format on
    QTemporaryDir dir;
    // Each case must give the stated exit status and exactly the stated standard error, with
    // nothing more, and must not create the output file.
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
    // The same batch runs once with --verify and once with --jobs 2, so the line numbers and
    // written files must not depend on either.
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
        // Files are named after their batch line, so the refused line leaves a gap at 2.png.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(folder + "/2.png")));
        EXPECT_EQ(decode(QImage(QString::fromStdString(folder + "/1.png")), Format::QrCode, 0).bytes,
                  "010950110153000310L1");
        // No GS separator appears here because AI 00's data is 18 digits of fixed length; the
        // split of the literal is only layout.
        EXPECT_EQ(decode(QImage(QString::fromStdString(folder + "/3.png")), Format::QrCode, 0).bytes,
                  "0009501101530000000337"
                  "24");
    }
}

// The layout is the encoder's symbol, module for module: one bar a run of
// dark modules in a row, the quiet zone around it; drawn at a fraction of a
// pixel a module, each pixel is as dark as the share of it the modules cover.
// An encoder's modules, rows by columns.
struct Modules
{
    // dark holds one byte per module, row by row, so the module at (r, c) is found at r x columns
    // + c.
    int rows = 0;
    int columns = 0;
    std::vector<std::uint8_t> dark; // row by row
    bool at(int r, int c) const { return dark[static_cast<std::size_t>(r * columns + c)] != 0; }
};

// Re-encodes the text with the encoders directly, bypassing the layout, to give the reference the
// layout is compared against.
Modules encoderModules(Symbology symbology, const std::string& text)
{
    // The GS1 QR case's element strings in encoded form: AI 01, AI 10's variable data ended by GS,
    // then AI 17. It is used for every GS1 QR request, whatever text was given.
    const std::string gs1 = "010950110153000310AB-12\x1d"
                            "17261231";
    switch (symbology) {
    case Symbology::Qr:
    case Symbology::Gs1Qr: {
        const bool isGs1 = symbology == Symbology::Gs1Qr;
        const qr::Symbol symbol = std::get<qr::Symbol>(qr::encodeText(isGs1 ? gs1 : text, {.gs1 = isGs1}));
        // A QR symbol is square, so its size serves as both rows and columns.
        return {symbol.size, symbol.size, symbol.modules};
    }
    case Symbology::Gs1DataMatrix: {
        const gs1::ElementStrings parsed = gs1::parseElementStrings(text);
        const DataMatrixSymbol symbol = std::get<DataMatrixSymbol>(encodeDataMatrixGs1(parsed.elements));
        return {symbol.rows, symbol.columns, symbol.modules};
    }
    default: {
        // Any other symbology is encoded as a Data Matrix rectangle, matching the rectangle shape
        // the layout test sets on its Data Matrix request.
        const DataMatrixSymbol symbol =
            std::get<DataMatrixSymbol>(encodeDataMatrix(text, {.shape = DataMatrixShape::Rectangle}));
        return {symbol.rows, symbol.columns, symbol.modules};
    }
    }
}

TEST(MatrixSymbols, LayoutIsTheSymbolModuleForModule)
{
    const Cases<Symbology, std::string, int> rows = {
        {"QR Code, version 1", Symbology::Qr, "01234567", 4},
        {"GS1 QR Code", Symbology::Gs1Qr, "(01)09501101530003(10)AB-12(17)261231", 4},
        {"QR Code, quiet zone 2", Symbology::Qr, "https://example.com/p/12345", 2},
        {"a Data Matrix rectangle", Symbology::DataMatrix, "LOT 4711", 1},
        {"GS1 DataMatrix, quiet zone 3", Symbology::Gs1DataMatrix, "(01)09501101530003(10)AB-12(17)261231",
         3},
    };
    forEachCase(rows, [&](Symbology symbology, const std::string& text, int quiet) {
        BarcodeRequest request;
        request.symbology = symbology;
        request.text = QString::fromStdString(text);
        request.withCaption = false;
        if (symbology == Symbology::DataMatrix)
            request.matrix.dmShape = MatrixShape::Rectangle;
        LayoutOptions options;
        options.moduleMm = 0.5;
        options.quietZone = quiet;
        const SymbolLayout layout = layOutSymbol(request, options);
        const Modules symbol = encoderModules(symbology, text);
        // The layout must be marked as a matrix symbol before its width and height are compared in
        // modules.
        ASSERT_TRUE(layout.matrix);
        ASSERT_EQ(layout.width, symbol.columns + 2 * quiet);
        ASSERT_EQ(layout.height, symbol.rows + 2 * quiet);
        // Counts horizontal runs of dark modules. A run starts at a dark module in column 0 or
        // after a light one, so a row of dark, dark, light, dark holds two runs, and the layout
        // must have one bar for each.
        std::size_t runs = 0;
        for (int r = 0; r < symbol.rows; ++r)
            for (int c = 0; c < symbol.columns; ++c)
                runs += symbol.at(r, c) && (c == 0 || !symbol.at(r, c - 1)) ? 1 : 0;
        EXPECT_EQ(layout.bars.size(), runs);
        const QImage picture = rasterizeLayout(layout, 1);
        int darkModules = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Pixel coordinates at one pixel a module, shifted by the quiet zone, become
                // module coordinates; everything outside the symbol must be white.
                const int r = y - quiet;
                const int c = x - quiet;
                const bool inside = r >= 0 && c >= 0 && r < symbol.rows && c < symbol.columns;
                const bool dark = inside && symbol.at(r, c);
                darkModules += dark ? 1 : 0;
                ASSERT_EQ(qGray(picture.pixel(x, y)) < 128, dark) << "x " << x << ", y " << y;
            }
        }
        // At a whole pixel a module the matrix rasterizer must give exactly the same picture as
        // the general one.
        EXPECT_EQ(rasterizeMatrix(layout, 1), picture);
        // 2.5 pixels a module: the grey adds up to the dark modules' area.
        const QImage fractional = rasterizeMatrix(layout, 2.5);
        ASSERT_EQ(fractional.size(), QSize(static_cast<int>(std::ceil(layout.width * 2.5)),
                                           static_cast<int>(std::ceil(layout.height * 2.5))));
        double darkness = 0;
        for (int y = 0; y < fractional.height(); ++y)
            for (int x = 0; x < fractional.width(); ++x)
                darkness += (255 - qGray(fractional.pixel(x, y))) / 255.0;
        // Each dark module covers 2.5 x 2.5 = 6.25 pixels, so the summed darkness must equal the
        // dark modules times 6.25. The tolerance allows half a grey step of rounding in every
        // pixel.
        EXPECT_NEAR(darkness, darkModules * 6.25, fractional.width() * fractional.height() * 0.5 / 255);
    });
}

// The reader check takes only the content drawn: another text, the same
// digits without GS1's FNC1, another symbology, or nothing at all is
// refused, naming what it read.
TEST(MatrixSymbols, ReaderCheckRefusesAnythingButTheContent)
{
    // The pictures are drawn at 3 pixels a module without a caption and with the default layout
    // options, as a scanner would see them.
    const auto picture = [](Symbology symbology, const char* text) {
        BarcodeRequest request;
        request.symbology = symbology;
        request.text = QString::fromUtf8(text);
        request.withCaption = false;
        return rasterizeMatrix(layOutSymbol(request, {}), 3);
    };
    // The request describes what was meant to be drawn and is what the reader check compares the
    // picture against; digitalLink marks a request whose content is the Digital Link URI.
    const auto request = [](Symbology symbology, const char* text, bool digitalLink = false) {
        BarcodeRequest r;
        r.symbology = symbology;
        r.text = QString::fromUtf8(text);
        r.matrix.digitalLink = digitalLink;
        return r;
    };
    // A blank 90 x 90 grey picture with nothing to find.
    QImage white(90, 90, QImage::Format_Grayscale8);
    white.fill(255);
    const Symbology qr = Symbology::Qr;
    const Symbology dm = Symbology::DataMatrix;
    // clang-format off
    const Cases<QImage, BarcodeRequest, std::string, std::string> rows = {
        {"the text drawn", picture(qr, "Larkspan"), request(qr, "Larkspan"), "", "QR Code"},
        {"another text", picture(qr, "Larkspan"), request(qr, "Larkspur"), "reads as Larkspan", "QR Code"},
        {"GS1 data without FNC1", picture(qr, "0109501101530003"),
         request(Symbology::Gs1Qr, "(01)09501101530003"), "reads as 0109501101530003", "QR Code"},
        {"FNC1 where plain text was meant", picture(Symbology::Gs1Qr, "(01)09501101530003"),
         request(qr, "0109501101530003"), "reads as 0109501101530003 (GS1)", "QR Code"},
        {"element strings, not their URI", picture(qr, "(01)09506000134352"),
         request(qr, "(01)09506000134352", true), "reads as (01)09506000134352", "QR Code"},
        {"a white picture", white, request(qr, "Larkspan"), "no barcode found", ""},
        {"Data Matrix drawn", picture(dm, "Larkspan"), request(dm, "Larkspan"), "", "Data Matrix"},
        {"another Data Matrix text", picture(dm, "Larkspan"), request(dm, "Larkspur"), "reads as Larkspan",
         "Data Matrix"},
        {"GS1 DataMatrix where plain text was meant", picture(Symbology::Gs1DataMatrix, "(01)09501101530003"),
         request(dm, "0109501101530003"), "reads as 0109501101530003 (GS1)", "Data Matrix"},
        {"a QR Code where a Data Matrix was meant", picture(qr, "Larkspan"), request(dm, "Larkspan"),
         "no barcode found", ""},
    };
    // clang-format on
    forEachCase(rows, [](const QImage& image, const BarcodeRequest& drawn, const std::string& reason,
                         const std::string& format) {
        const ScanVerdict verdict = checkMatrixScan(image, drawn);
        // A scan counts as passing exactly when no reason is given; every refusal names what was
        // read, or says nothing was found.
        EXPECT_EQ(verdict.scans, reason.empty());
        EXPECT_EQ(verdict.reason.toStdString(), reason);
        // The format is the symbology that was read, and it is empty when nothing was found, as in
        // the QR Code checked as a Data Matrix.
        EXPECT_EQ(verdict.format.toStdString(), format);
    });
}

} // namespace
} // namespace larkspan::test
