#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace kestrel {

// A replay is a file of JSON lines. The first line is the header:
//   {"kestrel_replay":1,"version":"0.1.0","seed":7,"frame_seconds":0.016666668,"options":{...}}
// Every later line is one happening, in the order it happened, with "f", the number of frames
// ticked before it:
//   {"f":0,"action":"line","line":"profile set CurrentLevel 3"}   a script input command
//   {"f":0,"action":"boot"}                                         an action of the app
//   {"f":0,"ticks":120,"dt":0.016666668}                            frames ticked, each dt long
//   {"f":121,"pointer":"down","id":0,"x":540.0,"y":300.0}            input routed in frame f
//   {"f":121,"text":"abc"}  {"f":121,"key":"enter"}
//   {"f":130,"joystick":[0.0,1.0]}                                  the arrow keys' direction
//   {"f":180,"check":"9c1f..."}                                     the state after frame f
//   {"f":900,"end":{...}}                                           the final state, in full
struct ReplayHeader {
    static constexpr int kFormat = 1;
    std::string version;
    std::uint32_t seed = 1;
    float frameSeconds = 1.0f / 60.0f;
    // What the app needs to start the same way (clock, ads, locale, screen); app-defined.
    nlohmann::json options = nlohmann::json::object();

    nlohmann::json ToJson() const;
    // False with a message naming what is wrong.
    static bool FromJson(const nlohmann::json& line, ReplayHeader& out, std::string& error);
    // Reads only the first line of `path`.
    static bool Read(const std::string& path, ReplayHeader& out, std::string& error);
};

// FNV-1a, 64 bits, as 16 hex digits: the checksums of a replay.
std::string ReplayDigest(std::string_view bytes);

}  // namespace kestrel
