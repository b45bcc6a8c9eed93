#pragma once

#include "output/ImageOutput.h"

#include <cstdint>
#include <string>
#include <system_error>

namespace larkspan::cli {

// Digits of value in decimal: 1 for 0 to 9.
unsigned digitsOf(std::uint64_t value);

// The file name of line `line`: its number zero-padded to `width` digits
// ("007.png"); a number with more digits than that keeps them all.
std::string batchFileName(std::uint64_t line, unsigned width, OutputFormat format);

std::string joinPath(const std::string& folder, const std::string& name);

// Makes folder if missing and proves that a file can be made in it, leaving
// nothing behind: permissions, read-only mounts and full disks all show here,
// before any barcode is drawn.
std::error_code prepareFolder(const std::string& folder);

// Names of a batch of `total` lines, numbered to `width` digits, that exist
// in folder already: how many, and the first by line number.
struct Conflicts
{
    std::uint64_t count = 0;
    std::string first;
};
Conflicts findConflicts(const std::string& folder, std::uint64_t total, unsigned width, OutputFormat format);

} // namespace larkspan::cli
