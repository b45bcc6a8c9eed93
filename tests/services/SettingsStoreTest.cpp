// The settings file when it is damaged, cannot be written, or lives where
// XDG_CONFIG_HOME says.
#include "services/Platform.h"
#include "services/Splash.h"
#include "support/Cases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspan::test {
namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry below folder, relative to it.
QStringList treeOf(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

// Files the INI reader cannot make a "Barcode" or "With Caption" of.
const Cases<QByteArray> kCorrupt = {
    {"BinaryGarbage", QByteArray("\x01\x02\xff\xfe garbage \x80\x81\x00\x7f", 16)},
    {"UnterminatedSection", QByteArray("[Larkspan\nBarcode\nWith Caption\n")},
    {"LinesWithoutValues", QByteArray("[Larkspan]\nthis line has no equals sign\nBarcode\n")},
    {"Empty", QByteArray()},
};

class CorruptSettingsFile : public ::testing::TestWithParam<Case<QByteArray>>
{
};

TEST_P(CorruptSettingsFile, GivesTheDefaultsAndIsReplacedOnTheNextWrite)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Corvella/Larkspan.ini"));
    const auto& [contents] = GetParam().fields;
    writeBytes(path, contents);

    IniSettingsStore store(path);
    EXPECT_EQ(store.read(QStringLiteral("Barcode"), QString()), QString());
    // Start-up's reading of the caption choice: the default 1 checks the box.
    EXPECT_EQ(leadingNumber(store.read(QStringLiteral("With Caption"), QStringLiteral("1"))), 1.0);
    EXPECT_EQ(leadingNumber(store.read(QStringLiteral("ShowAgain"), QStringLiteral("0"))), 0.0);

    store.write(QStringLiteral("Barcode"), QStringLiteral("Coca Cola 12pk $6.99"));
    // Rewritten whole: nothing of the damaged file is left in it.
    EXPECT_EQ(contentsOf(path), QByteArray("[Larkspan]\nBarcode=Coca Cola 12pk $6.99\n"));
}

INSTANTIATE_TEST_SUITE_P(Rows, CorruptSettingsFile, ::testing::ValuesIn(kCorrupt), byRowName);

struct UnwritableRow
{
    const char* name;
    // Makes the settings file's place unwritable inside folder; returns the
    // settings file's path. Tests run as root, so permissions alone would
    // not stop a write: a regular file stands where a folder must be, or a
    // folder where the file must be.
    QString (*prepare)(const QString& folder);
};

void PrintTo(const UnwritableRow& row, std::ostream* out)
{
    *out << row.name;
}

const UnwritableRow kUnwritable[] = {
    {"ConfigFolderIsAFile",
     [](const QString& folder) {
         writeBytes(folder + QStringLiteral("/config"), "not a folder");
         return folder + QStringLiteral("/config/Corvella/Larkspan.ini");
     }},
    {"ApplicationFolderIsAFile",
     [](const QString& folder) {
         writeBytes(folder + QStringLiteral("/config/Corvella"), "not a folder");
         return folder + QStringLiteral("/config/Corvella/Larkspan.ini");
     }},
    {"SettingsFileIsAFolder",
     [](const QString& folder) {
         QDir().mkpath(folder + QStringLiteral("/config/Corvella/Larkspan.ini"));
         return folder + QStringLiteral("/config/Corvella/Larkspan.ini");
     }},
};

class UnwritableSettings : public ::testing::TestWithParam<UnwritableRow>
{
};

TEST_P(UnwritableSettings, DropTheWritesAndKeepWorking)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = GetParam().prepare(folder.path());
    const QStringList before = treeOf(folder.path());

    IniSettingsStore store(path);
    EXPECT_EQ(store.read(QStringLiteral("Barcode"), QStringLiteral("default")), QStringLiteral("default"));
    store.write(QStringLiteral("Barcode"), QStringLiteral("HELLO"));
    store.write(QStringLiteral("With Caption"), QStringLiteral("0"));
    // The run goes on with what it wrote ...
    EXPECT_EQ(store.read(QStringLiteral("Barcode"), QStringLiteral("default")), QStringLiteral("HELLO"));
    // ... but nothing reached the disk, and nothing else appeared there (no
    // half-written or temporary file). Another store in this process would
    // share Qt's cached copy of the file, so the disk is looked at directly.
    EXPECT_EQ(treeOf(folder.path()), before);
    EXPECT_FALSE(QFileInfo(path).isFile());
}

INSTANTIATE_TEST_SUITE_P(Rows, UnwritableSettings, ::testing::ValuesIn(kUnwritable), byRowName);

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QByteArray& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.constData(), 1);
    }
    ~ScopedEnvironment()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Qt settles the per-user folder at the first per-user settings object of a
