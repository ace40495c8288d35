/*
 * Counts steps and, on a terminal, redraws a single line by returning to its start; Finish blanks
 * that line before printing the summary.
 */
#include "tools/common/ProgressBar.h"

#include <algorithm>
#include <unistd.h>

namespace tools {

ProgressBar::ProgressBar(std::string title, int total, std::FILE* out)
    : title_(std::move(title)), total_(std::max(total, 0)), out_(out), terminal_(isatty(fileno(out)) != 0) {}

std::string ProgressBar::Render(const std::string& title, int done, int total, const std::string& item, int width) {
    // Multiplying first keeps the fraction: 28 of 56 at width 30 gives 840 / 56 = 15. The clamp
    // keeps width - filled from going negative when done exceeds total, and a total of zero shows
    // a full bar.
    const int filled = total > 0 ? std::clamp(done * width / total, 0, width) : width;
    std::string line = title + " [" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(width - filled), '-') + "] ";
    char counts[32];
    std::snprintf(counts, sizeof counts, "%3d/%d  ", done, total);
    line += counts;
    line += item.substr(0, 24);
    return line;
}

void ProgressBar::Step(const std::string& item) {
    ++done_;
    if (!terminal_)
        return;
    const std::string line = Render(title_, done_, total_, item, 30);
    // Padding to 78 columns overwrites the tail of a longer previous line.
    std::fprintf(out_, "\r%-78s", line.c_str());
    std::fflush(out_);
}

void ProgressBar::Finish(const std::string& summary) {
    if (terminal_)
        std::fprintf(out_, "\r%-78s\r", "");
    std::fprintf(out_, "%s: %s\n", title_.c_str(), summary.c_str());
    std::fflush(out_);
}

} // namespace tools
