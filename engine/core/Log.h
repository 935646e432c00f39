/*
 * Turns a format string and its arguments into finished text and passes it on with a level. Info,
 * Warning and Error differ only in that level and all go through Write, so a sink receives plain
 * strings.
 */
#pragma once

#include <functional>
#include <string>

#include <fmt/format.h>

namespace kestrel {

enum class LogLevel { Info, Warning, Error };

// One-line messages to standard error, or to a sink a test installs.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void SetSink(Sink sink);
    static void Write(LogLevel level, const std::string& message);

    // No level is filtered out, so the arguments are formatted on every call.
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
};

}  // namespace kestrel
