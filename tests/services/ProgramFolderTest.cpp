#include "services/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace larkspan::test {
namespace {

// Layouts a program runs from, made inside one temporary folder; the answer
// is read relative to it. The installed data folder is "../share/larkspan",
// as GNUInstallDirs lays out bin and share.
TEST(ProgramFolder, InstalledDataFolderElseBesideTheExecutable)
{
    struct Row
    {
        const char* note;
        QStringList folders;    // made before the lookup
        const char* file;       // made before the lookup, or null
        const char* executable; // the executable's folder
        const char* expected;
    };
    const Row rows[] = {
        {"an install: bin beside share/larkspan", {"usr/bin", "usr/share/larkspan"}, nullptr, "usr/bin",
         "usr/share/larkspan"},
        {"an install under another prefix", {"opt/ls/bin", "opt/ls/share/larkspan"}, nullptr, "opt/ls/bin",
         "opt/ls/share/larkspan"},
        {"a build folder: nothing installed beside it", {"build/app"}, nullptr, "build/app", "build/app"},
        {"an install whose data folder was removed", {"usr/bin", "usr/share"}, nullptr, "usr/bin", "usr/bin"},
        {"share/larkspan is a file, not a folder", {"usr/bin", "usr/share"}, "usr/share/larkspan", "usr/bin",
         "usr/bin"},
        {"a dot and a trailing separator are cleaned", {"usr/bin", "usr/share/larkspan"}, nullptr,
         "usr/./bin/", "usr/share/larkspan"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const QString& folder : row.folders)
            ASSERT_TRUE(QDir(root.path()).mkpath(folder));
        if (row.file) {
            QFile file(root.filePath(QString::fromUtf8(row.file)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QString executableFolder = root.path() + QLatin1Char('/') + QString::fromUtf8(row.executable);
        EXPECT_EQ(programFolderFor(executableFolder, QStringLiteral("../share/larkspan")),
                  root.filePath(QString::fromUtf8(row.expected)));
    }
    EXPECT_EQ(programFolderFor(QString(), QStringLiteral("../share/larkspan")), QString());
}

} // namespace
} // namespace larkspan::test
