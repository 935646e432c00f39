#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

namespace kestrel {

class Behaviour;
class Component;
class GameObject;
class TemplateRegistry;

// The frame loop and the owner of every process-wide engine state: time, scenes, modules,
// the shared random generator and the template registry. One engine lives at a time; its
// teardown resets everything, so each test starts as a fresh process would.
//
// One Tick(realSeconds):
//  1. time: unscaled += real (clamped to maximumDeltaTime), scaled += that x timeScale;
//  2. input: modules' OnInput;
//  3. fixed steps (at most 8): FixedUpdate of started behaviours, then modules' OnFixedStep;
//  4. scene loading;
//  5. Start of newly active behaviours, then Update;
//  6. modules' OnAfterUpdate (animators, tweens, delayed calls);
//  7. LateUpdate, then Start of behaviours that became active since step 5;
//  8. delayed Destroy timers, deferred destruction, modules' OnEndOfFrame;
//  9. modules' OnRender.
class Engine {
public:
    explicit Engine(std::uint32_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Tick(float realSeconds);
    // Headless runs tick at a fixed 1/60 s.
    void TickFrames(int frames, float frameSeconds = 1.0f / 60.0f);
    void TickSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

    SceneSystem& scenes() { return *scenes_; }
    TemplateRegistry& templates() { return *templates_; }
    Rng& random() { return random_; }

    // The module of type M, created on first use.
    template <class M>
    M& Module();
    template <class M>
    M* FindModule() const;

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    bool isPaused() const { return paused_; }
    bool isFocused() const { return focused_; }

    // While any scope is open, Awake and OnEnable of new objects wait until the outermost
    // scope closes (so builders can wire fields before the objects wake up).
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };

    // Engine-internal hooks used by objects and components.
    void ScheduleDestroy(Object* obj, float seconds);
    void RequestAwake(Component* component);
    void OnBehaviourActivated(Behaviour* b);
    void OnBehaviourDeactivated(Behaviour* b);
    void OnComponentFreed(Component* component);
    // Runs OnDisable and OnDestroy on the tree and frees it now (scene unload, teardown).
    void DestroyImmediate(std::unique_ptr<GameObject> root);
    std::size_t activeBehaviourCount() const { return activeBehaviours_; }

    struct TimeState {
        double time = 0, unscaledTime = 0, fixedTime = 0, fixedUnscaledTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        std::int64_t frameCount = 0;
        int vSyncCount = 1;
        bool inFixedStep = false;
        double realtime = 0;
    };
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

private:
    void RunStarts();
    void RunFixedSteps();
    void FlushDestroyed();
    void CompactBehaviours();
    void DestroyNow(Object* obj);
    void AdoptModule(std::unique_ptr<EngineModule> module);
    void MergeNewModules();
    static std::size_t NextModuleId();
    template <class M>
    static std::size_t ModuleId() {
        static const std::size_t id = NextModuleId();
        return id;
    }

    TimeState time_;
    Rng random_;
    std::unique_ptr<SceneSystem> scenes_;
    std::unique_ptr<TemplateRegistry> templates_;

    std::vector<std::unique_ptr<EngineModule>> ownedModules_;
    std::vector<EngineModule*> moduleById_;
    std::vector<EngineModule*> modules_;
    std::vector<EngineModule*> newModules_;

    std::vector<Behaviour*> behaviours_;
    std::size_t behaviourHoles_ = 0;
    std::size_t activeBehaviours_ = 0;
    std::vector<ObjectHandle> pendingStarts_;
    std::vector<ObjectHandle> pendingStartsScratch_;

    int constructionDepth_ = 0;
    std::vector<ObjectHandle> pendingAwake_;

    std::vector<ObjectHandle> pendingDestroy_;
    struct DelayedDestroy {
        ObjectHandle handle;
        double remaining;
    };
    std::vector<DelayedDestroy> delayedDestroy_;

    bool paused_ = false;
    bool focused_ = true;
    bool tearingDown_ = false;
};

template <class M>
M& Engine::Module() {
    const std::size_t id = ModuleId<M>();
    if (id < moduleById_.size() && moduleById_[id] != nullptr) return *static_cast<M*>(moduleById_[id]);
    if (moduleById_.size() <= id) moduleById_.resize(id + 1, nullptr);
    auto owned = std::make_unique<M>();
    M* raw = owned.get();
    moduleById_[id] = raw;
    AdoptModule(std::move(owned));
    return *raw;
}

template <class M>
M* Engine::FindModule() const {
    const std::size_t id = ModuleId<M>();
    return id < moduleById_.size() ? static_cast<M*>(moduleById_[id]) : nullptr;
}

}  // namespace kestrel
