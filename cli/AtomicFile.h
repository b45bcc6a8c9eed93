#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <system_error>

namespace larkspan::cli {

enum class Existing { Replace, Keep };

// Writes bytes as the file path (UTF-8) so that the file appears only when
// complete and a failure leaves no debris: into an unnamed file in the same
// folder that is then given the name (where the system allows), or else a
// temporary file beside it that is renamed into place. With Existing::Keep an
// existing file is left alone and the result is std::errc::file_exists; the
// check and the naming are one step, so a file made meanwhile by someone else
// is not replaced either. New files get 0666 less the umask. Nothing is
// flushed to the disk: a batch writes thousands. Returns the failure's errno
// value, or no error.
std::error_code writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, Existing existing);

// A name for a temporary file in path's folder that no other thread of this
// process is given; it starts with a dot and ends in ".tmp".
std::string temporaryNameBeside(const std::string& path);

// Renames from to to; with Existing::Keep only if to does not exist
// (std::errc::file_exists otherwise), checked and renamed in one step.
std::error_code moveIntoPlace(const std::string& from, const std::string& to, Existing existing);

} // namespace larkspan::cli
