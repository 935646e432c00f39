/*
 * Gives scripts a finger and a keyboard that act in separate steps. Press puts the finger down,
 * and it stays down across script lines until Lift, with Move allowed only in between; the driver
 * keeps that state, not this code. Type is independent of the finger but needs an input field that
 * already has the focus. Lines that are malformed or out of order give Bad, while targets that are
 * absent or unreachable give Failed.
 */
#include "game/commands/InputCommands.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/commands/SceneCommands.h"

namespace kestrel {

namespace {

using Args = ScriptRunner::Args;

constexpr double kMaxReferencePixels = 100000.0;

// The limit applies to the size of the number, not its sign, because Move needs negative offsets.
// `out` is left alone on failure.
bool ParseCoordinate(const std::string& text, double limit, float& out) {
    double v = 0;
    if (!ParseScriptNumber(text, v) || std::fabs(v) > limit) return false;
    out = static_cast<float>(v);
    return true;
}

// The number of arguments picks the form: two are a screen point, one is an object path.
ScriptResult Press(Driver& driver, const Args& a) {
    constexpr const char* kUsage = "usage: press PATH | press X Y (screen pixels from the bottom left)";
    if (a.size() == 2) {
        float x = 0, y = 0;
        if (!ParseCoordinate(a[0], kMaxReferencePixels, x) || !ParseCoordinate(a[1], kMaxReferencePixels, y))
            return ScriptResult::Bad(kUsage);
        // The edges count as on the screen, so on a 1080 x 1920 screen "press 1080 0" is accepted
        // and "press 1081 0" is not.
        if (x < 0 || y < 0 || x > static_cast<float>(Screen::width()) || y > static_cast<float>(Screen::height()))
            return ScriptResult::Bad(fmt::format("press: ({}, {}) is off the {} x {} screen", a[0], a[1],
                                                 Screen::width(), Screen::height()));
        driver.Press(Vec2(x, y));
        return ScriptResult::Ok();
    }
    if (a.size() != 1) return ScriptResult::Bad(kUsage);
    GameObject* target = driver.Find(a[0]);
    if (target == nullptr) {
        // The driver found no usable object. The wider search also sees inactive ones, so the
        // message can tell a hidden object from a path that matches nothing.
        const bool exists = !FindAllByPath(a[0]).empty();
        return ScriptResult::Failed(exists ? fmt::format("press: '{}' is not active", a[0])
                                           : fmt::format("press: there is no object '{}'", a[0]));
    }
    Vec2 at;
    if (!driver.ScreenPositionOf(target, at))
        return ScriptResult::Failed(fmt::format("press: '{}' is off screen", a[0]));
    driver.Press(at);
    return ScriptResult::Ok();
}

ScriptResult Move(Driver& driver, const Args& a) {
    float dx = 0, dy = 0;
    double seconds = 0;
    if (a.size() != 3 || !ParseCoordinate(a[0], kMaxReferencePixels, dx) ||
        !ParseCoordinate(a[1], kMaxReferencePixels, dy) || !ScriptRunner::ParseSeconds(a[2], seconds))
        return ScriptResult::Bad("usage: move DX DY SECONDS (reference pixels, seconds)");
    // The arguments are checked first, so a malformed line shows the usage even when no finger is
    // down.
    if (!driver.fingerDown()) return ScriptResult::Bad("move: no finger is down (press first)");
    driver.Move(Vec2(dx, dy), seconds);
    return ScriptResult::Ok();
}

ScriptResult Lift(Driver& driver, const Args& a) {
    if (!a.empty()) return ScriptResult::Bad("usage: lift");
    if (!driver.fingerDown()) return ScriptResult::Bad("lift: no finger is down");
    driver.Lift();
    return ScriptResult::Ok();
}

ScriptResult Type(Driver& driver, const Args& a) {
    if (a.size() != 1) return ScriptResult::Bad("usage: type \"TEXT\"");
    // Typed text goes to the selected object, as a keyboard's does.
    const GameObject* selected = EventSystem::Current().selected();
    const InputField* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
    // Being selected is not enough: the field must also be focused, enabled and active, or the
    // text would have nowhere to go.
    if (field == nullptr || !field->isFocused() || !field->isActiveAndEnabled())
        return ScriptResult::Failed("type: no input field has the focus (tap one first)");
    // The text is only queued here; the frame that follows lets the field take it before the next
    // script line runs.
    EventSystem::QueueText(a[0]);
    driver.AdvanceFrames(1);
    return ScriptResult::Ok();
}

}  // namespace

// The handlers keep a reference to the driver, so it must live as long as the runner can call
// them.
void RegisterInputCommands(ScriptRunner& runner, Driver& driver) {
    runner.Register("press", [&driver](const Args& a) { return Press(driver, a); });
    runner.Register("move", [&driver](const Args& a) { return Move(driver, a); });
    runner.Register("lift", [&driver](const Args& a) { return Lift(driver, a); });
    runner.Register("type", [&driver](const Args& a) { return Type(driver, a); });
}

}  // namespace kestrel
