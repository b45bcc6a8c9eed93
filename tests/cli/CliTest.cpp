#include "app/FakeEnvironment.h"
#include "support/Cases.h"
#include "support/Decode.h"

#include "core/BarcodeDocument.h"
#include "app/Form1.h"
#include "CliHarness.h"
#include "core/HeadlessGenerate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <sstream>

namespace larkspan::test {
namespace {

using cli::CliOptions;
using cli::ParseResult;

TEST(CliArguments, ParseIntoTheWindowsRequest)
{
    const ParseResult parsed = parse({"--symbology", "code128", "--text", "Caf\xC3\xA9 1", "--caption=top",
                                      "--style", "bolditalic", "--output", "out.PNG"});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
    const CliOptions& options = std::get<CliOptions>(parsed);
    EXPECT_EQ(options.request.symbology, Symbology::Code128);
    EXPECT_EQ(options.request.text, QStringLiteral("Caf\u00E9 1"));
    EXPECT_TRUE(options.request.withCaption);
    EXPECT_EQ(options.request.captionPosition, 1);
    EXPECT_EQ(options.request.captionStyle, 3);
    EXPECT_EQ(options.output, "out.PNG");

    const ParseResult defaults = parse({"--symbology=upce", "--text=123456", "--output=a.png"});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(defaults));
    EXPECT_EQ(std::get<CliOptions>(defaults).request.symbology, Symbology::UpcE);
    EXPECT_TRUE(std::get<CliOptions>(defaults).request.withCaption) << "the window's first-run choice";
    EXPECT_EQ(std::get<CliOptions>(defaults).request.captionStyle, 0);

    const ParseResult none = parse({"--symbology", "code128", "--text", "x", "--caption", "none", "--output", "a.png"});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(none));
    EXPECT_FALSE(std::get<CliOptions>(none).request.withCaption);
    EXPECT_TRUE(std::holds_alternative<cli::ShowHelp>(parse({"--text", "x", "--help"})));
}

TEST(CliArguments, WrongUsageNamesTheProblem)
{
    // What the line names.
    const std::pair<Arguments, const char*> rows[] = {
        {{"--text", "x", "--output", "a.png"}, "--symbology is required"},
        {{"--symbology", "code39", "--output", "a.png"}, "--text is required"},
        {{"--symbology", "code39", "--text", "x"}, "--output is required"},
        {{"--symbology", "aztec", "--text", "x", "--output", "a.png"}, "unknown symbology 'aztec'"},
        {{"--symbology", "code39", "--text", "x", "--output", "a.gif"}, "must end in .png"},
        {{"--symbology", "code39", "--text"}, "needs a value"},
        {{"--symbology", "code39", "--text", "x", "--output", "a.png", "--color", "red"}, "unknown option '--color'"},
        {{"--symbology", "code128", "--text", "x", "--output", "a.png", "--caption", "left"}, "unknown caption"},
        {{"--symbology", "code128", "--text", "x", "--output", "a.png", "--style", "thin"}, "unknown style"},
        {{"code39"}, "unexpected argument"},
    };
    for (const auto& [arguments, mentions] : rows)
        EXPECT_PRED_FORMAT2(::testing::IsSubstring, mentions, usageError(arguments));
}


TEST(CliRun, ExitStatusesAndMessages)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("out.png")).toStdString();

    const RunResult ok = runCli({"--symbology", "code39", "--text", "HELLO 123", "--output", path});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_TRUE(ok.err.empty());
    const QImage written(QString::fromStdString(path));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(decode(written, Format::Code39).text, "HELLO 123");

    const RunResult rejected = runCli({"--symbology", "code39", "--text", "A#B", "--output", path});
    EXPECT_EQ(rejected.status, 1);
    EXPECT_EQ(rejected.err, "Error(54548):Illegal character for this symbology specified.\n");

    const RunResult upc = runCli({"--symbology", "upca", "--text", "12345", "--output", path});
    EXPECT_EQ(upc.status, 1);
    EXPECT_EQ(upc.err, "Barcode me be 12 digit\n");

    const RunResult empty = runCli({"--symbology", "code39", "--text", "", "--output", path});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("the text is empty"), std::string::npos);

    const RunResult usage = runCli({"--symbology", "code39"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err, "larkspan-cli: --text is required\nsee larkspan-cli --help\n");

    const RunResult help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, cli::usageText());

    const std::string unwritable = dir.filePath(QStringLiteral("missing/out.png")).toStdString();
    const RunResult failed = runCli({"--symbology", "code39", "--text", "X", "--output", unwritable});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("cannot write"), std::string::npos);
}

