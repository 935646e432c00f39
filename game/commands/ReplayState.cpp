/*
 * Gathers the game's state as text and raw bytes, either hashed into one short digest or returned
 * as readable JSON. Both results draw on the same three text helpers, and the digest adds the
 * frame count and the active object tree of the loaded scenes. Either can be taken without a game
 * context, in which case the bus part is empty.
 */
#include "game/commands/ReplayState.h"

#include <cstring>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/driver/PlatformCommands.h"
#include "engine/driver/ReplayFile.h"
#include "engine/platform/SettingsStore.h"
#include "game/commands/AdsAnalyticsCommands.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"

namespace kestrel {

namespace {

std::string StoredValues() { return SettingsAsJson().dump(); }

std::string BusText() {
    return GameContext::Find() != nullptr ? GameContext::Current().Events().log().Dump() : std::string();
}

std::string AnalyticsText() {
    std::ostringstream out;
    DumpAnalytics(out);
    return out.str();
}

// Appends the 12 raw bytes of the floats instead of printed digits, so even a difference in the
// last bit changes the digest.
void AppendBits(std::string& out, const Vec3& v) {
    const float parts[3] = {v.x, v.y, v.z};
    out.append(reinterpret_cast<const char*>(parts), sizeof(parts));
}

// An inactive object ends the walk for its whole subtree, since its children cannot be active in
// the hierarchy either. A parent comes before its children, in child order, so reordering siblings
// changes the digest too.
void AppendObjects(std::string& out, const GameObject& node) {
    if (!node.activeInHierarchy()) return;
    out += node.name();
    AppendBits(out, node.transform()->position());
    for (std::size_t i = 0; i < node.childCount(); ++i) AppendObjects(out, *node.childAt(i));
}

}  // namespace

// The order of the parts is part of the result: moving, adding or dropping one changes the digest
// of an unchanged game, and recordings made before would no longer match.
std::string GameStateDigest() {
    std::string bytes = StoredValues();
    bytes += BusText();
    bytes += AnalyticsText();
    bytes += std::to_string(Time::frameCount());
    if (Engine* engine = Engine::Current()) {
        for (const auto& scene : engine->scenes().loadedScenes()) {
            bytes += scene->name();
            for (std::size_t r = 0; r < scene->rootCount(); ++r) AppendObjects(bytes, *scene->rootAt(r));
        }
    }
    return ReplayDigest(bytes);
}

nlohmann::json GameEndState() {
    return {{"profile", StoredValues()}, {"bus", BusText()}, {"analytics", AnalyticsText()}};
}

}  // namespace kestrel
