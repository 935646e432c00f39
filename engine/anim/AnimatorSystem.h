#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"

namespace kestrel {

class Animator;

// Advances every enabled animator once per frame, after Update and before LateUpdate, in the
// order the animators were created.
class AnimatorSystem final : public EngineModule {
public:
    void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) override;

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    const std::vector<Animator*>& animators() const { return animators_; }

private:
    std::vector<Animator*> animators_;
    std::vector<ObjectHandle> snapshot_;
};

}  // namespace kestrel