// Texts of every kind Code 39 carries, rendered as the command line does.
TEST(Code39Decoding, EveryKindOfTextReadsBackInUpperCase)
{
    struct Row
    {
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRSTU"},
        {"VWXYZ", "VWXYZ"},
        {"0123456789", "0123456789"},
        {"A B-C.D$E/F+G%H", "A B-C.D$E/F+G%H"},
        {"lower case", "LOWER CASE"},
        {"x", "X"},
        {"-", "-"},
        {"  SPACES  ", "  SPACES  "},
        {"012345678901234567890", "012345678901234567890"},
        {"$/+%.- $/+%.- $/+%.-", "$/+%.- $/+%.- $/+%.-"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        BarcodeRequest request;
        request.symbology = Symbology::Code39;
        request.text = QString::fromUtf8(row.text);
        const Rendering rendering = renderRequest(request);
        EXPECT_TRUE(rendering.messages.isEmpty());
        const Decoded decoded = decode(rendering.image, Format::Code39);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, row.expected);
    }
}

// A window loaded on fake with an option button and a text chosen, as a
// user leaves it before generating.
std::unique_ptr<Form1> windowWith(FakeEnvironment& fake, int option, const char* text)
{
    auto form = std::make_unique<Form1>(fake.environment);
    form->Form_Load();
    form->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option))->setChecked(true);
    form->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QString::fromUtf8(text));
    return form;
}

// The command line and the window's generate command give the same pixels.
TEST(CliMatchesWindow, SameRequestSameImage)
{
    struct Row
    {
        int option;
        const char* text;
        bool caption;
        int position;
        int style;
        Symbology symbology;
    };
    const Row rows[] = {
        {2, "HELLO 123", true, 0, 0, Symbology::Code39},
        {1, "Coca Cola 12pk $6.99", true, 0, 0, Symbology::Code128},
        {1, "Top italic", true, 1, 2, Symbology::Code128},
        {1, "No caption", false, 0, 0, Symbology::Code128},
        {3, "036000291452", true, 0, 0, Symbology::UpcA},
        {4, "123456", true, 0, 0, Symbology::UpcE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        FakeEnvironment fake;
        const std::unique_ptr<Form1> form = windowWith(fake, row.option, row.text);
        form->findChild<QCheckBox*>(QStringLiteral("Check4"))->setChecked(row.caption);
        form->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(row.position);
        form->findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(row.style);
        form->PushButton2_Click();
        ASSERT_TRUE(fake.boxes.shown.empty());

        BarcodeRequest request;
        request.symbology = row.symbology;
        request.text = QString::fromUtf8(row.text);
        request.withCaption = row.caption;
        request.captionPosition = row.position;
        request.captionStyle = row.style;
        const Rendering rendering = renderRequest(request);
        ASSERT_FALSE(rendering.image.isNull());
        EXPECT_EQ(rendering.image, outputImage(form->document(), row.symbology));
    }
}

TEST(CliJpeg, OptionsPickTheFormatAndQuality)
{
    const Cases<std::vector<std::string_view>, OutputFormat, int> rows = {
        {"PNG stays PNG", {"--symbology=code39", "--text=X", "--output=a.png"}, OutputFormat::Png, 80},
        {".jpg at the window's 80", {"--symbology=code39", "--text=X", "--output=a.jpg"}, OutputFormat::Jpeg,
         80},
        {".JPEG in capitals, quality 0", {"--symbology=code39", "--text=X", "--output=b.JPEG", "--quality", "0"},
         OutputFormat::Jpeg, 0},
        {"quality 100", {"--symbology=code39", "--text=X", "--quality=100", "--output=c.jpg"},
         OutputFormat::Jpeg, 100},
    };
    forEachCase(rows, [&](const std::vector<std::string_view>& arguments, OutputFormat format, int quality) {
        const ParseResult parsed = cli::parseArguments(arguments);
        ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
        EXPECT_EQ(std::get<CliOptions>(parsed).format, format);
        EXPECT_EQ(std::get<CliOptions>(parsed).quality, quality);
    });

    const std::pair<Arguments, const char*> bad[] = {
        {{"--symbology=code39", "--text=X", "--output=a.jpg", "--quality=101"}, "from 0 to 100"},
        {{"--symbology=code39", "--text=X", "--output=a.jpg", "--quality=-1"}, "from 0 to 100"},
        {{"--symbology=code39", "--text=X", "--output=a.jpg", "--quality=8o"}, "from 0 to 100"},
        {{"--symbology=code39", "--text=X", "--output=a.jpg", "--quality="}, "from 0 to 100"},
        {{"--symbology=code39", "--text=X", "--output=a.png", "--quality=80"}, "JPEG output"},
        {{"--symbology=code39", "--text=X", "--output=a.jpe"}, "must end in .png, .jpg, .jpeg, .svg or .pdf"},
        {{"--symbology=code39", "--text=X", "--output=a.jpg", "--quality"}, "needs a value"},
    };
    for (const auto& [arguments, mentions] : bad)
        EXPECT_PRED_FORMAT2(::testing::IsSubstring, mentions, usageError(arguments));
    EXPECT_NE(cli::usageText().find("--quality N"), std::string::npos);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The command line writes exactly the bytes of the window's "Save As JPG".
TEST(CliJpeg, SameBytesAsTheWindowsSave)
{
    struct Row
    {
        const char* name;
        int option;
        const char* symbology;
        const char* text;
        Format format;
        std::string decoded;
    };
    const Row rows[] = {
        {"Code 128", 1, "code128", "Coca Cola 12pk $6.99", Format::Code128, "Coca Cola 12pk $6.99"},
        {"Code 39", 2, "code39", "HELLO 123", Format::Code39, "HELLO 123"},
        {"UPC-A", 3, "upca", "036000291452", Format::UpcA, "036000291452"},
        {"UPC-E", 4, "upce", "425261", Format::UpcE, "04252614"},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeEnvironment fake;
        const std::unique_ptr<Form1> form = windowWith(fake, row.option, row.text);
        form->PushButton2_Click();
        const QString windowFile = dir.filePath(QStringLiteral("%1-window.jpg").arg(row.option));
        fake.saveDialog.answer = windowFile;
        form->PushButton1_Click();
        ASSERT_TRUE(fake.boxes.shown.empty());

        const std::string cliFile = dir.filePath(QStringLiteral("%1-cli.jpg").arg(row.option)).toStdString();
        const RunResult result = runCli({"--symbology", row.symbology, "--text", row.text, "--output", cliFile});
        ASSERT_EQ(result.status, 0) << result.err;
        const QByteArray window = fileBytes(windowFile);
        ASSERT_FALSE(window.isEmpty());
        EXPECT_EQ(fileBytes(QString::fromStdString(cliFile)), window);
        const QImage image(QString::fromStdString(cliFile), "JPEG");
        ASSERT_FALSE(image.isNull());
        const Decoded decoded = decode(image, row.format);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, row.decoded);
    }
}

TEST(CliJpeg, QualityChangesTheFileAndFailuresAreReported)
{
    QTemporaryDir dir;
    const std::string at80 = dir.filePath(QStringLiteral("80.jpg")).toStdString();
    const std::string at20 = dir.filePath(QStringLiteral("20.jpeg")).toStdString();
    ASSERT_EQ(runCli({"--symbology", "code39", "--text", "Q", "--output", at80}).status, 0);
    ASSERT_EQ(runCli({"--symbology", "code39", "--text", "Q", "--output", at20, "--quality", "20"}).status, 0);
    EXPECT_NE(fileBytes(QString::fromStdString(at20)), fileBytes(QString::fromStdString(at80)));

    // A folder that takes no new file (even for root): told as "Save As JPG" tells it.
    const RunResult failed = runCli({"--symbology", "code39", "--text", "Q", "--output", "/proc/out.jpg"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "larkspan-cli: cannot write /proc/out.jpg: Cannot save the image. GDI+ Error:2 (No "
                          "such file or directory)\n");
    // A missing folder is refused before anything is drawn.
    const std::string missing = dir.filePath(QStringLiteral("missing/out.jpg")).toStdString();
    const RunResult refused = runCli({"--symbology", "code39", "--text", "Q", "--output", missing});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "larkspan-cli: cannot write " + missing + ": the folder " +
                               dir.filePath(QStringLiteral("missing")).toStdString() + " does not exist\n");
}

} // namespace
} // namespace larkspan::test

