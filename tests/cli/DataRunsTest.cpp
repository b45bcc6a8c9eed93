// Runs of labels from data: copies and a copies column in order, files
// numbered by label, start at, the largest copies, a write that fails
// mid-run, and every refusal of the options in one table.
#include "CliHarness.h"
#include "support/Cases.h"
#include "support/Decode.h"
#include "support/Files.h"
#include "support/PageReading.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace larkspan::test {
namespace {

std::string lastLine(const std::string& err)
{
    const QStringList lines = QString::fromStdString(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? std::string() : lines.back().toStdString();
}

TEST(DataRuns, CopiesOfARowAreConsecutiveAndFilesAreNumberedByLabel)
{
    // Row 3's copies column is no number: its two labels keep their numbers, 3 and 4.
    const std::string csv = "code,line1,line2,qty\nA-1,x,y,1\nA-2,x,y,0\nA-3,x,y,lots\nA-4,x,y,3\n";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"01", "A-1"}, {"02", "A-1"}, {"05", "A-4"}, {"06", "A-4"}, {"07", "A-4"},
        {"08", "A-4"}, {"09", "A-4"}, {"10", "A-4"}};
    const Cases<std::string> rows = {{"PNG", "png"}, {"SVG", "svg"}};
    forEachCase(rows, [&](const std::string& format) {
        if (format == "svg" && QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
            GTEST_SKIP() << "rsvg-convert is needed";
        QTemporaryDir dir;
        writeText(dir.filePath(QStringLiteral("d.csv")), QByteArray::fromStdString(csv));
        const QString out = dir.filePath(QStringLiteral("out"));
        const RunResult run =
            runCli({"--data", str(dir.filePath(QStringLiteral("d.csv"))), "--template", "asset", "--copies", "2",
                    "--copies-column", "qty", "--output-dir", str(out), "--format", format, "--jobs", "2"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("row 3: copies column 'qty': 'lots' is not a whole number from 0 to 10000\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(lastLine(run.err), "larkspan-cli: 8 labels written, 2 refused (1 row)");
        const QStringList files = QDir(out).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(static_cast<std::size_t>(files.size()), expected.size()) << files.join(' ').toStdString();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const QString file = QDir(out).filePath(files[static_cast<qsizetype>(i)]);
            EXPECT_EQ(files[static_cast<qsizetype>(i)].toStdString(), expected[i].first + "." + format);
            QImage picture(file);
            if (format == "svg") {
                toolOutput(QStringLiteral("rsvg-convert"),
                           {QStringLiteral("-d"), QStringLiteral("300"), QStringLiteral("-p"), QStringLiteral("300"),
                            QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), file + ".png", file});
                picture = QImage(file + ".png");
            }
            EXPECT_EQ(decode(picture, Format::Code128).text, expected[i].second) << file.toStdString();
        }
    });
}

TEST(DataRuns, StartAtLeavesTheSheetsFirstLabelsBlank)
{
    if (!havePdfTools())
        GTEST_SKIP() << "pdftoppm, pdfinfo and zbarimg are needed";
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("d.csv")),
              "gtin,name,price\n5901234123457,A,1\n4006381333931,B,2\n036000291452,C,3\n");
    const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
    const RunResult run = runCli({"--data", str(dir.filePath(QStringLiteral("d.csv"))), "--template", "shelf",
                                  "--stock", "a4-3x7-63.5x38.1", "--start-at", "20", "--output", str(pdf)});
    ASSERT_EQ(run.status, 0) << run.err;
    const QStringList pages = renderedPages(pdf, dir.path());
    ASSERT_EQ(pages.size(), 2);
    const QImage first(pages[0]);
    // Cells 20 and 21 are the last row's second and third: nothing above it, nor left of them.
    const int lastRowTop = static_cast<int>((15.15 + 6 * 38.1) * 203 / 25.4);
    const int secondColumn = static_cast<int>((7.21 + 66.04) * 203 / 25.4);
    EXPECT_EQ(zxingTexts(first.copy(0, 0, first.width(), lastRowTop)), std::vector<std::string>{});
    EXPECT_EQ(zxingTexts(first.copy(0, lastRowTop, secondColumn, first.height() - lastRowTop)),
              std::vector<std::string>{});
    EXPECT_EQ(zxingTexts(first), (std::vector<std::string>{"4006381333931", "5901234123457"}));
    EXPECT_EQ(zxingTexts(QImage(pages[1]).copy(0, 0, secondColumn, lastRowTop / 6)),
              std::vector<std::string>{"036000291452"});
}

