#include "ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace larkspan::cli {

namespace {

constexpr double kMinElapsedForRate = 0.1;

std::string formatDuration(std::uint64_t seconds)
{
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                      static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                      static_cast<unsigned long long>(seconds % 60));
    return text;
}

std::optional<double> rateOf(const Progress& p)
{
    if (p.elapsedSeconds < kMinElapsedForRate)
        return std::nullopt;
    return static_cast<double>(p.done) / p.elapsedSeconds;
}

std::string rateText(double rate) { return std::to_string(static_cast<std::uint64_t>(std::llround(rate))) + "/s"; }

} // namespace

std::string renderProgressBar(const Progress& progress, int columns)
{
    columns = std::max(columns, 20);
    const auto rate = rateOf(progress);
    std::string tail;
    if (progress.total) {
        const std::uint64_t total = *progress.total;
        const std::uint64_t done = std::min(progress.done, total);
        const auto percent = total == 0 ? 100 : static_cast<unsigned>(done * 100 / total);
        tail = "  " + std::to_string(done) + "/" + std::to_string(total) + "  " + std::to_string(percent) + "%";
        if (rate) {
            tail += "  " + rateText(*rate);
            if (*rate > 0.0) {
                const auto left = static_cast<std::uint64_t>(std::ceil(static_cast<double>(total - done) / *rate));
                tail += "  " + formatDuration(left) + " left";
            }
        }
        if (progress.rejected > 0)
            tail += "  " + std::to_string(progress.rejected) + " rejected";
        // The bar takes what the numbers leave, between 10 and 40 cells.
        const int room = columns - static_cast<int>(tail.size()) - 2;
        if (room >= 10) {
            const int cells = std::min(room, 40);
            const auto filled =
                total == 0 ? cells : static_cast<int>(done * static_cast<std::uint64_t>(cells) / total);
            std::string bar(static_cast<std::size_t>(cells) + 2, '.');
            bar.front() = '[';
            bar.back() = ']';
            std::fill_n(bar.begin() + 1, filled, '#');
            tail = bar + tail;
        } else {
            tail = tail.substr(2); // no bar: no gap before the numbers
        }
    } else {
        tail = std::to_string(progress.done) + (progress.streaming ? " done" : " read");
        if (progress.streaming && rate)
            tail += "  " + rateText(*rate);
        if (progress.rejected > 0)
            tail += "  " + std::to_string(progress.rejected) + " rejected";
    }
    if (static_cast<int>(tail.size()) > columns)
        tail.resize(static_cast<std::size_t>(columns));
    return tail;
}

std::string renderSummary(std::uint64_t written, std::uint64_t rejected, double elapsedSeconds)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", elapsedSeconds);
    std::string text = std::to_string(written) + " written, " + std::to_string(rejected) + " rejected in " + seconds + " s";
    if (elapsedSeconds >= kMinElapsedForRate)
        text += " (" + rateText(static_cast<double>(written + rejected) / elapsedSeconds) + ")";
    return text;
}

} // namespace larkspan::cli
