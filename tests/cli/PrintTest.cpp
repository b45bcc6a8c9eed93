#include "support/Decode.h"
#include "support/PageReading.h"
#include "support/PrintQueue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdlib>

// larkspan-cli --print through a real CUPS scheduler and its cups-pdf queue
// (scripts/cups-test-printer.sh): the job's PDF is the labels' size and reads.

namespace larkspan::test {
namespace {

const QString kQueue = QStringLiteral("Larkspan_PDF");


struct Ran
{
    int status = -1;
    QString out, err;
};

Ran larkspan(const QStringList& arguments, const QString& input = {}, const QString& cupsServer = {})
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!cupsServer.isEmpty())
        environment.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LARKSPAN_CLI_PATH), arguments);
    program.write(input.toUtf8());
    program.closeWriteChannel();
    program.waitForFinished(60'000);
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// The PDF cups-pdf wrote for job id and pdfinfo's page size line, once the
// file is there whole.
std::pair<QString, QString> printedPdf(int id)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30'000) {
        const QStringList found = QDir(printedPdfFolder()).entryList({QStringLiteral("*job_%1.pdf").arg(id)}, QDir::Files);
        if (!found.isEmpty()) {
            const QString pdf = QDir(printedPdfFolder()).filePath(found.front());
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {pdf});
            info.waitForFinished(30'000);
            const QString text = QString::fromUtf8(info.readAllStandardOutput());
            if (info.exitCode() == 0 && text.contains(QLatin1String("Page size")))
                return {pdf, text};
        }
        QThread::msleep(100);
    }
    return {};
}

// The PDF cups-pdf wrote for the job run printed, its page checked to be
// widthPt x heightPt to a point (cups-pdf writes whole points); empty, and
// a failure, when there is none.
QString printedOfSize(const Ran& run, double widthPt, double heightPt)
{
    const auto job = QRegularExpression(QStringLiteral("^Larkspan_PDF-(\\d+)\n$")).match(run.out);
    if (!job.hasMatch()) {
        ADD_FAILURE() << "no job on standard output: " << run.out.toStdString();
        return {};
    }
    const auto [pdf, info] = printedPdf(job.captured(1).toInt());
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    EXPECT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), widthPt, 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), heightPt, 1.0);
    return pdf;
}

bool queueIsThere()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-p"), kQueue});
    return lpstat.waitForFinished(10'000) && lpstat.exitCode() == 0;
}

TEST(Print, LabelsGoToTheQueueAtTheirSizeAndRead)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() || !queueIsThere())
        GTEST_SKIP() << "no " << kQueue.toStdString() << " queue (scripts/cups-test-printer.sh makes one)";
    struct Row
    {
        QStringList arguments;
        double widthPt, heightPt; // the printed page, to a point (cups-pdf writes whole points)
        const char* reads;
        Format format;
    };
    const Row rows[] = {
        // Too long for the roll across: turned.
        {{"--batch", "-", "--symbology", "gs1-128", "--label", "100x150", "--rotate", "auto", "--print", kQueue},
         283.5, 425.2, "010950110153000310ABC", Format::Code128},
        {{"--batch", "-", "--symbology", "code128", "--stock", "letter-3x10-66.7x25.4", "--print"}, 612, 792,
         "ASSET-0042", Format::Code128},
    };
    const QString lines[] = {QStringLiteral("(01)09501101530003(10)ABC\n"), QStringLiteral("ASSET-0042\n")};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        const QueueLock lock; // the window's print tests read the queue's newest file
        const Ran run = larkspan(row.arguments, lines[i]);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString pdf = printedOfSize(run, row.widthPt, row.heightPt);
        ASSERT_FALSE(pdf.isEmpty());
        QTemporaryDir dir;
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("p"))});
        render.waitForFinished(60'000);
        QImage page(dir.filePath(QStringLiteral("p.png")));
        ASSERT_FALSE(page.isNull());
        // The roll's label is turned: read it turned back. The sheet's first
        // label is in its top-left corner (3 x 1.4 in at 300 dpi).
        if (row.widthPt == 612)
            page = page.copy(0, 0, 900, 420);
        else
            page = page.transformed(QTransform().rotate(-90));
        EXPECT_EQ(decode(page, row.format).text, row.reads);
    }
}

TEST(Print, TemplateLabelsGoToTheQueueAtTheStocksSizeAndRead)
{
    if (!havePdfTools() || !queueIsThere())
        GTEST_SKIP() << "no " << kQueue.toStdString() << " queue (scripts/cups-test-printer.sh makes one)";
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("d.csv"));
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("gtin,name,price,code,line1,line2\n5901234123457,Milk,1,ASSET-7,Corvella,IT\n");
    file.close();
    struct Row
    {
        QStringList arguments;
        double widthPt, heightPt; // cups-pdf writes whole points
        std::vector<std::string> reads;
    };
    const Row rows[] = {
        {{"--template", "asset", "--label-gap", "2"}, 141.7, 76.5, {"ASSET-7"}},
        {{"--template", "shelf", "--stock", "a4-3x7-63.5x38.1"}, 595.3, 841.9, {"5901234123457"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        const QueueLock lock;
        const Ran run = larkspan(QStringList{"--data", data, "--print", kQueue} + row.arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString pdf = printedOfSize(run, row.widthPt, row.heightPt);
        ASSERT_FALSE(pdf.isEmpty());
        QTemporaryDir pages;
        const QStringList rendered = renderedPages(pdf, pages.path());
        ASSERT_EQ(rendered.size(), 1);
        EXPECT_EQ(zxingTexts(QImage(rendered.front())), row.reads);
    }
}

TEST(Print, FailuresAreOneLineAndNothingIsSent)
{
    struct Row
    {
        QStringList arguments;
        QString cupsServer;
        int status;
        QString err;
    };
    const QStringList ean{"--symbology", "ean13", "--text", "590123412345"};
    const Row rows[] = {
        {ean + QStringList{"--print", "No_Such_Queue"}, {}, 1,
         "larkspan-cli: cannot print: there is no print queue named 'No_Such_Queue'\n"},
        {ean + QStringList{"--print"}, QStringLiteral("/nonexistent/cups.sock"), 1,
         "larkspan-cli: cannot print: cannot reach the print service (cupsd) at /nonexistent/cups.sock\n"},
        {ean + QStringList{"--print", "--output", "x.png"}, {}, 2,
         "larkspan-cli: --print sends a PDF: leave --output out, or give a name ending in .pdf\n"
         "see larkspan-cli --help\n"},
        // A text refused: nothing goes to the queue.
        {QStringList{"--symbology", "ean13", "--text", "5901234123458", "--print"}, {}, 1,
         "the check digit should be 7, not 8\nlarkspan-cli: nothing was printed\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        const Ran run = larkspan(row.arguments, {}, row.cupsServer);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.err, row.err);
        EXPECT_EQ(run.out, QString());
    }
}

} // namespace
} // namespace larkspan::test
