// Printing for real: Form1 with QtPrinter prints on the default CUPS queue,
// a cups-pdf printer set up by scripts/cups-test-printer.sh. The PDF that
// comes out is rasterised with pdftoppm, the barcode read from the page with
// libzxing, and its size and place on the page measured against the
// printable area the queue's PPD declares (not the one Qt reports, which
// carries Qt's own margins).
#include "Form1Test.h"

#include "core/ErrorReport.h"
#include "app/OutputCommands.h"
#include "support/Decode.h"
#include "support/ImageProbe.h"
#include "support/PrintQueue.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace larkspan::test {
namespace {

const QString kQueue = QStringLiteral("Larkspan_PDF");
// Its twin whose PPD makes the whole page printable.
const QString kFullPageQueue = QStringLiteral("Larkspan_PDF_FullPage");
constexpr int kRasterDpi = 300;
constexpr int kWaitMs = 60'000;

QString outputFolder() { return printedPdfFolder(); }

std::set<QString> pdfsIn(const QString& folder)
{
    std::set<QString> found;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files))
        found.insert(QDir(folder).filePath(name));
    return found;
}

QString run(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30'000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

class PrintEndToEndTest : public Form1Fixture
{
protected:
    explicit PrintEndToEndTest(QString queue = kQueue) : queue_(std::move(queue)) {}

    void SetUp() override
    {
        if (queue_ != kQueue && !QPrinterInfo::printerInfo(queue_).isNull()) {
            // The window prints on the default destination: CUPS takes it
            // from LPDEST before its own setting.
            setenv("LPDEST", queue_.toLocal8Bit().constData(), 1);
            ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), queue_)
                << "LPDEST did not choose the queue";
        }
        const QPrinterInfo destination = QPrinterInfo::defaultPrinter();
        if (destination.isNull())
            GTEST_SKIP() << "no default CUPS printer (cupsd not running or no queue); "
                            "scripts/cups-test-printer.sh sets one up as root";
        if (destination.printerName() != queue_)
            GTEST_SKIP() << "the default printer is " << destination.printerName().toStdString()
                         << ", not the test queue " << queue_.toStdString() << "; nothing is printed on it";
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "pdftoppm or pdfinfo missing (package poppler-utils)";
        if (!QFileInfo(outputFolder()).isDir())
            GTEST_SKIP() << "cups-pdf output folder " << outputFolder().toStdString() << " missing";

        // The queue's resolution as Qt sees it; the paper and the printable
        // area as the queue's PPD declares them for the page size Qt uses.
        const QPrinter probe(destination, QPrinter::HighResolution);
        printerDpi = probe.resolution();
        const QString pageKey = probe.pageLayout().pageSize().key();
        const std::optional<PpdPage> page = ppdPage(queue_, pageKey);
        if (!page)
            GTEST_SKIP() << "cannot read page size " << pageKey.toStdString() << " from /etc/cups/ppd/"
                         << queue_.toStdString() << ".ppd (readable by root)";
        paperPx = page->paper * kRasterDpi / 72.0;
        printableCorner = page->imageable.topLeft() * kRasterDpi / 72.0;

        environment = std::make_unique<AppEnvironment>(AppEnvironment{
            fake.boxes, fake.saveDialog, printer, fake.settings, fake.clock, fake.random, fake.urlOpener,
            fake.environment.programFolder});
        environment->supportEmail = fake.environment.supportEmail;
        form = std::make_unique<Form1>(*environment);
        form->Form_Load();
        form->show();
    }

    void TearDown() override { form.reset(); }

    // Presses "Print Barcode" and returns the page as cups-pdf wrote it,
    // rasterised at kRasterDpi; a null image after a failure.
    QImage printAndFetchPage()
    {
        // Other test processes print to the same queue: one job at a time,
        // so the new PDF in the folder is ours.
        const QueueLock lock;
        const std::set<QString> before = pdfsIn(outputFolder());
        QTest::mouseClick(control<QPushButton>("PushButton3"), Qt::LeftButton);
        EXPECT_TRUE(fake.boxes.shown.empty()) << fake.boxes.shown.front().text.toStdString();

        QElapsedTimer waited;
        waited.start();
        QString pdf;
        qint64 lastSize = -1;
        while (waited.elapsed() < kWaitMs) {
            QThread::msleep(250);
            for (const QString& name : pdfsIn(outputFolder()))
                if (!before.count(name))
                    pdf = name;
            if (pdf.isEmpty())
                continue;
            // cups-pdf writes in place: read once the size has settled and
            // the file parses.
            const qint64 size = QFileInfo(pdf).size();
            if (size == 0 || size != lastSize) {
                lastSize = size;
                continue;
            }
            int status = 0;
            const QString info = run(QStringLiteral("pdfinfo"), {pdf}, &status);
            if (status != 0)
                continue;
            EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
            QTemporaryDir raster;
            const QString prefix = raster.filePath(QStringLiteral("page"));
            const QString log = run(QStringLiteral("pdftoppm"),
                                    {QStringLiteral("-r"), QString::number(kRasterDpi), QStringLiteral("-gray"),
                                     QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix},
                                    &status);
            if (status != 0) {
                ADD_FAILURE() << "pdftoppm failed: " << log.toStdString();
                return {};
            }
            QFile::remove(pdf);
            return QImage(prefix + QStringLiteral(".png"));
        }
        ADD_FAILURE() << "no PDF from the queue within " << kWaitMs / 1000 << " s in "
                      << outputFolder().toStdString();
        return {};
    }

    // Checks that the page carries picture stretched to size (raster pixels)
    // with its top-left corner at the printable area's corner.
    void expectPictureOnPage(const QImage& page, const QImage& picture, QSizeF size)
    {
        ASSERT_FALSE(page.isNull());
        EXPECT_NEAR(page.width(), paperPx.width(), 1.0);
        EXPECT_NEAR(page.height(), paperPx.height(), 1.0);
        const QRect ink = inkBounds(picture, picture.rect());
        ASSERT_FALSE(ink.isNull());
        const double sx = size.width() / picture.width();
        const double sy = size.height() / picture.height();
        const QRect printed = inkBounds(page, page.rect());
        ASSERT_FALSE(printed.isNull()) << "the page is blank";
        std::printf("queue %d dpi, page %dx%d px at %d dpi, printable corner (%.1f, %.1f), "
                    "ink on page (%d, %d)-(%d, %d), picture %dx%d stretched to %.1f x %.1f px\n",
                    printerDpi, page.width(), page.height(), kRasterDpi, printableCorner.x(),
                    printableCorner.y(), printed.left(), printed.top(), printed.right() + 1, printed.bottom() + 1,
                    picture.width(), picture.height(), size.width(), size.height());
        // Edges of the dark area: the picture's own, mapped onto the page.
        EXPECT_NEAR(printed.left(), printableCorner.x() + ink.left() * sx, 2.0);
        EXPECT_NEAR(printed.top(), printableCorner.y() + ink.top() * sy, 2.0);
        EXPECT_NEAR(printed.right() + 1, printableCorner.x() + (ink.right() + 1) * sx, 2.0);
        EXPECT_NEAR(printed.bottom() + 1, printableCorner.y() + (ink.bottom() + 1) * sy, 2.0);
    }

    QString queue_;
    QtPrinter printer;
    std::unique_ptr<AppEnvironment> environment;
    int printerDpi = 0;
    QSizeF paperPx;
    QPointF printableCorner;
};

