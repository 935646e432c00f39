#pragma once

namespace kestrel {

// "result" of video_ads_available.
class AdsAvailableResult {
public:
    static constexpr const char* Success = "success";
    static constexpr const char* NotAvailable = "not_available";
};

}  // namespace kestrel
