#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace larkspan {

QString installedDataFromExecutable()
{
    // From the install folders, so a prefix chosen at install time, or a
    // moved install, is found from wherever the executable lies.
    return QStringLiteral(LARKSPAN_DATA_FROM_BINDIR);
}

QString programFolderFor(const QString& executableFolder, const QString& dataFromExecutable)
{
    const QString beside = QDir::cleanPath(executableFolder);
    if (beside.isEmpty() || dataFromExecutable.isEmpty())
        return beside;
    const QString installed = QDir::cleanPath(beside + QLatin1Char('/') + dataFromExecutable);
    return QFileInfo(installed).isDir() ? installed : beside;
}

} // namespace larkspan
