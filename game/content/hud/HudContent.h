#pragma once

namespace kestrel {

class Joystick;
class TopUIBehaviour;

// The in-level HUD canvas ("TopUI"): the resource bars with their shop buttons, the settings
// button, the fog, the key bar, the robot's assembly bar, the fight's health bars with the
// robots' portraits, the tap-to-fight hint, and the full-screen joystick under them.
class HudContent {
public:
    // The portraits shown until the robots set their own.
    static constexpr const char* kCharRobotAvatarSprite = "hud_char_robot_avatar";
    static constexpr const char* kBossRobotAvatarSprite = "hud_boss_robot_avatar";
    // The bars' currency icons, also flown by the shops.
    static constexpr const char* kCoinSprite = "hud_coin";
    static constexpr const char* kGemSprite = "hud_gem";
    static constexpr const char* kTicketSprite = "hud_ticket";

    static TopUIBehaviour* Build(int sortOrder, Joystick*& joystick);
};

}  // namespace kestrel
