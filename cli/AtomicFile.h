#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <system_error>

namespace larkspan::cli {

enum class Existing { Replace, Keep };

// Writes bytes as the file path (UTF-8): into a new temporary file beside it,
// then renamed into place, so the file appears only when complete and a
// failure leaves no debris. With Existing::Keep an existing file is left
// alone and the result is std::errc::file_exists; the check and the rename
// are one step, so a file made meanwhile by someone else is not replaced
// either. New files get 0666 less the umask. Returns the failure's errno
// value, or no error.
std::error_code writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, Existing existing);

} // namespace larkspan::cli
