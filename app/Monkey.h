#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kestrel {

class Button;
class Driver;

// Random input for a number of frames from a seed: taps on buttons (those tapped least, most of
// the time), taps, drags and holds anywhere on whatever screen shows, suit pieces pulled from
// the garage table, the joystick, trips to the background, and now and then a game played by
// a pilot (classic, PvP or an event) so levels and result screens get input too. Nothing is checked but that the
// game survives (the sanitizer build reports whatever goes wrong) and which screens were seen.
class Monkey {
public:
    Monkey(Driver& driver, std::uint32_t seed);

    // Plays `frames` frames, then says on standard error how many screens were reached and
    // names those never reached ("monkey: every screen reached" when none is left). Returns 0.
    int Run(int frames);

    // The screens seen so far (names under `Screens`, and `MissionsPopup`), and those that
    // exist but were not seen.
    std::vector<std::string> Reached() const;
    std::vector<std::string> NotReached() const;

private:
    void Act();
    void Advance(int frames);
    void TapAButton();
    void HandOver();
    // Marks the screens that show now, and learns of any that exist.
    void LookAtScreens();
    float Uniform(float lo, float hi);

    Driver& driver_;
    std::mt19937 random_;
    std::uint32_t seed_;
    int frames_ = 0;
    int done_ = 0;
    int handOvers_ = 0;
    std::map<std::string, bool> screens_;      // every screen met, and whether it showed
    std::map<std::string, int> tapsByButton_;  // by the button's path
};

}  // namespace kestrel
