#pragma once

namespace larkspan {

// The version this build was made as, "MAJOR.MINOR.PATCH" from the project's
// CMake declaration. Never null; lives for the whole program.
const char* programVersion() noexcept;

} // namespace larkspan
