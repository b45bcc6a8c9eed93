// The labels window driven offscreen with injected dialogs, printer and
// settings: what it lays out, exports, prints and remembers.

#include "FakeEnvironment.h"
#include "LabelsFakes.h"

#include "app/Form1.h"
#include "app/LabelsWindow.h"
#include "app/StartupOptions.h"
#include "jobs/LabelRun.h"
#include "support/Decode.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

namespace larkspan::test {

namespace {

class LabelsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::unique_ptr<LabelsWindow> open()
    {
        auto window = std::make_unique<LabelsWindow>(fakes.environment);
        window->show();
        return window;
    }
    template <typename T> static T* control(const LabelsWindow& window, const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void choose(QComboBox* box, const QString& data)
    {
        const int index = box->findData(data);
        ASSERT_GE(index, 0) << str(data);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QString dataFile(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QLatin1String(name));
        writeText(path, bytes);
        return path;
    }

    QTemporaryDir folder;
    LabelsFakes fakes;
};

const QByteArray kShelfCsv = "gtin,name,price\r\n"
                             "5901234123457,\"Oat biscuits, 200 g\",1.99\r\n"
                             "036000291452,Tea,2.49\r\n"
                             "4006381333931,\"Pen \"\"blue\"\"\",0.89\r\n";

} // namespace

TEST_F(LabelsWindowTest, TypedRowsBecomeOneBarcodeEachAndTheCountLineSaysSo)
{
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Labels - Larkspan"));
    auto* table = control<QTableWidget>(*window, "DataTable");
    for (int row = 0; row < 30; ++row)
        table->setItem(row, 0,
                       new QTableWidgetItem(QStringLiteral("LK-%1").arg(row, 4, 10, QLatin1Char('0'))));
    window->refresh();
    // 30 labels on a 3 x 8 sheet: two pages, the second with six.
    EXPECT_EQ(str(window->countLine()), "30 labels on 2 pages, 0 refused");
    EXPECT_EQ(table->rowCount(), 31) << "an empty row to type the next label into";
    EXPECT_EQ(window->page(), 0u);
    window->nextPage();
    window->nextPage();
    EXPECT_EQ(window->page(), 1u);
    window->previousPage();
    EXPECT_EQ(window->page(), 0u);
}

TEST_F(LabelsWindowTest, ExportWritesTheBytesTheCommandLineWrites)
{
    const QString csv = dataFile("shelf.csv", kShelfCsv);
    auto window = open();
    ASSERT_TRUE(window->openData(csv));
    choose(control<QComboBox>(*window, "Contents"), QStringLiteral("shelf"));
    choose(control<QComboBox>(*window, "Stock"), QStringLiteral("a4-3x7-63.5x38.1"));
    auto* startAt = control<QSpinBox>(*window, "StartAt");
    EXPECT_EQ(startAt->maximum(), 21) << "no start past the sheet's last label";
    startAt->setValue(2);
    window->refresh();
    EXPECT_EQ(str(window->countLine()), "3 labels on 1 page, 0 refused");
    fakes.saveDialog.answer = folder.filePath(QStringLiteral("window.pdf"));
    window->exportPdf();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].text, QStringLiteral("3 labels written to window.pdf, 0 refused"));

    const QString cliPdf = folder.filePath(QStringLiteral("cli.pdf"));
    QProcess cli;
    cli.start(QStringLiteral(LARKSPAN_CLI_PATH),
              {QStringLiteral("--template"), QStringLiteral("shelf"), QStringLiteral("--data"), csv,
               QStringLiteral("--stock"), QStringLiteral("a4-3x7-63.5x38.1"), QStringLiteral("--start-at"),
               QStringLiteral("2"), QStringLiteral("--output"), cliPdf});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QByteArray ours = bytesOf(fakes.saveDialog.answer);
    EXPECT_GT(ours.size(), 1000);
    EXPECT_TRUE(ours == bytesOf(cliPdf)) << "the window's PDF differs from larkspan-cli's";
}

TEST_F(LabelsWindowTest, ARefusedRowIsListedMarkedAndLeftOut)
{
    const QString csv = dataFile("shelf.csv", kShelfCsv + "5901234123458,Wrong check digit,1.00\r\n");
    auto window = open();
    ASSERT_TRUE(window->openData(csv));
    choose(control<QComboBox>(*window, "Contents"), QStringLiteral("shelf"));
    window->refresh();
    EXPECT_EQ(str(window->countLine()), "3 labels on 1 page, 1 refused");
    ASSERT_EQ(window->refusals().size(), 1);
    EXPECT_TRUE(window->refusals()[0].startsWith(QStringLiteral("row 4: "))) << str(window->refusals()[0]);
    auto* table = control<QTableWidget>(*window, "DataTable");
    EXPECT_NE(table->item(3, 0)->background(), QBrush()) << "the refused row is marked";
    EXPECT_EQ(table->item(2, 0)->background(), QBrush());
    control<QListWidget>(*window, "Refused")->setCurrentRow(0);
    EXPECT_EQ(table->currentRow(), 3) << "the refusal leads to its row";
    // "Template file…" cancelled: the template stays.
    auto* contents = control<QComboBox>(*window, "Contents");
    contents->setCurrentIndex(contents->count() - 1);
    emit contents->activated(contents->count() - 1);
    EXPECT_EQ(fakes.openDialog.calls, 1);
    EXPECT_EQ(contents->currentData().toString(), QStringLiteral("shelf"));
}