TEST(DataRuns, TheLargestCopiesMakeAsManyPages)
{
    if (!havePdfTools())
        GTEST_SKIP() << "pdfinfo is needed";
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("d.csv")), "code,line1,line2\nZ-10000,first,last\n");
    const QString pdf = dir.filePath(QStringLiteral("c.pdf"));
    const RunResult run = runCli({"--data", str(dir.filePath(QStringLiteral("d.csv"))), "--template", "asset",
                                  "--copies", "10000", "--output", str(pdf)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lastLine(run.err), "larkspan-cli: 10000 labels written, 0 refused (0 rows)");
    EXPECT_TRUE(toolOutput(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression("Pages: +10000\n")));
}

// Label pages of a batch count labels too: each line's copies.
TEST(DataRuns, ABatchsCopiesAreCountedAsLabels)
{
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("lines.txt")), "LK-1\nLK-2\n\xC3\n");
    const RunResult run =
        runCli({"--batch", str(dir.filePath(QStringLiteral("lines.txt"))), "--symbology", "code128", "--stock",
                "a4-3x8-70x37", "--copies", "3", "--output", str(dir.filePath(QStringLiteral("b.pdf")))});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(QString::fromStdString(lastLine(run.err)).startsWith(QStringLiteral("larkspan-cli: 6 written, 3 rejected")))
        << lastLine(run.err);
}

TEST(DataRuns, DataTooLongForItsBoxIsRefusedWithWhatItNeeds)
{
    const std::string words = [] {
        std::string text;
        for (int i = 0; i < 100; ++i)
            text += (i ? " " : "") + std::string("Supercalifragilistic");
        return text;
    }();
    const Cases<std::string, std::string, std::string> rows = {
        {"a name of 100 long words", "shelf", "gtin,name,price\n5901234123457," + words + ",1\n",
         "row 1: text 1 does not fit its 59.5 x 8 mm box even at 7 pt on 50 lines"},
        {"a word wider than the label", "shelf", "gtin,name,price\n5901234123457," + std::string(60, 'W') + ",1\n",
         "row 1: text 1 does not fit its 59.5 x 8 mm box even at 7 pt: '" + std::string(60, 'W') +
             "' alone is 139.8 mm wide"},
        // AI 37 takes up to 8 digits; at 0.495 mm a module A6 holds 6.
        {"the longest count", "gs1-logistic",
         "from,to,sscc,gtin,count,batch,best_before\nA,B,106141411234567897,09501101530003,99999999,,\n",
         "row 1: barcode 1 (gs1-128, (02){gtin}(37){count}) needs 106.2 x 37.1 mm; its box is 101 x 37.4 mm"},
    };
    forEachCase(rows, [](const std::string& name, const std::string& csv, const std::string& refusal) {
        QTemporaryDir dir;
        writeText(dir.filePath(QStringLiteral("d.csv")), QByteArray::fromStdString(csv));
        const RunResult run = runCli({"--data", str(dir.filePath(QStringLiteral("d.csv"))), "--template", name,
                                      "--output", str(dir.filePath(QStringLiteral("l.pdf")))});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, refusal + "\nlarkspan-cli: 0 labels written, 1 refused (1 row)\n");
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("l.pdf"))));
    });
}

TEST(DataRuns, AWriteThatFailsStopsTheRunAndIsToldSo)
{
    QTemporaryDir dir;
    std::string csv = "code,line1,line2\n";
    for (int i = 1; i <= 400; ++i)
        csv += "C-" + std::to_string(i) + ",line " + std::to_string(i) + ",x\n";
    writeText(dir.filePath(QStringLiteral("d.csv")), QByteArray::fromStdString(csv));
    // A PDF past the file size limit (64 KiB): the write fails with EFBIG, as on a full disk.
    const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
    QProcess shell;
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 128; exec \"$0\" \"$@\""),
                 QStringLiteral(LARKSPAN_CLI_PATH), QStringLiteral("--data"), dir.filePath(QStringLiteral("d.csv")),
                 QStringLiteral("--template"), QStringLiteral("asset"), QStringLiteral("--output"), pdf});
    ASSERT_TRUE(shell.waitForFinished(120'000));
    const std::string err = QString::fromUtf8(shell.readAllStandardError()).toStdString();
    EXPECT_EQ(shell.exitCode(), 1);
    EXPECT_NE(err.find("larkspan-cli: cannot write " + str(pdf) + ": File too large\n"), std::string::npos) << err;
    EXPECT_EQ(lastLine(err), "larkspan-cli: the run stopped: no PDF was made; 0 refused (0 rows)");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("d.csv")});

    // A folder where label 3's file goes: labels 1 and 2 stay, the run stops there.
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/003.png")));
    const RunResult run = runCli({"--data", str(dir.filePath(QStringLiteral("d.csv"))), "--template", "asset",
                                  "--output-dir", str(out), "--force"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("larkspan-cli: cannot write " + str(out) + "/003.png: Is a directory\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(lastLine(run.err), "larkspan-cli: the run stopped: 2 files made before it are in " + str(out) +
                                     "; 0 refused (0 rows)");
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("001.png"), QStringLiteral("002.png")}));
}

