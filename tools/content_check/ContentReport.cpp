#include "tools/content_check/ContentReport.h"

namespace tools {

std::string ContentViolation::Line() const {
    std::string line = file + ": ";
    if (!subject.empty())
        line += subject + ": ";
    return line + problem;
}

void ContentReport::Add(std::string file, std::string subject, std::string problem) {
    // Two checks may find the same fault (a file that does not match the manifest is also refused by
    // the loader that reads it): it is one line.
    for (const ContentViolation& v : violations_)
        if (v.file == file && v.subject == subject && v.problem == problem)
            return;
    violations_.push_back(ContentViolation{std::move(file), std::move(subject), std::move(problem)});
}

std::string ContentReport::Summary() const {
    auto counted = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = counted(groups_, "group", "groups") + ", " +
                       counted(instruments_, "instrument", "instruments") + ": ";
    const int n = static_cast<int>(violations_.size());
    return text + (n == 0 ? std::string("no violations") : counted(n, "violation", "violations"));
}

} // namespace tools
