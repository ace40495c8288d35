#pragma once
// Captures every log entry written while it lives (for tests and tools).
//
//   engine::LogCapture log;
//   ...;
//   EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
#include "engine/core/Log.h"

#include <string_view>
#include <vector>

namespace engine {

class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;
    const std::vector<LogEntry>& Entries() const { return entries_; }
    int Count(LogLevel level) const;                                 // entries of that level
    bool Contains(LogLevel level, std::string_view fragment) const;  // an entry of that level holds the text
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

} // namespace engine
