#pragma once
// The engine log: info, warning and error entries, each with an optional context object.
//
//   engine::Log::Warning("Nobody's listening to " + name + "...", this);
//
// Entries go to stderr unless a sink is installed; tests install a LogCapture to read them.
// The log is used from the main loop only.
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string contextName; // name of the context object, empty without one
    int contextId = 0;       // instance id of the context object, 0 without one
};

// Receives log entries; the most recently installed sink takes them all.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    static void PushSink(LogSink* sink); // the sink takes every entry until it is popped
    static void PopSink(LogSink* sink);  // removes the sink wherever it stands
    static const char* LevelName(LogLevel level);
};

} // namespace engine
