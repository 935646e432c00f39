#pragma once

namespace kestrel {

class Driver;
class ScriptRunner;

// Script commands that read what the game did rather than what it shows:
//   expect time.scale OP V, expect time.unscaled OP V (also time.time, time.frame,
//   time.fixedDeltaTime), dump time
//   dump bus, expect bus NAME [count N]          the bus's raises (window of the last 1,000)
//   expect sound ID [count N], dump audio        sounds asked to play; sources playing now
//   expect haptic KIND [count N]                 vibrations played
void RegisterFeedbackCommands(ScriptRunner& runner, Driver& driver);

}  // namespace kestrel
