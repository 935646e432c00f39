/*
 * Turns the argument vector into a CommandLine in one pass, then checks the options against each
 * other. Each step either fills a field of the caller's struct or stops with false and a one-line
 * message that quotes the option or the refused value. Numbers go through one strict parser that
 * also enforces a range, so the narrowing casts after it lose nothing. The checks on combinations
 * wait until the loop is done, which makes the order of the options irrelevant to them.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Screen.h"

namespace kestrel {

namespace {
// Digits only: no sign, no spaces, no base prefix, so " 5", "+5" and "5x" are all refused.
bool ParseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    // Nineteen digits is the length of the largest long long, 9223372036854775807. Longer text is
    // refused here, leading zeros included; a 19-digit number above that maximum, such as
    // 9999999999999999999, gets through to strtoll and is caught by the ERANGE test below.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would make a good number look out of range.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: kestrel [--headless] [--frames N] [--script FILE] [--autoplay N] [--data-dir DIR]\n"
           "               [--seed N] [--clock ISO-8601] [--ads watch|cancel|click|fail|none]\n"
           "               [--screenshot FILE] [--window-size WxH] [--record FILE | --replay FILE]\n"
           "               [--locale TAG] [--skill novice|casual|expert] [--dev] [--pvp]\n"
           "               [--monkey N]\n";
}

// Fields are written as the options are met, so after false `out` may hold part of the command
// line. A repeated option overwrites its earlier value. --help just sets a flag and parsing goes
// on, so "--help --bogus" still fails.
bool CommandLine::Parse(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. It does not look at what it takes apart from refusing an empty string: "--script
        // --dev" makes "--dev" the script's name.
        auto value = [&](std::string& dest) {
            if (i + 1 >= argc) {
                error = fmt::format("{} needs a value", arg);
                return false;
            }
            dest = argv[++i];
            if (dest.empty()) {
                error = fmt::format("{} needs a value, not an empty one", arg);
                return false;
            }
            return true;
        };
        std::string v;
        long long n = 0;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--dev") {
            out.dev = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!ParseWhole(v, 0, std::numeric_limits<int>::max(), n)) {
                error = fmt::format("--frames takes a whole number, not '{}'", v);
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (arg == "--autoplay") {
            if (!value(v)) return false;
            if (!ParseWhole(v, 0, 1'000'000, n)) {
                error = fmt::format("--autoplay takes a whole number of games, not '{}'", v);
                return false;
            }
            out.autoplay = static_cast<int>(n);
        } else if (arg == "--monkey") {
            if (!value(v)) return false;
            if (!ParseWhole(v, 0, std::numeric_limits<int>::max(), n)) {
                error = fmt::format("--monkey takes a whole number of frames, not '{}'", v);
                return false;
            }
            out.monkey = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseWhole(v, 0, std::numeric_limits<std::uint32_t>::max(), n)) {
                error = fmt::format("--seed takes a whole number from 0 to 4294967295, not '{}'", v);
                return false;
            }
            out.seed = static_cast<std::uint32_t>(n);
            // Tells an explicit "--seed 1" from the default seed, which is also 1.
            out.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--clock") {
            if (!value(out.clock)) return false;
        } else if (arg == "--script") {
            if (!value(out.script)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--skill") {
            if (!value(out.skill)) return false;
            if (out.skill != "novice" && out.skill != "casual" && out.skill != "expert") {
                error = fmt::format("--skill takes novice, casual or expert, not '{}'", out.skill);
                return false;
            }
        } else if (arg == "--pvp") {
            out.pvp = true;
        } else if (arg == "--record") {
            if (!value(out.record)) return false;
        } else if (arg == "--replay") {
            if (!value(out.replay)) return false;
        } else if (arg == "--locale") {
            if (!value(out.locale)) return false;
        } else if (arg == "--window-size") {
            if (!value(v)) return false;
            // Parsed into locals first, so the two optionals are set together or, for a refused
            // size, not at all.
            int w = 0, h = 0;
            if (!Screen::ParseSize(v, w, h)) {
                error = fmt::format("--window-size takes WIDTHxHEIGHT in pixels (1 to {}), such as 1080x1920, not '{}'",
                                    Screen::kMaxSide, v);
                return false;
            }
            out.windowWidth = w;
            out.windowHeight = h;
        } else if (arg == "--ads") {
            if (!value(out.ads)) return false;
            if (out.ads != "watch" && out.ads != "cancel" && out.ads != "click" && out.ads != "fail" &&
                out.ads != "none") {
                error = fmt::format("--ads takes watch, cancel, click, fail or none, not '{}'", out.ads);
                return false;
            }
        } else {
            error = fmt::format("unknown option '{}'", arg);
            return false;
        }
    }
    if (!out.record.empty() && !out.replay.empty()) {
        error = "--record and --replay do not go together";
        return false;
    }
    // autoplay and monkey are optionals, so these tests ask whether the option was given, not what
    // its value is: "--autoplay 0" clashes with --replay too.
    if (!out.replay.empty() && (!out.script.empty() || out.autoplay)) {
        error = "--replay plays a recording; it takes no --script or --autoplay";
        return false;
    }
    if (out.monkey && (!out.script.empty() || out.autoplay || !out.replay.empty())) {
        error = "--monkey plays on its own; it takes no --script, --autoplay or --replay";
        return false;
    }
    // Automated runs go without a window unless a screenshot is asked for: "--script a.txt" turns
    // headless on, "--script a.txt --screenshot b.png" leaves it off, and an explicit --headless
    // holds in both cases.
    if (!out.script.empty() || out.autoplay || out.monkey) out.headless = out.headless || out.screenshot.empty();
    return true;
}

}  // namespace kestrel
