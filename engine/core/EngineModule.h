#pragma once

namespace kestrel {

// A subsystem that the frame loop drives (physics, tweens, input routing, animators, a
// renderer). Modules are called in ascending `order` within each phase.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual int order() const { return 0; }

    // Phase 2: route queued input.
    virtual void OnInput() {}
    // Phase 3: once per fixed step, after every FixedUpdate of that step.
    virtual void OnFixedStep(float fixedDeltaTime) {}
    // Phase 6: after every Update (animators, tweens and delayed calls).
    virtual void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) {}
    // Phase 8, after deferred destruction.
    virtual void OnEndOfFrame() {}
    // Phase 9: backends draw and play the models.
    virtual void OnRender() {}
    virtual void OnApplicationPause(bool paused) {}
};

}  // namespace kestrel
