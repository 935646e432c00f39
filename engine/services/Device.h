#pragma once

#include <optional>
#include <string>

#include "engine/platform/Format.h"

namespace kestrel {

// What the game asks of the device it runs on. Implementations read the operating system
// or the browser; every value can be overridden by tests and scripts, whatever the source.
class Device {
public:
    virtual ~Device() = default;

    // The drawable surface, as Screen reports it (set it through Screen::SetSize).
    int screenWidth() const;
    int screenHeight() const;
    // ISO 3166 two-letter code in upper case ("DE"); empty when unknown.
    std::string regionCode() const;
    // The culture numbers are formatted with ("de-DE"); empty for the invariant culture.
    std::string cultureName() const;
    Culture culture() const { return Culture::ForName(cultureName()); }
    // The preferred language tag ("de-DE", "pt-BR", "fr"); empty when unknown.
    std::string languageTag() const;
    std::string appVersion() const;
    bool isNetworkReachable() const;

    void SetRegionCode(std::string code) { region_ = std::move(code); }
    void SetCultureName(std::string name) { culture_ = std::move(name); }
    void SetLanguageTag(std::string tag) { language_ = std::move(tag); }
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
    void SetNetworkReachable(bool reachable) { reachable_ = reachable; }
    void ClearOverrides();

    // The device of the services registry.
    static Device& Current();

protected:
    virtual std::string ReadRegionCode() const = 0;
    virtual std::string ReadCultureName() const = 0;
    virtual std::string ReadLanguageTag() const = 0;
    virtual std::string ReadAppVersion() const = 0;
    virtual bool ReadNetworkReachable() const = 0;

private:
    std::optional<std::string> region_, culture_, language_, appVersion_;
    std::optional<bool> reachable_;
};

}  // namespace kestrel
