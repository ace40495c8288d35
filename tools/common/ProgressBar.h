#pragma once
// A progress bar for the content tools' long steps, redrawn in place on a terminal:
//
//   tools::ProgressBar bar("models", 56);
//   for (...) { bar.Step("Violin"); ... }
//   bar.Finish("56 models, 3 made, 53 up to date");
//
//   models [##########----------]  28/56  Violin
//
// When the output is not a terminal (a log file, CI), only the closing line is printed, so logs
// stay short. The content build runs these tools in the terminal's own pool (USES_TERMINAL).
#include <cstdio>
#include <string>

namespace tools {

class ProgressBar {
public:
    ProgressBar(std::string title, int total, std::FILE* out = stdout);
    void Step(const std::string& item); // one more item done (or started), named
    void Finish(const std::string& summary);
    static std::string Render(const std::string& title, int done, int total, const std::string& item, int width);

private:
    std::string title_;
    int total_;
    int done_ = 0;
    std::FILE* out_;
    bool terminal_;
};

} // namespace tools