TEST_F(LabelsWindowTest, PrintPaintsThePdfsPagesAndWarnsOfLabelsInTheMargins)
{
    auto window = open();
    auto* table = control<QTableWidget>(*window, "DataTable");
    for (int row = 0; row < 4; ++row)
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("A%1").arg(row)));
    choose(control<QComboBox>(*window, "Stock"), QStringLiteral("a4-3x8-70x37"));
    window->refresh();
    // 3 x 8 of 70 x 37 mm fill A4's width: with 5 mm the printer cannot
    // reach, every label of the top row and the first of the next touch it.
    fakes.printer.margins = QMarginsF(5, 5, 5, 5);
    fakes.questions.answer = false;
    window->print();
    ASSERT_EQ(fakes.questions.asked.size(), 1u);
    EXPECT_TRUE(
        fakes.questions.asked[0].startsWith(QStringLiteral("Labels 1 to 4 lie partly in the margins")))
        << str(fakes.questions.asked[0]);
    EXPECT_TRUE(fakes.printer.printed.empty()) << "nothing is sent after No";

    fakes.printer.margins = QMarginsF();
    window->print();
    ASSERT_EQ(fakes.printer.printed.size(), 1u);
    EXPECT_EQ(fakes.questions.asked.size(), 1u) << "no warning when every label is printable";
    ASSERT_EQ(fakes.printer.chosenFor.back().toSize(), QSize(210, 297));
    const QImage page = fakes.printer.printed[0];
    const Decoded first = decode(page.copy(0, 0, 826, 437), Format::Code128);
    EXPECT_EQ(first.text, "A0");
}

TEST_F(LabelsWindowTest, TheTemplateStockAndDataFileComeBackInTheirOwnSection)
{
    const QString csv = dataFile("shelf.csv", kShelfCsv);
    {
        auto window = open();
        ASSERT_TRUE(window->openData(csv));
        choose(control<QComboBox>(*window, "Contents"), QStringLiteral("shelf"));
        choose(control<QComboBox>(*window, "Stock"), QStringLiteral("roll"));
        control<QDoubleSpinBox>(*window, "RollWidth")->setValue(62);
        window->refresh();
    }
    EXPECT_EQ(str(fakes.settings.values[QStringLiteral("Template")]), "shelf");
    EXPECT_EQ(str(fakes.settings.values[QStringLiteral("Stock")]), "roll:62:25:0");
    EXPECT_EQ(fakes.settings.values[QStringLiteral("DataFile")], csv);
    auto again = open();
    const LabelsSetup setup = again->setup();
    EXPECT_EQ(setup.templateName, "shelf");
    EXPECT_EQ(setup.stock.kind, StockKind::Roll);
    EXPECT_EQ(setup.stock.widthMm, 62);
    EXPECT_EQ(setup.data.records.size(), 3u);
}

TEST_F(LabelsWindowTest, DataThatCannotBeReadIsToldWithItsPlace)
{
    auto window = open();
    const QString csv = dataFile("bad.csv", "a,b\n\"open,1\n");
    fakes.openDialog.answer = csv;
    window->openDataClicked();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_TRUE(fakes.boxes.shown[0].text.startsWith(csv + QStringLiteral(":2:")))
        << str(fakes.boxes.shown[0].text);
    EXPECT_TRUE(fakes.settings.values.count(QStringLiteral("DataFile")) == 0);
}

// Run again at QT_SCALE_FACTOR 1.5 and 2 (CMakeLists.txt).
TEST_F(LabelsWindowTest, EveryControlShowsItsTextWholeAndIsNamedForScreenReaders)
{
    auto window = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    int checked = 0;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->objectName().isEmpty() ||
            widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        SCOPED_TRACE(str(widget->objectName()));
        EXPECT_FALSE(widget->accessibleName().isEmpty());
        if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget)) {
            EXPECT_LE(widget->minimumSizeHint().width(), widget->width());
            EXPECT_LE(widget->minimumSizeHint().height(), widget->height());
        }
        if (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<const QLabel*>(widget))
            ADD_FAILURE() << "cannot be reached with the keyboard";
        ++checked;
    }
    EXPECT_GE(checked, 15);
}

TEST(LabelsFromTheMainWindow, CtrlLAndThePreviewMenuOpenIt)
{
    FakeEnvironment fake;
    int opened = 0;
    fake.environment.openLabels = [&] { ++opened; };
    Form1 form(fake.environment);
    form.Form_Load();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    auto* action = form.findChild<QAction*>(QStringLiteral("OpenLabels"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Labels…"));
    action->trigger();
    EXPECT_EQ(opened, 2);
}

TEST(LabelsFromTheMainWindow, LabelsOnTheCommandLineOpensItAloneUnlessHelpOrVersionIsAsked)
{
    struct Row
    {
        std::vector<const char*> argv;
        StartupRequest expected;
    };
    const std::vector<Row> rows = {
        {{"larkspan", "--labels"}, StartupRequest::OpenLabels},
        {{"larkspan", "-platform", "offscreen", "--labels"}, StartupRequest::OpenLabels},
        {{"larkspan", "--labels", "--help"}, StartupRequest::ShowHelp},
        {{"larkspan", "--version", "--labels"}, StartupRequest::ShowVersion},
        {{"larkspan"}, StartupRequest::OpenWindow},
    };
    for (const Row& row : rows)
        EXPECT_EQ(startupRequest(static_cast<int>(row.argv.size()), row.argv.data()), row.expected)
            << row.argv.back();
}

} // namespace larkspan::test
