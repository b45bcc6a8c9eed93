#pragma once

#include <QString>

namespace larkspan {

// True when the path names something the file system can report a
// modification time for (a file or a folder); false for an empty or malformed
// path or any other failure. Never throws.
bool FileExists(const QString& path) noexcept;

// True in a development (debug) build, false in a release build.
bool IsDevelopmentRun() noexcept;

} // namespace larkspan