// process; ctest runs every test in a process of its own, so this one is the
// first.
TEST(UserSettingsFile, FollowsXdgConfigHome)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", folder.path().toUtf8());

    IniSettingsStore store;
    const QString expected = folder.filePath(QStringLiteral("Corvella/Larkspan.ini"));
    EXPECT_EQ(store.fileName(), expected);
    store.write(QStringLiteral("ShowAgain"), QStringLiteral("1"));
    EXPECT_EQ(contentsOf(expected), QByteArray("[Larkspan]\nShowAgain=1\n"));
}

// The user's file is looked at before it is opened: a FIFO there once
// stopped start-up for good. alarm() ends a run that would hang.
TEST(UserSettingsFile, AFifoAtTheNameDoesNotStopStartUp)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Corvella")));
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", folder.path().toUtf8());
    const QString path = folder.filePath(QStringLiteral("Corvella/Larkspan.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    ::alarm(10);
    IniSettingsStore store;
    EXPECT_EQ(store.read(QStringLiteral("Barcode"), QStringLiteral("none")), QStringLiteral("none"));
    ::alarm(0);
    EXPECT_EQ(store.fileName(), path);
}

} // namespace
} // namespace larkspan::test

namespace larkspan::test {
namespace {

// What stands at the settings file's name: only a regular file (or one a
// symlink leads to) of at most 1 MiB is read and written; a write of the
// stored value leaves the file as it is.
TEST(SettingsFilePlace, OnlyASettingsFileIsReadOrWritten)
{
    struct Row
    {
        const char* note;
        QString (*prepare)(const QString& folder); // returns the settings path
        QString read;                              // Barcode as read
        bool (*after)(const QString& path);        // what must hold after a write
    };
    static const QByteArray commented("; kept by hand\n[Larkspan]\nBarcode=ABC\n");
    const Row rows[] = {
        {"a write of the stored value keeps the comments",
         [](const QString& folder) {
             writeBytes(folder + QStringLiteral("/s.ini"), commented);
             return folder + QStringLiteral("/s.ini");
         },
         QStringLiteral("ABC"), [](const QString& path) { return contentsOf(path) == commented; }},
        {"a symlink is kept and its target written",
         [](const QString& folder) {
             writeBytes(folder + QStringLiteral("/target.ini"), "[Larkspan]\nBarcode=OLD\n");
             QFile::link(folder + QStringLiteral("/target.ini"), folder + QStringLiteral("/s.ini"));
             return folder + QStringLiteral("/s.ini");
         },
         QStringLiteral("OLD"),
         [](const QString& path) {
             return QFileInfo(path).isSymLink() && contentsOf(QFileInfo(path).symLinkTarget()).contains("Barcode=ABC");
         }},
        {"a FIFO is absent and never opened",
         [](const QString& folder) {
             ::mkfifo(QFile::encodeName(folder + QStringLiteral("/s.ini")).constData(), 0600);
             return folder + QStringLiteral("/s.ini");
         },
         QString(),
         [](const QString& path) {
             struct stat info {};
             return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
         }},
        {"a device behind a symlink is never written through",
         [](const QString& folder) {
             QFile::link(QStringLiteral("/dev/null"), folder + QStringLiteral("/s.ini"));
             return folder + QStringLiteral("/s.ini");
         },
         QString(),
         [](const QString&) {
             struct stat info {};
             return ::stat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode);
         }},
        {"a file over 1 MiB is absent and left alone",
         [](const QString& folder) {
             writeBytes(folder + QStringLiteral("/s.ini"),
                        "[Larkspan]\nBarcode=" + QByteArray(2 << 20, 'x') + "\n");
             return folder + QStringLiteral("/s.ini");
         },
         QString(), [](const QString& path) { return QFileInfo(path).size() > (2 << 20); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        QTemporaryDir folder;
        const QString path = row.prepare(folder.path());
        IniSettingsStore store(path);
        EXPECT_EQ(store.read(QStringLiteral("Barcode"), QString()), row.read);
        store.write(QStringLiteral("Barcode"), row.read.isEmpty() ? QStringLiteral("NEW") : QStringLiteral("ABC"));
        EXPECT_TRUE(row.after(path));
        if (row.read.isEmpty()) {
            EXPECT_EQ(store.read(QStringLiteral("Barcode"), QString()), QStringLiteral("NEW")) << "kept for the run";
        }
    }
}

} // namespace
} // namespace larkspan::test

namespace larkspan::test {
namespace {

// A hand edit may leave a comma or a semicolon unquoted, which QSettings
// reads as a list ("Coca Cola, 12pk" gave an empty box) or cuts as a
// comment ("A;B" gave "A"): such a value is taken whole, stays whole when a
// rewrite of the file for another key comes, and the file is left alone
// until then.
TEST(SettingsValues, AnUnquotedCommaOrSemicolonIsTakenWhole)
{
    const Cases<QByteArray, QString> rows = {
        {"a comma", "[Larkspan]\nBarcode=Coca Cola, 12pk\n", QStringLiteral("Coca Cola, 12pk")},
        {"a semicolon", "[Larkspan]\nBarcode=A;B\n", QStringLiteral("A;B")},
        {"both, blanks around, CR LF", "[Larkspan]\r\nBarcode =  x, y;z  \r\n", QStringLiteral("x, y;z")},
        {"quoted as written: unquoted", "[Larkspan]\nBarcode=\"Coca Cola, 12pk\"\n",
         QStringLiteral("Coca Cola, 12pk")},
        {"another section's key is not ours", "[Other]\nBarcode=A,B\n[Larkspan]\nBarcode=C\n",
         QStringLiteral("C")},
        {"the last line of a key counts", "[Larkspan]\nBarcode=A,B\nBarcode=C;D\n", QStringLiteral("C;D")},
    };
    forEachCase(rows, [](const QByteArray& file, const QString& barcode) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("s.ini"));
        writeBytes(path, file);
        IniSettingsStore store(path);
        EXPECT_EQ(store.read(QStringLiteral("Barcode"), QStringLiteral("none")).toStdString(),
                  barcode.toStdString());
        store.write(QStringLiteral("Barcode"), barcode);
        EXPECT_EQ(contentsOf(path).toStdString(), file.toStdString())
            << "the same value leaves the file alone";
        store.write(QStringLiteral("ShowAgain"), QStringLiteral("1"));
        EXPECT_EQ(IniSettingsStore(path).read(QStringLiteral("Barcode"), QString()).toStdString(),
                  barcode.toStdString())
            << "after a rewrite: " << contentsOf(path).toStdString();
    });
}

// What the window writes reads back the same from the file.
TEST(SettingsValues, WhatIsWrittenReadsBackTheSame)
{
    const QStringList texts = {
        QStringLiteral("Coca Cola, 12pk $6.99"), QStringLiteral("A;B"), QStringLiteral("say \"hi\", ok"),
        QStringLiteral("\"quoted\""), QStringLiteral("back\\slash\\"), QStringLiteral("C:\\temp\\x41"),
        QStringLiteral("  both ends  "), QStringLiteral(" leading"), QStringLiteral("trailing "),
        QStringLiteral("a=b"), QStringLiteral("@at"), QStringLiteral("#hash ;semi ,comma"),
        QString::fromUtf8("Gr\xC3\xBC\xC3\x9F\x65, \xE2\x82\xAC 5; \xE6\x97\xA5\xE6\x9C\xAC"),
        QString::fromUtf8("\xF0\x9F\x98\x80 \xC3\xA9"),
        QString(),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("s.ini"));
        IniSettingsStore(path).write(QStringLiteral("Barcode"), text);
        const QString read = IniSettingsStore(path).read(QStringLiteral("Barcode"), QStringLiteral("none"));
        EXPECT_EQ(read.toStdString(), text.toStdString()) << contentsOf(path).toStdString();
    }
}

} // namespace
} // namespace larkspan::test

