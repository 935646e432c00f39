#include "Monkey.h"

#include <algorithm>
#include <iostream>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/EventPilot.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/configs/GameMode.h"

namespace kestrel {

namespace {

// Children of `Screens` that are parts of every screen rather than screens of their own.
constexpr std::string_view kNotScreens[] = {"CallToAction", "FlyingIcon"};
constexpr const char* kFinishNow = "Screens/ChooseRewardScreen/Panel/CloseButton";
constexpr const char* kCheatPanelClose = "CheatConfig/CheatPanel/Panel/CloseButton";

// A screen shows while its object is active; one that stays active (the settings popup, the
// missions popup) shows while its `Popup` child is.
bool Shows(const GameObject* screen) {
    if (!screen->activeInHierarchy()) return false;
    for (std::size_t i = 0; i < screen->childCount(); ++i) {
        const GameObject* child = screen->childAt(i);
        if (child->name() == "Popup") return child->activeInHierarchy();
    }
    return true;
}

}  // namespace

Monkey::Monkey(Driver& driver, std::uint32_t seed) : driver_(driver), random_(seed), seed_(seed) {}

float Monkey::Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

void Monkey::Advance(int frames) {
    frames = std::min(frames, frames_ - done_);
    if (frames <= 0) return;
    driver_.AdvanceFrames(frames);
    done_ += frames;
    LookAtScreens();
}

void Monkey::LookAtScreens() {
    const auto look = [this](const GameObject* screen, const std::string& name) {
        bool& seen = screens_[name];
        seen = seen || Shows(screen);
    };
    if (const GameObject* screens = GameObject::Find("Screens")) {
        for (std::size_t i = 0; i < screens->childCount(); ++i) {
            const GameObject* screen = screens->childAt(i);
            const std::string& name = screen->name();
            if (std::find(std::begin(kNotScreens), std::end(kNotScreens), name) != std::end(kNotScreens)) continue;
            look(screen, "Screens/" + name);
        }
    }
    if (const GameObject* missions = GameObject::Find("MissionsPopup")) look(missions, "MissionsPopup");
}

// Buttons tapped least so far are picked three times in four, so that every screen's buttons
// get their turn and not only the lobby's.
void Monkey::TapAButton() {
    std::vector<Button*> buttons = FindObjectsOfType<Button>();
    std::erase_if(buttons, [](Button* b) { return !b->IsInteractable(); });
    if (buttons.empty()) return;
    Button* chosen = buttons[random_() % buttons.size()];
    if (random_() % 4 != 0) {
        int fewest = -1;
        std::vector<Button*> least;
        for (Button* button : buttons) {
            const auto it = tapsByButton_.find(button->gameObject()->Path());
            const int taps = it == tapsByButton_.end() ? 0 : it->second;
            if (fewest < 0 || taps < fewest) {
                fewest = taps;
                least.clear();
            }
            if (taps == fewest) least.push_back(button);
        }
        chosen = least[random_() % least.size()];
    }
    ++tapsByButton_[chosen->gameObject()->Path()];
    driver_.Tap(chosen->gameObject());
}

void Monkey::Act() {
    const Vec2 at(Uniform(0.0f, static_cast<float>(Screen::width())),
                  Uniform(0.0f, static_cast<float>(Screen::height())));
    switch (std::uniform_int_distribution<int>(0, 9)(random_)) {
        case 0:
        case 1:  // a button that takes a tap now, whichever screen shows
            TapAButton();
            break;
        case 2:
        case 3:  // a tap anywhere
            driver_.Press(at);
            Advance(1 + static_cast<int>(random_() % 6));
            driver_.Lift();
            break;
        case 4: {  // a suit piece pulled from the garage table towards the character
            std::vector<DraggableSuitBehaviour*> suits = FindObjectsOfType<DraggableSuitBehaviour>();
            Vec2 from;
            if (suits.empty() || !driver_.ScreenPositionOf(suits[random_() % suits.size()]->gameObject(), from)) break;
            driver_.Press(from);
            driver_.Move(Vec2(Uniform(-100.0f, 100.0f), Uniform(500.0f, 900.0f)), Uniform(0.3f, 0.8f));
            driver_.Lift();
            break;
        }
        case 5:  // a drag anywhere
            driver_.Press(at);
            driver_.Move(Vec2(Uniform(-600.0f, 600.0f), Uniform(-600.0f, 600.0f)), Uniform(0.05f, 1.0f));
            driver_.Lift();
            break;
        case 6:
        case 7:  // the joystick, when one shows
            driver_.HoldJoystick(Vec2(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f)), Uniform(0.1f, 2.0f));
            if (random_() % 3 == 0) driver_.ReleaseJoystick();
            break;
        case 8:  // away and back
            if (random_() % 20 == 0) {
                driver_.SendToBackground();
                Advance(1 + static_cast<int>(random_() % 30));
                driver_.BringToForeground();
            }
            break;
        default:  // now and then a pilot takes the game to a result
            if (random_() % 20 == 0) HandOver();
            break;
    }
}

