#include "game/behaviours/game/combat/HitFlash.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace kestrel {

namespace {

// Lights the renderers below `figure` (the inactive ones too when asked, so a part switched
// off during the flash still ends it unlit). One list serves every flash (main thread only), so
// a hit allocates nothing once it has grown to the largest figure.
std::vector<Renderer*> MakeParts() {
    std::vector<Renderer*> parts;
    // More than the largest figure has, made with the program rather than at the first hit.
    parts.reserve(256);
    return parts;
}
std::vector<Renderer*> g_parts = MakeParts();

bool SetFlash(GameObject* figure, float value, bool includeInactive) {
    std::vector<Renderer*>& parts = g_parts;
    parts.clear();
    figure->GetComponentsInChildren<Renderer>(parts, includeInactive);
    for (Renderer* part : parts) part->SetFlash(value);
    const bool any = !parts.empty();
    parts.clear();
    return any;
}

}  // namespace

void HitFlash::Play(GameObject* figure) {
    if (figure == nullptr || !SetFlash(figure, 1.0f, false)) return;
    const Ref<GameObject> target(figure);
    // The flash starts at full; the getter gives that start and nothing reads it later.
    Tweens::ToFloat([] { return 1.0f; },
                    [target](float value) {
                        if (GameObject* f = target.Get()) SetFlash(f, value, true);
                    },
                    0.0f, kSeconds)
        .SetTarget(figure);
}

}  // namespace kestrel
