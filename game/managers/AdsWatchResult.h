#pragma once

namespace kestrel {

// "result" of video_ads_watch: how the video ended.
class AdsWatchResult {
public:
    static constexpr const char* Watched = "watched";
    static constexpr const char* Clicked = "clicked";
    static constexpr const char* Canceled = "canceled";
    // The video could not be displayed.
    static constexpr const char* Failed = "failed";
};

}  // namespace kestrel
