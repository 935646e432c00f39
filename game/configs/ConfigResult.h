#pragma once

#include <optional>
#include <string>
#include <utility>

namespace kestrel {

// What a loader hands back: the records, or the message that names the file, the entry and
// the field ("assets/config/missions.json: entry 3: field target: expected a whole number").
template <class T>
class ConfigResult {
public:
    static ConfigResult Success(T value) {
        ConfigResult r;
        r.value_ = std::move(value);
        return r;
    }
    static ConfigResult Failure(std::string error) {
        ConfigResult r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace kestrel
