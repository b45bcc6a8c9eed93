// The label run library as a window calls it: pages painted from a job read
// back, the matrix symbologies in templates at their extremes, the GS1 rules
// across a label's GS1 symbols, and the run's events and counts.
#include "jobs/BuiltinTemplates.h"
#include "jobs/LabelRun.h"

#include "label/TemplateSupport.h"
#include "support/Cases.h"
#include "support/PageReading.h"

#include <QTemporaryDir>

namespace larkspan::test {
namespace {

class Recorder final : public jobs::RunEvents
{
public:
    void written(std::uint64_t label, std::size_t record) override { labels.emplace_back(label, record); }
    void refused(std::size_t, std::uint64_t, const QString& message) override { told.push_back(message.toStdString()); }
    void warned(std::size_t, const QString& message) override { told.push_back(message.toStdString()); }
    std::vector<std::pair<std::uint64_t, std::size_t>> labels;
    std::vector<std::string> told;
};

// A template of one barcode of symbology filling a square box of side mm.
std::string oneBarcode(const std::string& symbology, double side)
{
    const std::string s = QString::number(side).toStdString();
    return "larkspan-template = 1\nsize = [" + QString::number(side + 4).toStdString() + ", " +
           QString::number(side + 4).toStdString() + "]\n[[barcode]]\nsymbology = \"" + symbology +
           "\"\ndata = \"{data}\"\ntext = false\nat = [2, 2]\nsize = [" + s + ", " + s + "]\n";
}

// What each cell of a page of the sheet reads as, cell by cell (two alike
// on one picture trip libzxing), empty cells left out.
std::vector<std::string> cellTexts(const QImage& page, const LabelGrid& grid)
{
    std::vector<std::string> texts;
    const double dots = grid.dpi / 25.4;
    for (int cell = 0; cell < grid.columns * grid.rows; ++cell) {
        const QPointF corner = cellCorner(grid, cell);
        const QRect area(corner.toPoint(), QSize(qRound(grid.labelWidthMm * dots), qRound(grid.labelHeightMm * dots)));
        for (const std::string& text : zxingTexts(page.copy(area)))
            texts.push_back(std::to_string(cell + 1) + ": " + text);
    }
    return texts;
}

jobs::LabelJob rollJob(const LabelTemplate& model, const DataTable& data)
{
    jobs::LabelJob job;
    job.content = model;
    job.data = &data;
    job.sheet = jobs::LabelSheet::roll(model.sizeMm.width(), model.sizeMm.height());
    return job;
}

TEST(LabelRun, MatrixSymbolsInTemplatesPaintAndReadBack)
{
    const std::string longest(3116, '7'); // Data Matrix 144x144's most digits
    const Cases<std::string, double, std::string, std::string> rows = {
        {"QR Code", "qr", 30, "https://example.com/p/12345", "https://example.com/p/12345"},
        {"GS1 QR Code", "gs1-qr", 30, "(01)09501101530003(10)AB-12", "]Q3010950110153000310AB-12"},
        {"Data Matrix", "datamatrix", 20, "LOT 4711", "LOT 4711"},
        {"GS1 DataMatrix", "gs1-datamatrix", 20, "(01)09501101530003(17)261231", "]d2010950110153000317261231"},
        {"Data Matrix 144x144 in a 40 mm box", "datamatrix", 40, longest, longest},
    };
    forEachCase(rows, [](const std::string& symbology, double side, const std::string& data,
                         const std::string& reads) {
        const LabelTemplate model = templateOf(oneBarcode(symbology, side));
        const DataTable table = dataOf("data\n\"" + data + "\"\n");
        const jobs::LabelJob job = rollJob(model, table);
        Recorder events;
        QImage painted(qRound((side + 4) * 300 / 25.4), qRound((side + 4) * 300 / 25.4), QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
            QPainter painter(&painted);
            painter.setRenderHint(QPainter::Antialiasing);
            EXPECT_EQ(jobs::paintPage(painter, job, 0, &events), 1u);
        }
        EXPECT_EQ(events.told, std::vector<std::string>{});
        EXPECT_EQ(jobs::renderPage(job, 0), painted.convertToFormat(QImage::Format_Grayscale8));
        EXPECT_EQ(painted.size(), QSize(qRound((side + 4) * 300 / 25.4), qRound((side + 4) * 300 / 25.4)));
        EXPECT_EQ(zxingTexts(painted), std::vector<std::string>{reads});
    });
}

TEST(LabelRun, GS1RulesHoldAcrossTheLabelsGs1Symbols)
{
    const LabelTemplate model = templateOf("larkspan-template = 1\nsize = [110, 70]\n"
                                           "[[barcode]]\nsymbology = \"gs1-128\"\ndata = \"(01){gtin}\"\n"
                                           "at = [2, 2]\nsize = [80, 40]\n"
                                           "[[barcode]]\nsymbology = \"gs1-datamatrix\"\ndata = \"{more}\"\n"
                                           "text = false\nat = [84, 2]\nsize = [24, 24]\n");
    const DataTable table = dataOf("gtin,more\n09501101530003,(17)261231(10)AB\n09501101530003,(02)09501101530003\n");
    QTemporaryDir dir;
    jobs::LabelJob job = rollJob(model, table);
    job.output.pdfPath = dir.filePath(QStringLiteral("l.pdf")).toStdString();
    Recorder events;
    const jobs::RunOutcome outcome = jobs::runLabels(job, events);
    EXPECT_EQ(events.told, std::vector<std::string>{"row 2: the barcodes together: AI 01 and AI 02 cannot be together"});
    EXPECT_EQ(events.labels, (std::vector<std::pair<std::uint64_t, std::size_t>>{{1, 0}}));
    EXPECT_EQ(std::tuple(outcome.written, outcome.refused, outcome.refusedRows, outcome.writeError),
              std::tuple(std::uint64_t{1}, std::uint64_t{1}, std::uint64_t{1}, std::string()));
}

TEST(LabelRun, PagesPaintedForAPreviewAreTheRunsPages)
{
    auto loaded = jobs::loadTemplate("shelf");
    ASSERT_TRUE(std::holds_alternative<LabelTemplate>(loaded));
    // Row 2 is refused and takes no cell; 2 copies of each other row from cell 20 of 21.
    const DataTable table = dataOf("gtin,name,price\n5901234123457,A,1\n5901234123458,B,2\n036000291452,C,3\n");
    jobs::LabelJob job;
    job.content = std::get<LabelTemplate>(loaded);
    job.data = &table;
    job.copies = 2;
    job.sheet = jobs::LabelSheet::stock(*findStock("a4-3x7-63.5x38.1"), 20);
    EXPECT_EQ(jobs::labelCount(job), 6u);
    EXPECT_EQ(jobs::pageCount(job), 2u); // as if no row were refused
    const QImage first = jobs::renderPage(job, 0);
    const QImage second = jobs::renderPage(job, 1);
    EXPECT_EQ(first.size(), QSize(2480, 3508));
    EXPECT_EQ(cellTexts(first, job.sheet.grid), (std::vector<std::string>{"20: 5901234123457", "21: 5901234123457"}));
    EXPECT_EQ(cellTexts(second, job.sheet.grid), (std::vector<std::string>{"1: 036000291452", "2: 036000291452"}));
    QImage past(10, 10, QImage::Format_RGB32);
    QPainter painter(&past);
    Recorder events;
    EXPECT_EQ(jobs::paintPage(painter, job, 2, &events), 0u);
    EXPECT_EQ(events.told.size(), 1u);
}

TEST(LabelRun, BuiltInTemplatesNameTheirColumns)
{
    std::vector<std::string> listed;
    for (const jobs::BuiltinTemplate& builtin : jobs::builtinTemplates()) {
        auto loaded = jobs::loadTemplate(std::string(builtin.name));
        ASSERT_TRUE(std::holds_alternative<LabelTemplate>(loaded)) << std::get<std::string>(loaded);
        std::string line(builtin.name);
        for (const jobs::TemplateColumn& column : jobs::templateColumns(std::get<LabelTemplate>(loaded)))
            line += " " + column.name + (column.optional ? "?" : "");
        listed.push_back(line);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"gs1-logistic from to sscc gtin count batch? best_before?",
                                                "shelf name price gtin", "asset line1 line2 code"}));
}

} // namespace
} // namespace larkspan::test
