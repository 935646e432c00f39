#pragma once

namespace kestrel {

// The ad formats named in the video analytics events.
class AdType {
public:
    static constexpr const char* Rewarded = "rewarded";
};

}  // namespace kestrel