namespace larkspan::test {
namespace {

// The command line links the core alone: neither widgets nor printing.
TEST(CliProgram, LinksNoWindowLibraries)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(LARKSPAN_CLI_PATH)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
    EXPECT_TRUE(libraries.contains(QLatin1String("libQt6Gui.so")));
    EXPECT_FALSE(libraries.contains(QLatin1String("libQt6Widgets")));
    EXPECT_FALSE(libraries.contains(QLatin1String("libQt6PrintSupport")));
}

// The installed program, started as a script starts it: every option reaches
// the generator, including those whose names the toolkit also knows.
TEST(CliProgram, EveryOptionReachesTheGenerator)
{
    QTemporaryDir dir;
    struct Row
    {
        QStringList arguments;
        int style;
        int position;
        bool caption;
    };
    const Row rows[] = {
        {{QStringLiteral("--style"), QStringLiteral("bold")}, 1, 0, true},
        {{QStringLiteral("--style=italic")}, 2, 0, true},
        {{QStringLiteral("--caption"), QStringLiteral("top"), QStringLiteral("--style"), QStringLiteral("underline")},
         4, 1, true},
        {{QStringLiteral("--caption"), QStringLiteral("none")}, 0, 0, false},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        const QString output = dir.filePath(QStringLiteral("out%1.png").arg(++n));
        QProcess program;
        program.start(QStringLiteral(LARKSPAN_CLI_PATH),
                      QStringList{QStringLiteral("--symbology"), QStringLiteral("code128"), QStringLiteral("--text"),
                                  QStringLiteral("Style Test"), QStringLiteral("--output"), output} +
                          row.arguments);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

        BarcodeRequest request;
        request.text = QStringLiteral("Style Test");
        request.captionStyle = row.style;
        request.captionPosition = row.position;
        request.withCaption = row.caption;
        const QImage expected = renderRequest(request).image;
        const QImage written = QImage(output).convertToFormat(expected.format());
        EXPECT_EQ(written, expected);
    }
}

} // namespace
} // namespace larkspan::test
