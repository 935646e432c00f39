#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace kestrel {

// A secret issued by an outside service (an SDK key, a developer key). It formats as
// "<redacted>" through {fmt} and streams, so putting one in a log line by mistake shows
// nothing; the value itself only comes out through Reveal(), for the call that needs it.
class ServiceKey {
public:
    static constexpr std::string_view kRedacted = "<redacted>";

    ServiceKey() = default;
    explicit ServiceKey(std::string value) : value_(std::move(value)) {}

    bool empty() const { return value_.empty(); }
    const std::string& Reveal() const { return value_; }

    friend bool operator==(const ServiceKey&, const ServiceKey&) = default;

private:
    std::string value_;
};

std::ostream& operator<<(std::ostream& out, const ServiceKey& key);

}  // namespace kestrel

template <>
struct fmt::formatter<kestrel::ServiceKey> : fmt::formatter<std::string_view> {
    template <class FormatContext>
    auto format(const kestrel::ServiceKey&, FormatContext& ctx) const {
        return fmt::formatter<std::string_view>::format(kestrel::ServiceKey::kRedacted, ctx);
    }
};
