#pragma once

#include <string>

#include "engine/services/Device.h"
#include "engine/services/Environment.h"

namespace kestrel {

// The desktop: language, culture and region from the POSIX locale variables (LC_ALL first,
// then LC_MESSAGES for the language and LC_NUMERIC for the culture, then LANG), read once;
// the app version the app passes in; the network taken as reachable.
class LocalDevice final : public Device {
public:
    static constexpr const char* kDefaultAppVersion = "0.0.0";

    explicit LocalDevice(std::string appVersion = kDefaultAppVersion,
                         const Environment::Reader& environment = Environment::System());

protected:
    std::string ReadRegionCode() const override { return region_; }
    std::string ReadCultureName() const override { return culture_; }
    std::string ReadLanguageTag() const override { return language_; }
    std::string ReadAppVersion() const override { return appVersion_; }
    bool ReadNetworkReachable() const override { return true; }

private:
    std::string region_, culture_, language_, appVersion_;
};

}  // namespace kestrel
