#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace larkspan::cli {

// Where a batch stands, as the progress bar shows it.
struct Progress
{
    std::uint64_t done = 0;              // lines finished, written or rejected
    std::optional<std::uint64_t> total;  // nullopt while the input is still being counted
    std::uint64_t rejected = 0;
    double elapsedSeconds = 0.0;
    bool streaming = false;              // drawn as it arrives: there is no total
};

// One line of progress, at most `columns` characters wide (at least 20 are
// assumed), with no line end:
//   "[#########.........]  4213/10000  42%  8432/s  0:01 left"
// While the total is unknown (being counted) the bar and the time left are
// left out:
//   "4213 read"
// and a streamed batch, which never has one, shows its count and rate:
//   "4213 done  8432/s"
// The rate is done / elapsed, shown once a tenth of a second has passed;
// time left is (total - done) / rate, rounded up to whole seconds. Rejected
// lines, if any, are counted after the rate ("2 rejected"). A pure function
// of its arguments.
std::string renderProgressBar(const Progress& progress, int columns);

// The line a batch ends with: "12 written, 3 rejected in 0.4 s (30/s)".
std::string renderSummary(std::uint64_t written, std::uint64_t rejected, double elapsedSeconds);

} // namespace larkspan::cli
