#include "game/behaviours/game/combat/HitFlash.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace kestrel {

void HitFlash::Play(GameObject* figure) {
    if (figure == nullptr) return;
    auto parts = std::make_shared<std::vector<Ref<Renderer>>>();
    for (Renderer* part : figure->GetComponentsInChildren<Renderer>(false)) {
        part->SetFlash(1.0f);
        parts->emplace_back(part);
    }
    if (parts->empty()) return;
    auto level = std::make_shared<float>(1.0f);
    Tweens::ToFloat([level] { return *level; },
                    [level, parts](float value) {
                        *level = value;
                        for (const Ref<Renderer>& part : *parts) {
                            if (Renderer* r = part.Get()) r->SetFlash(value);
                        }
                    },
                    0.0f, kSeconds)
        .SetTarget(figure);
}

}  // namespace kestrel
