#pragma once

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/configs/ColorThemeConfigs.h"

namespace kestrel {

class Transform;

// The PvP arena template: a round platform with a low wall, an entrance at the south where
// the player walks in from the garage and a finish at the north behind a fence and a blocking
// collider; rest points and the centre marker for the rivals, the coins shown at the end, the
// fireworks, the big countdown label, and the rivals themselves.
//
// The arena is built under the level content container (the start line, world z 12); the
// walk-out of PvP ends at world z 8, which is inside the entrance.
class PvpArenaContent {
public:
    static constexpr const char* kObjectName = "PvpArena";
    static constexpr int kBots = 4;
    static constexpr int kRestPoints = 8;
    static constexpr int kCoins = 20;
    static constexpr float kRadius = 12.0f;
    // The centre, in the arena's own space.
    static constexpr Vec3 kCenter{0.0f, 0.0f, 6.0f};
    // The finish container waits this far below the floor until the end stage.
    static constexpr float kFinishDepth = -3.0f;
    static constexpr int kCountdownFontSize = 300;

    static Template<Transform> MakeTemplate(const ColorThemeConfigs& colorThemeConfigs);
    static Transform* Build(Transform* parent, const ColorThemeConfigs& colorThemeConfigs);
};

}  // namespace kestrel
