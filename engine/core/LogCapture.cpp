/*
 * Installs itself as a log sink on construction and removes itself on destruction, keeping a copy
 * of each entry it receives. A sink installed later takes the entries until it is popped.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() { Log::PushSink(this); }
LogCapture::~LogCapture() { Log::PopSink(this); }

void LogCapture::Write(const LogEntry& entry) { entries_.push_back(entry); }

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

} // namespace engine
