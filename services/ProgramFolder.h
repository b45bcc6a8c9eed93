#pragma once

#include <QString>

namespace larkspan {

// Where the installed program keeps its optional files, relative to the
// folder of its executable: "../share/larkspan" for the usual bin and share
// layout (set by the build from the install folders).
QString installedDataFromExecutable();

// The folder the optional files (HAND-M.CUR, x/o.cjs, Splash/) are read
// from, for an executable in executableFolder (an absolute path): the
// installed data folder, executableFolder + "/" + dataFromExecutable, when
// that is a folder, else executableFolder itself (a build folder, or an
// install without the data folder). Cleaned, no trailing separator. Only
// looks whether the folder exists; an empty executableFolder gives "".
QString programFolderFor(const QString& executableFolder,
                         const QString& dataFromExecutable = installedDataFromExecutable());

} // namespace larkspan
