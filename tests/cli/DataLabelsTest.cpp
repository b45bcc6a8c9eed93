// Labels from data on the command line: the built-in templates on rolls and
// sheets read back from 203 dpi renderings by libzxing and ZBar, the pages'
// sizes, CSV that reaches the command, copies and their numbering, start
// at, a write that fails mid-run, and the refusals of the options.
#include "CliHarness.h"
#include "support/Cases.h"
#include "support/Files.h"
#include "support/PageReading.h"

#include <QTemporaryDir>

namespace larkspan::test {
namespace {

const std::string kShelfCsv = "gtin,name,price\n5901234123457,Organic whole milk 1 l,£1.25\n"
                              "036000291452,\"Rolled oats, 500 g\",£0.89\n";
const std::string kAssetCsv = "code,line1,line2\nASSET-000123,Corvella Ltd,Property of IT\nAB-9,Corvella Ltd,Laptop\n";
const std::string kLogisticCsv =
    "from,to,sscc,gtin,count,batch,best_before\n"
    "\"Corvella Ltd, 1 Long Road, Leeds LS1 4AB\",\"Harbour Stores, 9 Quay Street, Hull HU1 2AA\","
    "106141411234567897,09501101530003,24,AB-12,261231\n"
    "Corvella Ltd,Harbour Stores,106141411234567880,09501101530003,48,,\n";

using Pages = std::vector<std::vector<std::string>>;

// What ZBar prints for what libzxing reads: no GS1 identifier, UPC-A as its EAN-13.
std::vector<std::string> asZbar(std::vector<std::string> texts)
{
    for (std::string& text : texts) {
        if (text.starts_with("]C1"))
            text.erase(0, 3);
        else if (text.size() == 12 && std::all_of(text.begin(), text.end(), ::isdigit))
            text.insert(0, "0");
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The lines of err that tell rows, and its last line.
std::pair<std::vector<std::string>, std::string> told(const std::string& err)
{
    std::vector<std::string> rows;
    std::string last;
    for (const QString& line : QString::fromStdString(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("row ")))
            rows.push_back(line.toStdString());
        last = line.toStdString();
    }
    return {rows, last};
}

TEST(DataLabels, BuiltInTemplatesReadBackWithBothReadersOnPagesOfTheStocksSize)
{
    if (!havePdfTools())
        GTEST_SKIP() << "pdftoppm, pdfinfo and zbarimg are needed (scripts/deps.sh test installs them)";
    const Cases<std::string, std::string, Arguments, std::vector<std::string>, Pages> rows = {
        {"shelf on A4 3x7 stock", "shelf", kShelfCsv, {"--stock", "a4-3x7-63.5x38.1"}, {"210.00 x 297.00"},
         {{"036000291452", "5901234123457"}}},
        {"asset on a roll of its own size", "asset", kAssetCsv, {}, {"50.00 x 25.00", "50.00 x 25.00"},
         {{"ASSET-000123"}, {"AB-9"}}},
        {"asset on a roll with a 3 mm gap", "asset", kAssetCsv, {"--label-gap", "3"},
         {"50.00 x 28.00", "50.00 x 28.00"}, {{"ASSET-000123"}, {"AB-9"}}},
        {"asset on US Letter stock", "asset", kAssetCsv, {"--stock", "letter-2x10-101.6x25.4"}, {"215.90 x 279.40"},
         {{"AB-9", "ASSET-000123"}}},
        {"gs1-logistic, batch and date in one row only", "gs1-logistic", kLogisticCsv, {},
         {"105.00 x 148.00", "105.00 x 148.00"},
         {{"]C100106141411234567897", "]C102095011015300033724", "]C11526123110AB-12"},
          {"]C100106141411234567880", "]C102095011015300033748"}}},
    };
    forEachCase(rows, [](const std::string& name, const std::string& csv, const Arguments& more,
                         const std::vector<std::string>& sizes, const Pages& pages) {
        QTemporaryDir dir;
        writeText(dir.filePath(QStringLiteral("d.csv")), QByteArray::fromStdString(csv));
        const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
        Arguments arguments = {"--data", str(dir.filePath(QStringLiteral("d.csv"))), "--template", name,
                               "--output", str(pdf)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const RunResult run = runCli(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(pageSizesMm(pdf), sizes);
        const QStringList rendered = renderedPages(pdf, dir.path());
        ASSERT_EQ(static_cast<std::size_t>(rendered.size()), pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            EXPECT_EQ(zxingTexts(QImage(rendered[static_cast<qsizetype>(i)])), pages[i]);
            EXPECT_EQ(zbarTexts(rendered[static_cast<qsizetype>(i)]), asZbar(pages[i]));
        }
    });
}

TEST(DataLabels, CsvAsSpreadsheetsWriteItReachesTheLabels)
{
    const Cases<std::string, Arguments, std::vector<std::string>, std::string> rows = {
        {"a quoted name with a comma and a line break",
         "gtin,name,price\n5901234123457,\"Milk, whole\n1 litre\",£1.25\n", {}, {},
         "larkspan-cli: 1 label written, 0 refused (0 rows)"},
        {"byte order mark and CRLF", "\xEF\xBB\xBFgtin,name,price\r\n5901234123457,Milk,£1\r\n4006381333931,Pencil,£0.35\r\n",
         {}, {}, "larkspan-cli: 2 labels written, 0 refused (0 rows)"},
        {"semicolons found", "gtin;name;price\n5901234123457;Milk;1,25 €\n", {}, {},
         "larkspan-cli: 1 label written, 0 refused (0 rows)"},
        {"a separator given", "gtin|name|price\n5901234123457|Milk|1\n", {"--separator", "|"}, {},
         "larkspan-cli: 1 label written, 0 refused (0 rows)"},
        {"a short row is refused, the rest go on",
         "gtin,name,price\n5901234123457,Milk\n4006381333931,Pencil,£0.35\n", {"--copies", "3"},
         {"row 1: text 2: the record has 2 fields; {price} is field 3"},
         "larkspan-cli: 3 labels written, 3 refused (1 row)"},
        {"a check digit wrong", "gtin,name,price\n5901234123458,Milk,1\n", {},
         {"row 1: barcode 1 (upca, {gtin}): as upca, UPC-A takes 11 or 12 digits, not 13; as ean13, the check "
          "digit should be 7, not 8"},
         "larkspan-cli: 0 labels written, 1 refused (1 row)"},
    };
    forEachCase(rows, [](const std::string& csv, const Arguments& more, const std::vector<std::string>& refused,
                         const std::string& summary) {
        QTemporaryDir dir;
        writeText(dir.filePath(QStringLiteral("d.csv")), QByteArray::fromStdString(csv));
        Arguments arguments = {"--data", str(dir.filePath(QStringLiteral("d.csv"))), "--template", "shelf",
                               "--output", str(dir.filePath(QStringLiteral("l.pdf")))};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const RunResult run = runCli(arguments);
        EXPECT_EQ(run.status, refused.empty() ? 0 : 1) << run.err;
        EXPECT_EQ(told(run.err), std::pair(refused, summary));
    });
}

} // namespace
} // namespace larkspan::test
