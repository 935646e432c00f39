/*
 * Hands each message to the installed sink, or to standard error with a level prefix if there is
 * none.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace kestrel {

namespace {
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
}  // namespace

// Passing an empty sink brings back standard error.
void Log::SetSink(Sink s) { sink() = std::move(s); }

void Log::Write(LogLevel level, const std::string& message) {
    if (sink()) {
        sink()(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

}  // namespace kestrel
