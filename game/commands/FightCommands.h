#pragma once

namespace kestrel {

class Driver;
class ScriptRunner;

// `tapfight N`: taps the boss fight N times where a player would, on the joystick area, each
// tap once the player's robot is back in its fighting stance so that every strike can land.
// Stops early, and succeeds, once a robot is down. Fails with a message when the fight does
// not start, the area cannot be touched or a tap does not make the robot strike.
void RegisterFightCommands(ScriptRunner& runner, Driver& driver);

}  // namespace kestrel
