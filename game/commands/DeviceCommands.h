#pragma once

#include <string>

namespace kestrel {

class Driver;
class ScriptRunner;

// The device and the services around the game:
//   device language TAG | device region CODE | device culture TAG   (before `start` to be read
//                                 at boot, as a phone's settings are)
//   screen WxH                    the drawable size in pixels, as a window of that size gives
//   consent accept|decline|reset  answer the consent dialog, or forget the answer and ask again
//   expect consent.KEY OP VALUE   header, description, accept, asked, answered, consented
//   expect device.KEY OP VALUE    language, region, culture, width, height
//   expect storepage opened [URL] the store-page service's last request
void RegisterDeviceCommands(ScriptRunner& runner, Driver& driver);

// Applies a locale tag to the device: the language and culture take the tag, the region its
// region part ("de-DE" -> DE). False with a message for a malformed tag.
bool ApplyLocale(const std::string& tag, std::string& error);
// "1080x1920" -> 1080, 1920. False for anything else or a side outside 1..16384.
bool ParseScreenSize(const std::string& text, int& width, int& height);

}  // namespace kestrel
