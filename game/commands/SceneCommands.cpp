/*
 * Finds scene objects by name or slash path and builds the commands on them that tap, drag, hold
 * the joystick, dump the tree and check whether an object is active. Handlers check their
 * arguments first and answer Bad for wrong usage, then act through the driver or the scene tree
 * and answer Failed when the game's state does not allow the step. FindAllByPath is the shared
 * lookup: it walks the loaded scenes of the current engine and also sees inactive objects, which
 * lets the commands tell a hidden object from a missing one.
 */
#include "game/commands/SceneCommands.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"

namespace kestrel {

namespace {

// Accepts the text only if the whole of it is a finite number, and leaves `out` alone otherwise.
bool ParseNumber(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        const float value = std::stof(text, &used);
        // std::stof stops at the first character it cannot use, so "12px" gives 12 with `used` at
        // 2 of 4 characters and is refused here. It also reads "inf" and "nan", which the isfinite
        // test turns away.
        if (used != text.size() || !std::isfinite(value)) return false;
        out = value;
        return true;
    } catch (...) {
        // std::stof throws on text without a number and on values too large for a float; both
        // count as a failed parse.
        return false;
    }
}

// The walk goes on below a match, so an object nested in another of the same name is found as
// well, after its ancestor.
void CollectByName(GameObject* node, const std::string& name, std::vector<GameObject*>& out) {
    if (node->name() == name) out.push_back(node);
    for (std::size_t i = 0; i < node->childCount(); ++i) CollectByName(node->childAt(i), name, out);
}

// Matches `node` against parts[depth] and its children against the parts after it, so `depth` must
// be below parts.size(). All siblings that share a name are followed, and one path can therefore
// yield several objects.
void CollectByPath(GameObject* node, const std::vector<std::string>& parts, std::size_t depth,
                   std::vector<GameObject*>& out) {
    if (node->name() != parts[depth]) return;
    if (depth + 1 == parts.size()) {
        out.push_back(node);
        return;
    }
    for (std::size_t i = 0; i < node->childCount(); ++i) CollectByPath(node->childAt(i), parts, depth + 1, out);
}

// Drops one leading slash and keeps empty parts: "/Lobby/Shop" gives "Lobby" and "Shop", while
// "Lobby/" gives "Lobby" and an empty part, which only an object with an empty name can match. The
// result has at least one part, which CollectByPath relies on.
std::vector<std::string> SplitPath(std::string path) {
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

void DumpNode(std::ostream& out, const GameObject* node, int depth) {
    if (!node->activeInHierarchy()) return;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node->name() << '\n';
    for (std::size_t i = 0; i < node->childCount(); ++i) DumpNode(out, node->childAt(i), depth + 1);
}

GameObject* FindActive(Driver& driver, const std::string& path) { return driver.Find(path); }

// Called once the driver has found nothing to act on; the second lookup includes inactive objects
// and so picks the message that fits.
ScriptResult NotFound(const char* command, const std::string& path) {
    const bool exists = !FindAllByPath(path).empty();
    return ScriptResult::Failed(exists ? fmt::format("{}: '{}' is not active", command, path)
                                       : fmt::format("{}: there is no object '{}'", command, path));
}

ScriptResult Tap(Driver& driver, const ScriptRunner::Args& args) {
    if (args.size() != 1) return ScriptResult::Bad("usage: tap PATH");
    GameObject* target = FindActive(driver, args[0]);
    if (target == nullptr) return NotFound("tap", args[0]);
    if (!driver.Tap(target)) return ScriptResult::Failed(fmt::format("tap: '{}' is off screen", args[0]));
    return ScriptResult::Ok();
}

ScriptResult Drag(Driver& driver, const ScriptRunner::Args& args) {
    float dx = 0, dy = 0;
    double seconds = 0;
    if (args.size() != 4 || !ParseNumber(args[1], dx) || !ParseNumber(args[2], dy) ||
        !ScriptRunner::ParseSeconds(args[3], seconds)) {
        return ScriptResult::Bad("usage: drag PATH DX DY SECONDS (reference pixels, seconds)");
    }
    GameObject* target = FindActive(driver, args[0]);
    if (target == nullptr) return NotFound("drag", args[0]);
    if (!driver.Drag(target, Vec2(dx, dy), seconds)) {
        return ScriptResult::Failed(fmt::format("drag: '{}' is off screen", args[0]));
    }
    return ScriptResult::Ok();
}

ScriptResult JoystickCommand(Driver& driver, const ScriptRunner::Args& args) {
    float dx = 0, dy = 0;
    double seconds = 0;
    // Each axis is limited on its own, so (1, 1) is accepted although its length is above 1.
    if (args.size() != 3 || !ParseNumber(args[0], dx) || !ParseNumber(args[1], dy) ||
        !ScriptRunner::ParseSeconds(args[2], seconds) || std::abs(dx) > 1.0f || std::abs(dy) > 1.0f) {
        return ScriptResult::Bad("usage: joystick DX DY SECONDS (DX and DY from -1 to 1)");
    }
    if (!driver.HoldJoystick(Vec2(dx, dy), seconds)) {
        return ScriptResult::Failed("joystick: no joystick is showing");
    }
    return ScriptResult::Ok();
}

ScriptResult Release(Driver& driver, const ScriptRunner::Args& args) {
    if (!args.empty()) return ScriptResult::Bad("usage: release");
    driver.ReleaseJoystick();
    return ScriptResult::Ok();
}

// Several objects can share the path. `active` passes when at least one of them is active,
// `inactive` only when none is, so with one active out of two `expect inactive` fails. A path that
// matches nothing fails both ways.
ScriptResult ExpectActive(const ScriptRunner::Args& args, bool wantActive) {
    const char* word = wantActive ? "active" : "inactive";
    if (args.size() != 1) return ScriptResult::Bad(fmt::format("usage: expect {} PATH", word));
    const std::vector<GameObject*> found = FindAllByPath(args[0]);
    if (found.empty()) return ScriptResult::Failed(fmt::format("expect {}: there is no object '{}'", word, args[0]));
    bool anyActive = false;
    for (const GameObject* go : found) anyActive = anyActive || go->activeInHierarchy();
    if (anyActive == wantActive) return ScriptResult::Ok();
    return ScriptResult::Failed(fmt::format("expect {}: '{}' is {}", word, args[0], anyActive ? "active" : "inactive"));
}

}  // namespace

std::vector<GameObject*> FindAllByPath(const std::string& nameOrPath) {
    std::vector<GameObject*> out;
    Engine* engine = Engine::Current();
    if (engine == nullptr || nameOrPath.empty()) return out;
    // Any slash makes it a path, a leading one too: "/Lobby" matches only roots named Lobby, while
    // "Lobby" matches objects of that name at any depth.
    const bool isPath = nameOrPath.find('/') != std::string::npos;
    const std::vector<std::string> parts = SplitPath(nameOrPath);
    for (const auto& scene : engine->scenes().loadedScenes()) {
        for (std::size_t r = 0; r < scene->rootCount(); ++r) {
            if (isPath) {
                CollectByPath(scene->rootAt(r), parts, 0, out);
            } else {
                CollectByName(scene->rootAt(r), nameOrPath, out);
            }
        }
    }
    // A path that starts at no root may start at any object of its first name
    // ("BossRobot/Figure/Hips"); a leading slash keeps it at the roots.
    if (isPath && out.empty() && nameOrPath.front() != '/') {
        std::vector<GameObject*> anchors;
        for (const auto& scene : engine->scenes().loadedScenes()) {
            for (std::size_t r = 0; r < scene->rootCount(); ++r) CollectByName(scene->rootAt(r), parts[0], anchors);
        }
        // No object is collected twice here, even when anchors are nested: a path has a fixed
        // number of parts, so going up from a matched object leads to just one possible anchor.
        for (GameObject* anchor : anchors) CollectByPath(anchor, parts, 0, out);
    }
    return out;
}

void DumpActiveScene(std::ostream& out) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    for (const auto& scene : engine->scenes().loadedScenes()) {
        out << "[" << scene->name() << "]\n";
        // Roots start at depth 1, which indents them by two spaces under the scene's name in
        // brackets.
        for (std::size_t r = 0; r < scene->rootCount(); ++r) DumpNode(out, scene->rootAt(r), 1);
    }
}

void RegisterSceneCommands(ScriptRunner& runner, Driver& driver) {
    // These lambdas hold the driver by reference, so it must live as long as the runner can call
    // them.
    runner.Register("tap", [&driver](const ScriptRunner::Args& args) { return Tap(driver, args); });
    runner.Register("drag", [&driver](const ScriptRunner::Args& args) { return Drag(driver, args); });
    runner.Register("joystick", [&driver](const ScriptRunner::Args& args) { return JoystickCommand(driver, args); });
    runner.Register("release", [&driver](const ScriptRunner::Args& args) { return Release(driver, args); });
    runner.RegisterDump("scene", [](std::ostream& out) { DumpActiveScene(out); });
    runner.RegisterExpect("active", [](const ScriptRunner::Args& args) { return ExpectActive(args, true); });
    runner.RegisterExpect("inactive", [](const ScriptRunner::Args& args) { return ExpectActive(args, false); });
}

}  // namespace kestrel
