#include "CliHarness.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

// What a run leaves, and says, when the output name, the disk or the input
// is hostile: only files that are whole on disk, counted as written; one line
// for each refusal, and a count once there are many.

namespace larkspan::test {
namespace {

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Names that are not regular files are never written through or replaced, in
// every mode; an existing label PDF is kept unless --force; the single
// command replaces a regular file as the window's save does.
TEST(OutputSafety, NamesThatAreNotFilesAndExistingLabelPdfs)
{
    QTemporaryDir dir;
    const QString lines = dir.filePath(QStringLiteral("lines.txt"));
    writeText(lines, "ABC-1\nABC-2\n");
    const QString fifo = dir.filePath(QStringLiteral("fifo.pdf"));
    ASSERT_EQ(::mkfifo(str(fifo).c_str(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = dir.filePath(QStringLiteral("old.pdf"));
    writeText(existing, "old labels");
    const std::vector<std::string> sheet = {"--batch", str(lines), "--symbology", "code128", "--sheet", "a4:3x8"};

    struct Row
    {
        std::vector<std::string> arguments;
        int status;
        std::string err; // exactly
    };
    const auto with = [](std::vector<std::string> a, std::initializer_list<std::string> more) {
        a.insert(a.end(), more);
        return a;
    };
    const Row rows[] = {
        {{"--symbology", "code128", "--text", "X", "--output", str(folder)},
         1, "larkspan-cli: cannot write " + str(folder) + ": it is a folder, not a file; it is not replaced\n"},
        {{"--symbology", "ean13", "--text", "5901234123457", "--output", str(fifo)},
         1, "larkspan-cli: cannot write " + str(fifo) + ": it is a FIFO, not a file; it is not replaced\n"},
        {with(sheet, {"--output", str(fifo), "--force"}),
         1, "larkspan-cli: cannot write " + str(fifo) + ": it is a FIFO, not a file; it is not replaced\n"},
        {with(sheet, {"--output", str(existing)}),
         1, "larkspan-cli: " + str(existing) + " already exists; nothing was written. Use --force to replace it.\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.back());
        const RunResult run = runCli(row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.err, row.err);
    }
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old labels");
    old.close();
    struct stat status {};
    ASSERT_EQ(::lstat(str(fifo).c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    const RunResult forced = runCli(with(sheet, {"--output", str(existing), "--force"}));
    EXPECT_EQ(forced.status, 0) << forced.err;
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_TRUE(old.readAll().startsWith("%PDF-"));
}

// A hundred refusals are listed, the rest counted in one line; a line past
// the size limits is one more refusal and the lines after it are drawn.
TEST(OutputSafety, RefusalsAreListedAHundredTimesAndNeverStopTheBatch)
{
    QTemporaryDir dir;
    const QString lines = dir.filePath(QStringLiteral("lines.txt"));
    QByteArray text = "123\n" + QByteArray(3000, '7') + "\n456\n" + QByteArray(247, '\n');
    writeText(lines, text);
    const RunResult run = runCli({"--batch", str(lines), "--symbology", "code128-auto", "--output-dir",
                                  str(dir.filePath(QStringLiteral("out"))), "--digits", "3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lineCount(run.err), 102) << run.err;
    EXPECT_NE(run.err.find("line 2: the picture would be 66220 x 9963 pixels; the limit is 32767 pixels a side and "
                           "50 megapixels\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("line 102: the text is empty"), std::string::npos);
    EXPECT_EQ(run.err.find("line 103:"), std::string::npos);
    EXPECT_NE(run.err.find("larkspan-cli: 148 more refused lines not listed (lines 103 to 250)\n"
                           "larkspan-cli: 2 written, 248 rejected"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files).size(), 2);
}

// A label PDF that cannot be written whole stops as soon as the disk says
// so, counts nothing as written and leaves nothing; the program itself says
// nothing but its own lines, and leaves no runtime folder in TMPDIR.
TEST(OutputSafety, AFullDiskStopsALabelPdfAndNothingIsCountedOrLeft)
{
    QTemporaryDir dir;
    const QString lines = dir.filePath(QStringLiteral("lines.txt"));
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "LABEL-" + QByteArray::number(i) + "\n";
    writeText(lines, text);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString spool = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(spool));
    environment.insert(QStringLiteral("TMPDIR"), spool);
    program.setProcessEnvironment(environment);
    // A file size limit stands in for a full disk: writes past it fail (EFBIG)
    // once the signal it would raise is ignored.
    program.setChildProcessModifier([] {
        const rlimit limit{200 * 1024, 200 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    program.start(QStringLiteral(LARKSPAN_CLI_PATH),
                  {QStringLiteral("--batch"), lines, QStringLiteral("--symbology"), QStringLiteral("code128"),
                   QStringLiteral("--output"), pdf, QStringLiteral("--sheet"), QStringLiteral("a4:3x8")});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("larkspan-cli: cannot write ") + pdf +
                               QStringLiteral(": File too large; the batch stopped\nlarkspan-cli: 0 written, 0 rejected")))
        << str(err);
    EXPECT_EQ(err.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lines.txt")});
    EXPECT_TRUE(QDir(spool).isEmpty());
}

} // namespace
} // namespace larkspan::test
