#pragma once

namespace kestrel {

// "result" of video_ads_started.
class AdsStartedResult {
public:
    static constexpr const char* Start = "start";
};

}  // namespace kestrel