// In turn a classic level, a survival run stopped at its first bonus choice, a PvP round, a
// don't-die game and a whole survival run, each to its result screen, so the screens behind
// them are reached too. A pilot that cannot play from where the game stands (an event still
// locked, too few gems) gives up; the monkey goes on from there.
void Monkey::HandOver() {
    // The pilots play with a finger of their own, and know nothing of the developer panel a
    // stray gesture can open.
    driver_.ReleaseJoystick();
    const int before = Time::frameCount();
    if (GameObject* close = GameObject::Find(kCheatPanelClose)) {
        driver_.Tap(close);
        driver_.AdvanceFrames(2);
    }
    // An events run the monkey's taps started is played out by the events pilot first: the other
    // pilots start from the lobby.
    if (const EventsRunBehaviour* run = FindObjectOfType<EventsRunBehaviour>(); run != nullptr && run->running())
        EventPilot().Play(driver_, run->mode());
    switch (handOvers_++ % 5) {
        case 0:
        case 2: {
            Autopilot pilot(driver_);
            pilot.SetPlaysPvp(handOvers_ % 5 == 3);
            pilot.PlayUntilResult();
            break;
        }
        case 1:
            // "Finish now" on the choice ends the run, so the next pilot starts from its result.
            if (EventPilot().Play(driver_, GameMode::EventsSurvival, /*stopAtChoice=*/true)) {
                // The choice fades in after the wave's end: look at it once its button is there.
                GameObject* finish = GameObject::Find(kFinishNow);
                for (int frame = 0; frame < 180 && (finish == nullptr || !finish->activeInHierarchy()); ++frame) {
                    driver_.AdvanceFrames(1);
                    finish = GameObject::Find(kFinishNow);
                }
                LookAtScreens();
                if (finish != nullptr) driver_.Tap(finish);
                driver_.AdvanceFrames(2);
            }
            break;
        case 3: EventPilot().Play(driver_, GameMode::EventsDontDie); break;
        default: EventPilot().Play(driver_, GameMode::EventsSurvival); break;
    }
    done_ += Time::frameCount() - before;
    LookAtScreens();
}

int Monkey::Run(int frames) {
    frames_ = frames;
    done_ = 0;
    LookAtScreens();
    while (done_ < frames_) {
        Act();
        Advance(1 + static_cast<int>(random_() % 40));
    }
    driver_.ReleaseJoystick();
    const std::vector<std::string> missed = NotReached();
    std::cerr << fmt::format("monkey: {} frames from seed {}, {} hand-overs; reached {} of {} screens: {}\n", frames,
                             seed_, handOvers_, screens_.size() - missed.size(), screens_.size(),
                             fmt::join(Reached(), ", "));
    if (missed.empty()) {
        std::cerr << "monkey: every screen reached\n";
    } else {
        std::cerr << fmt::format("monkey: never reached {}\n", fmt::join(missed, ", "));
    }
    return 0;
}

std::vector<std::string> Monkey::Reached() const {
    std::vector<std::string> names;
    for (const auto& [name, seen] : screens_) {
        if (seen) names.push_back(name);
    }
    return names;
}

std::vector<std::string> Monkey::NotReached() const {
    std::vector<std::string> names;
    for (const auto& [name, seen] : screens_) {
        if (!seen) names.push_back(name);
    }
    return names;
}

}  // namespace kestrel
