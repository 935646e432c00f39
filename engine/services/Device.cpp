/*
 * Answers from an override when one is set and otherwise asks the subclass through its Read
 * methods. Screen size has no override here and comes straight from Screen.
 */
#include "engine/services/Device.h"

#include "engine/core/Screen.h"
#include "engine/services/Services.h"

namespace kestrel {

int Device::screenWidth() const { return Screen::width(); }
int Device::screenHeight() const { return Screen::height(); }
// Presence decides, not content: an override set to an empty string still hides the value the
// subclass reads.
std::string Device::regionCode() const { return region_ ? *region_ : ReadRegionCode(); }
std::string Device::cultureName() const { return culture_ ? *culture_ : ReadCultureName(); }
std::string Device::languageTag() const { return language_ ? *language_ : ReadLanguageTag(); }
std::string Device::appVersion() const { return appVersion_ ? *appVersion_ : ReadAppVersion(); }
bool Device::isNetworkReachable() const { return reachable_ ? *reachable_ : ReadNetworkReachable(); }

void Device::ClearOverrides() {
    region_.reset();
    culture_.reset();
    language_.reset();
    appVersion_.reset();
    reachable_.reset();
}

Device& Device::Current() { return Services::device(); }

}  // namespace kestrel