namespace larkspan::test {

// The labels window's section beside the main window's, in one file, each
// store writing in turn: neither loses the other's keys.
TEST(SettingsSections, TwoWindowsShareTheFileWithoutLosingKeys)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Larkspan.ini"));
    writeBytes(path, "[Larkspan]\nBarcode=Coca Cola, 12pk\n");
    IniSettingsStore window(path);
    IniSettingsStore labels(path, QStringLiteral("Labels"));
    labels.write(QStringLiteral("Stock"), QStringLiteral("a4-3x8-70x37"));
    window.write(QStringLiteral("ShowAgain"), QStringLiteral("0"));
    labels.write(QStringLiteral("Template"), QStringLiteral("shelf"));
    EXPECT_EQ(labels.read(QStringLiteral("Barcode"), QStringLiteral("none")), QStringLiteral("none"));

    const IniSettingsStore windowAgain(path);
    const IniSettingsStore labelsAgain(path, QStringLiteral("Labels"));
    EXPECT_EQ(windowAgain.read(QStringLiteral("Barcode"), QString()), QStringLiteral("Coca Cola, 12pk"));
    EXPECT_EQ(windowAgain.read(QStringLiteral("ShowAgain"), QString()), QStringLiteral("0"));
    EXPECT_EQ(labelsAgain.read(QStringLiteral("Stock"), QString()), QStringLiteral("a4-3x8-70x37"));
    EXPECT_EQ(labelsAgain.read(QStringLiteral("Template"), QString()), QStringLiteral("shelf"));
}

} // namespace larkspan::test
