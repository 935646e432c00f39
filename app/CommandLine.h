#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrel {

// The options of the kestrel binary.
struct CommandLine {
    bool headless = false;
    bool dev = false;  // --dev: offer the developer panel in a release build too
    std::optional<int> frames;
    std::string dataDir;
    std::uint32_t seed = 1;
    bool seedGiven = false;
    std::string clock;  // ISO-8601, empty for the system clock
    std::string script;
    std::optional<int> autoplay;
    std::optional<int> monkey;  // --monkey N: N frames of random fingers, joystick and pauses
    std::string skill;          // novice | casual | expert (the autopilot's), empty for expert
    bool pvp = false;           // the autopilot plays PvP rounds
    std::string ads;            // watch | cancel | click | fail | none
    std::string screenshot;
    std::string record;  // replay file to write
    std::string replay;  // replay file to play back
    std::string locale;  // language tag for the device ("de-DE")
    // Not an option: a replay's header says whether a person or a script answered the services.
    std::optional<bool> interactiveServices;
    // --window-size WxH: the window's size, and the screen a headless run lays out for.
    std::optional<int> windowWidth, windowHeight;
    bool help = false;

    // False with a one-line message on a bad command line.
    static bool Parse(int argc, char** argv, CommandLine& out, std::string& error);
    static const char* Usage();
};

}  // namespace kestrel