TEST_F(PrintEndToEndTest, Code39PageIs7800By1725TwipsAtThePrintableCorner)
{
    EXPECT_GT(printableCorner.x(), 0.0) << "the test queue's printable area starts inside the paper";
    EXPECT_GT(printableCorner.y(), 0.0);
    chooseAndGenerate(2, QStringLiteral("LARKSPAN-39"));
    const QImage picture = form->document().picture2.image();
    const QImage page = printAndFetchPage();
    ASSERT_FALSE(page.isNull());
    // 7800 x 1725 twips = 5.4167 x 1.1979 in.
    expectPictureOnPage(page, picture, QSizeF(7800.0, 1725.0) * kRasterDpi / 1440.0);
    const Decoded decoded = decode(page, Format::Code39);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "LARKSPAN-39");
}

TEST_F(PrintEndToEndTest, UpcAPageIsTheBackdropPlus1000PrinterDots)
{
    chooseAndGenerate(3, QStringLiteral("036000291452"));
    const QImage picture = form->document().picture1.image();
    const QImage page = printAndFetchPage();
    ASSERT_FALSE(page.isNull());
    ASSERT_GT(printerDpi, 0);
    // (520 + 1000) x (115 + 1000) dots at the queue's resolution.
    expectPictureOnPage(page, picture, QSizeF(1520.0, 1115.0) * kRasterDpi / printerDpi);
    const Decoded decoded = decode(page, Format::UpcA);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "036000291452");
}

// On a queue whose whole page is printable the picture starts at the
// paper's corner: UPC-A's first bar 38 printer dots in (5 of its 200 pixels
// stretched to 1520 dots), on the top edge. Qt's own
// default margins (10 pt) once pushed it to +205+167 dots at 1200 dpi.
class FullPagePrintEndToEndTest : public PrintEndToEndTest
{
protected:
    FullPagePrintEndToEndTest() : PrintEndToEndTest(kFullPageQueue) {}
};

TEST_F(FullPagePrintEndToEndTest, UpcAStartsAtThePapersCorner)
{
    ASSERT_EQ(printableCorner, QPointF(0, 0)) << "the queue prints the whole page";
    chooseAndGenerate(3, QStringLiteral("036000291452"));
    const QImage picture = form->document().picture1.image();
    const QImage page = printAndFetchPage();
    ASSERT_FALSE(page.isNull());
    expectPictureOnPage(page, picture, QSizeF(1520.0, 1115.0) * kRasterDpi / printerDpi);
}

} // namespace
} // namespace larkspan::test

namespace larkspan::test {
namespace {

// Without a print server there is no default printer: every printer step of
// the command is reported and the command still runs to step 128. Runs in a
// fresh process (threadsafe death-test style re-runs the binary) so that the
// print server address is read for the first time after it was changed.
TEST(QtPrinterWithoutServer, EveryPrinterStepIsReportedAndTheCommandEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto printWithoutServer = [] {
        setenv("CUPS_SERVER", "/nonexistent/larkspan-cups.sock", 1);
        QtPrinter printer;
        BarcodeDocument document;
        FakeHost host;
        runPrintCommand(document, Symbology::Code39, printer, host);
        QStringList expected;
        for (int step : {110, 118, 126, 128})
            expected << buildErrorReport(QStringLiteral("No default printer is set up on this system"),
                                         QStringLiteral("PushButton3_Click"), step,
                                         QStringLiteral("help@example.test"));
        QStringList shown;
        for (const ShownMessage& message : host.boxes.shown)
            shown << message.text;
        if (shown != expected) {
            std::fprintf(stderr, "reports: %s\n", qPrintable(shown.join(QStringLiteral(" || "))));
            std::_Exit(1);
        }
        std::fprintf(stderr, "all four printer steps reported\n");
        std::_Exit(0);
    };
    EXPECT_EXIT(printWithoutServer(), ::testing::ExitedWithCode(0), "all four printer steps reported");
}

} // namespace
} // namespace larkspan::test
