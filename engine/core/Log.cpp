/*
 * Routes each entry to a single destination: the sink at the back of a shared list, or stderr when
 * the list is empty. The level shortcuts all end in Write, which builds the entry and picks the
 * destination. The list holds bare pointers, so a sink must stay alive until it is popped.
 */
#include "engine/core/Log.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}
} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry entry{level, std::string(message), {}, 0};
    if (context) {
        // Name and id are copied, so a stored entry stays readable after the object is gone.
        entry.contextName = context->GetName();
        entry.contextId = context->GetInstanceId();
    }
    auto& sinks = Sinks();
    if (!sinks.empty()) {
        sinks.back()->Write(entry);
        return;
    }
    if (entry.contextName.empty())
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.message.c_str(), entry.contextName.c_str());
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::PushSink(LogSink* sink) { Sinks().push_back(sink); }

void Log::PopSink(LogSink* sink) {
    auto& sinks = Sinks();
    // Searching from the back removes the latest installation: with A, B, A, popping A leaves A,
    // B. A reverse iterator's base() points one past its element, hence the std::next.
    auto it = std::find(sinks.rbegin(), sinks.rend(), sink);
    if (it != sinks.rend())
        sinks.erase(std::next(it).base());
}

} // namespace engine
