#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Environment.h"
#include "engine/services/ServiceKey.h"

namespace kestrel {

// The keys and ids of the outside services, from assets/config/services.json:
//
//   {"ads": {"sdkKey": "...", "rewardedAdUnitId": "...",
//            "simulated": {"fillRate": 0.9, "loadLatencySeconds": 1.5}},
//    "attribution": {"devKey": "...", "appId": "..."},
//    "eventAnalytics": {"key": "..."},
//    "social": {"appId": "..."}}
//
// Every field may be left out, and each key or id can be replaced by an environment
// variable (see EnvironmentVariables()). A file that is not valid JSON or holds a field of the wrong
// type is reported as "FILE: field F: problem" and none of its values is used, so the
// services start with empty keys. Key values never appear in a message.
struct ServiceConfig {
    static constexpr const char* kDefaultPath = "assets/config/services.json";

    ServiceKey adsSdkKey;
    std::string rewardedAdUnitId;
    ServiceKey attributionDevKey;
    std::string attributionAppId;
    ServiceKey eventAnalyticsKey;
    std::string socialAppId;

    // The simulated ad network's fill rate (0 to 1) and load latency in seconds.
    double simulatedFillRate = 0.9;
    double simulatedLoadLatency = 1.5;

    struct EnvironmentVariable {
        std::string name;
        std::string field;  // "ads.sdkKey"
    };
    // KESTREL_ADS_SDK_KEY, KESTREL_ADS_REWARDED_AD_UNIT_ID, KESTREL_ATTRIBUTION_DEV_KEY,
    // KESTREL_ATTRIBUTION_APP_ID, KESTREL_EVENT_ANALYTICS_KEY, KESTREL_SOCIAL_APP_ID.
    static const std::vector<EnvironmentVariable>& EnvironmentVariables();

    // Reads `text` as the contents of `fileName`. Problems that make the file unusable go
    // to `errors` (the result is then the defaults); unknown fields go to `warnings`.
    static ServiceConfig Parse(std::string_view text, std::string_view fileName, std::vector<std::string>& errors,
                               std::vector<std::string>* warnings = nullptr);

    // Reads `file`, logging every problem; a missing file is one warning. `errors`, when
    // given, receives the error lines too.
    static ServiceConfig Load(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);

    // Replaces each key or id whose environment variable is set (and not empty).
    void ApplyEnvironment(const Environment::Reader& environment = Environment::System());

    // Load(kDefaultPath) then ApplyEnvironment(): what the app starts with.
    static ServiceConfig LoadDefault(const Environment::Reader& environment = Environment::System());
};

}  // namespace kestrel