TEST(DataRuns, WrongUsageIsOneLine)
{
    const Arguments data = {"--data", "d.csv"};
    const Arguments shelf = {"--data", "d.csv", "--template", "shelf", "--output", "o.pdf"};
    const Cases<Arguments, std::string> rows = {
        {"no label", with(data, {"--output", "o.pdf"}), "--template or --symbology is required with --data"},
        {"both", with(shelf, {"--symbology", "ean13"}),
         "--template and --symbology do not go together: the template names its barcodes' symbologies"},
        {"no output", with(data, {"--template", "shelf"}), "--output FILE.pdf or --output-dir DIR is required with --data"},
        {"two outputs", with(shelf, {"--output-dir", "d"}),
         "--output and --output-dir do not go together: --data writes one PDF or a file a label"},
        {"not a PDF", with(data, {"--template", "shelf", "--output", "o.png"}),
         "--data writes one PDF: the output name must end in .pdf (or give --output-dir)"},
        {"JPEG files", with(data, {"--template", "shelf", "--output-dir", "d", "--format", "jpg"}),
         "--output-dir gets a PNG or SVG file a label (--format png or svg); --print sends a PDF"},
        {"standard output", with(data, {"--template", "shelf", "--output", "-"}),
         "--data writes a PDF file or a folder of files: give a name, not -"},
        {"one barcode, no label size", with(data, {"--symbology", "ean13", "--output", "o.pdf"}),
         "--data with --symbology needs --label, --sheet or --stock: the label's size"},
        {"gap on a sheet", with(shelf, {"--stock", "a4-3x7-63.5x38.1", "--label-gap", "2"}),
         "--label-gap goes with a roll (--label, or a template alone) only"},
        {"gap without a roll", {"--symbology", "ean13", "--text", "590123412345", "--output", "o.pdf", "--label-gap", "2"},
         "--label-gap goes with --label or --template only"},
        {"separator of two", with(shelf, {"--separator", ";;"}), "--separator takes one character"},
        {"copies 0", with(shelf, {"--copies", "0"}), "copies '0' is not a whole number from 1 to 10000"},
        {"copies 10001", with(shelf, {"--copies", "10001"}), "copies '10001' is not a whole number from 1 to 10000"},
        {"gap 100.5", with(shelf, {"--label-gap", "100.5"}),
         "label gap '100.5' is not a length in millimetres from 0 to 100"},
        {"copies of one file", {"--symbology", "ean13", "--text", "590123412345", "--output", "o.png", "--copies", "2"},
         "--copies goes with label pages (--label, --sheet or --stock) or --data only"},
        {"template without data", {"--template", "shelf", "--output", "o.pdf"},
         "--template, --separator and --copies-column go with --data only"},
        {"module with a template", with(shelf, {"--module", "0.5"}),
         "--module does not go with --data: each record is a label the template or --symbology makes"},
        {"batch and data", with(shelf, {"--batch", "x.txt"}),
         "--batch does not go with --data: each record is a label the template or --symbology makes"},
    };
    forEachCase(rows, [](const Arguments& arguments, const std::string& expected) {
        EXPECT_EQ(usageError(arguments), expected);
    });
    // A template that is not there, and one with a mistake, are told before anything is read or made.
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("d.csv")), "a\n1\n");
    writeText(dir.filePath(QStringLiteral("t.toml")), "larkspan-template = 1\nsize = [50, 30]\ncolour = 1\n");
    const RunResult missing = runCli({"--data", str(dir.filePath(QStringLiteral("d.csv"))), "--template", "nope",
                                      "--output", str(dir.filePath(QStringLiteral("o.pdf")))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "larkspan-cli: cannot read the template nope: No such file or directory (the built-in ones "
                           "are gs1-logistic, shelf, asset)\n");
    const RunResult wrong = runCli({"--data", str(dir.filePath(QStringLiteral("d.csv"))), "--template",
                                    str(dir.filePath(QStringLiteral("t.toml"))), "--output",
                                    str(dir.filePath(QStringLiteral("o.pdf")))});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(lastLine(wrong.err), "larkspan-cli: " + str(dir.filePath(QStringLiteral("t.toml"))) +
                                       ":3:1: unknown key 'colour' in the template (its keys are larkspan-template, "
                                       "description, size, barcode, text, line, box)");
}

} // namespace
} // namespace larkspan::test
