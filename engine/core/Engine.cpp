/*
 * Drives the frame and decides when objects wake, start, update and die. Tick advances the clocks,
 * then walks two lists: modules sorted by order(), and active behaviours in order of activation.
 * Hooks may create, disable or destroy things while these lists are walked, so changes are queued
 * or leave null holes, and are settled at set points of the tick. The object queues hold handles
 * instead of pointers, so an object freed in the meantime resolves to null and is skipped.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace kestrel {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerTick = 8;
}  // namespace

Engine* Engine::Current() { return g_current; }

// The counter is shared by the whole process, so a module type keeps its id when a later engine
// starts with an empty moduleById_.
std::size_t Engine::NextModuleId() {
    static std::size_t next = 0;
    return next++;
}

Engine::Engine(std::uint32_t seed) : random_(seed) {
    assert(g_current == nullptr && "only one Engine may live at a time");
    g_current = this;
    Screen::SetSize(1080, 1920);
    scenes_ = std::make_unique<SceneSystem>();
    templates_ = std::make_unique<TemplateRegistry>();
}

Engine::~Engine() {
    tearingDown_ = true;
    scenes_->UnloadAll();
    // Modules may own objects of their own; they go before the tables they point into.
    modules_.clear();
    // The loop below frees modules from the back, newest first, an order that vector::clear would
    // not promise.
    newModules_.clear();
    while (!ownedModules_.empty()) ownedModules_.pop_back();
    moduleById_.clear();
    templates_.reset();
    scenes_.reset();
    g_current = nullptr;
}

// A module may be created inside another module's hook. It waits in newModules_ because adding it
// to modules_ at once would upset the loop walking that list.
void Engine::AdoptModule(std::unique_ptr<EngineModule> module) {
    newModules_.push_back(module.get());
    ownedModules_.push_back(std::move(module));
}

void Engine::MergeNewModules() {
    if (newModules_.empty()) return;
    for (EngineModule* m : newModules_) modules_.push_back(m);
    newModules_.clear();
    // The sort is stable, so modules of equal order() keep their creation order: 0, 10 plus a new
    // 0 gives old 0, new 0, 10.
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](const EngineModule* a, const EngineModule* b) { return a->order() < b->order(); });
}

void Engine::TickFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) Tick(frameSeconds);
}

void Engine::TickSeconds(float seconds, float frameSeconds) {
    // The slack absorbs float error in the division: a quotient of 30.00001 gives 30 frames
    // instead of 31, while 30.5 still gives 31.
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f));
    TickFrames(std::max(frames, 0), frameSeconds);
}

void Engine::Tick(float realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0.0f) realSeconds = 0.0f;
    // 1. Time.
    TimeState& t = time_;
    t.realtime += realSeconds;
    // Only realtime sees the full step. With the default cap and a timeScale of 0.5, a 2 s hitch
    // adds 2 to realtime, 0.333 to unscaledTime and 0.167 to time.
    const float capped = std::min(realSeconds, t.maximumDeltaTime);
    t.unscaledDeltaTime = capped;
    t.deltaTime = capped * t.timeScale;
    t.unscaledTime += capped;
    t.time += static_cast<double>(t.deltaTime);
    ++t.frameCount;

    MergeNewModules();
    // 2. Input.
    for (EngineModule* m : modules_) m->OnInput();
    // 3. Fixed steps.
    RunFixedSteps();
    // 4. Scene loading.
    scenes_->Process();
    // 5. Start, then Update.
    RunStarts();
    // The count is fixed up front, so behaviours activated by an Update wait for the next frame.
    // Indexing is needed because activation can reallocate the vector.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b != nullptr && b->started_ && b->isActiveAndEnabled()) b->Update();
    }
    // 6. Animators, tweens and delayed calls.
    MergeNewModules();
    for (EngineModule* m : modules_) m->OnAfterUpdate(t.deltaTime, t.unscaledDeltaTime);
    // 7. LateUpdate, then the starts of what woke up during this frame.
    const std::size_t lateCount = behaviours_.size();
    // The new count takes in behaviours re-enabled during Update: if started earlier, they get
    // LateUpdate this frame even though they missed Update.
    for (std::size_t i = 0; i < lateCount; ++i) {
        Behaviour* b = behaviours_[i];
        if (b != nullptr && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
    }
    RunStarts();
    // 8. Destruction.
    if (!delayedDestroy_.empty()) {
        for (std::size_t i = 0; i < delayedDestroy_.size();) {
            // Timers run on scaled time and already count the current frame. A 0.03 s delay
            // requested in Update at 1/60 s per frame has 0.0133 left after this frame and expires
            // at the end of the next.
            delayedDestroy_[i].remaining -= t.deltaTime;
            if (delayedDestroy_[i].remaining <= 0.0) {
                if (Object* obj = ObjectTable::Resolve(delayedDestroy_[i].handle)) ScheduleDestroy(obj, 0.0f);
                // The last entry fills the gap and i stays put, so the moved entry is checked too.
                delayedDestroy_[i] = delayedDestroy_.back();
                delayedDestroy_.pop_back();
            } else {
                ++i;
            }
        }
    }
    FlushDestroyed();
    // Compaction moves entries and renumbers slots, so it must stay outside the loops over
    // behaviours_.
    CompactBehaviours();
    for (EngineModule* m : modules_) m->OnEndOfFrame();
    // 9. Render.
    for (EngineModule* m : modules_) m->OnRender();
}

void Engine::RunFixedSteps() {
    TimeState& t = time_;
    // This also protects the division by timeScale below.
    if (t.timeScale <= 0.0f) return;
    int steps = 0;
    // Leftover time carries over: from zero, 0.05 s of game time runs steps to 0.02 and 0.04 and
    // leaves 0.01 for later. The tiny tolerance keeps rounding from delaying a step that is due
    // exactly now.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
        if (steps == kMaxFixedStepsPerTick) {
            // After a hitch game time falls behind rather than spiralling.
            t.fixedTime = t.time;
            break;
        }
        ++steps;
        t.fixedTime += t.fixedDeltaTime;
        t.fixedUnscaledTime += t.fixedDeltaTime / t.timeScale;
        t.inFixedStep = true;
        const std::size_t count = behaviours_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours_[i];
            if (b != nullptr && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
        }
        MergeNewModules();
        for (EngineModule* m : modules_) m->OnFixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
}

void Engine::RunStarts() {
    // A Start that activates more behaviours refills pendingStarts_ while the scratch list is
    // walked, and the outer loop repeats until such chains end.
    while (!pendingStarts_.empty()) {
        pendingStartsScratch_.swap(pendingStarts_);
        pendingStarts_.clear();
        for (ObjectHandle h : pendingStartsScratch_) {
            auto* b = static_cast<Behaviour*>(ObjectTable::Resolve(h));
            if (b == nullptr) continue;
            // Cleared before the activity test, so a behaviour disabled before its Start can be
            // queued again at its next activation.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->Start();
        }
        pendingStartsScratch_.clear();
    }
}

void Engine::OnBehaviourActivated(Behaviour* b) {
    b->updateSlot_ = static_cast<std::int32_t>(behaviours_.size());
    behaviours_.push_back(b);
    ++activeBehaviours_;
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStarts_.push_back(b->handle());
    }
}

void Engine::OnBehaviourDeactivated(Behaviour* b) {
    if (b->updateSlot_ >= 0) {
        // The slot is nulled, not erased, so a loop in progress keeps its indices. The -1 makes a
        // second call for the same behaviour do nothing, which the destroy paths rely on.
        behaviours_[static_cast<std::size_t>(b->updateSlot_)] = nullptr;
        b->updateSlot_ = -1;
        ++behaviourHoles_;
        --activeBehaviours_;
    }
}

void Engine::CompactBehaviours() {
    if (behaviourHoles_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < behaviours_.size(); ++r) {
        Behaviour* b = behaviours_[r];
        if (b == nullptr) continue;
        // Order is kept while slots follow the move: in [A, null, C], C goes from slot 2 to slot
        // 1.
        b->updateSlot_ = static_cast<std::int32_t>(w);
        behaviours_[w++] = b;
    }
    behaviours_.resize(w);
    behaviourHoles_ = 0;
}

void Engine::OnComponentFreed(Component* component) {
    if (component->IsBehaviour()) OnBehaviourDeactivated(static_cast<Behaviour*>(component));
}

void Engine::RequestAwake(Component* component) {
    if (constructionDepth_ > 0) {
        if (!component->awoken_) pendingAwake_.push_back(component->handle());
        return;
    }
    if (!component->awoken_) component->CallAwake();
    component->UpdateActiveEnabled();
}

Engine::ConstructionScope::ConstructionScope() {
    if (Engine* e = Engine::Current()) ++e->constructionDepth_;
}

Engine::ConstructionScope::~ConstructionScope() {
    Engine* e = Engine::Current();
    if (e == nullptr) return;
    if (--e->constructionDepth_ > 0) return;
    // Awake and OnEnable, in creation order, for what is active once the tree is complete.
    std::vector<ObjectHandle> pending;
    // Taking the list first lets an Awake open its own scope, which then fills and drains a fresh
    // list.
    pending.swap(e->pendingAwake_);
    for (ObjectHandle h : pending) {
        auto* c = static_cast<Component*>(ObjectTable::Resolve(h));
        if (c == nullptr || c->awoken_ || c->gameObject() == nullptr) continue;
        // Inactive ones are dropped here, not kept for a later scope.
        if (!c->gameObject()->activeInHierarchy()) continue;
        c->CallAwake();
        c->UpdateActiveEnabled();
    }
}

void Engine::ScheduleDestroy(Object* obj, float seconds) {
    if (obj == nullptr || obj->destroyPending_) return;
    if (seconds > 0.0f && std::isfinite(seconds)) {
        // destroyPending_ stays false while the timer runs, so an immediate destroy can still
        // overtake it; the timer then finds a dead handle.
        delayedDestroy_.push_back({obj->handle(), static_cast<double>(seconds)});
        return;
    }
    obj->destroyPending_ = true;
    pendingDestroy_.push_back(obj->handle());
}

void Engine::FlushDestroyed() {
    // Destroying may schedule more (OnDestroy handlers); keep going until none is left.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        if (Object* obj = ObjectTable::Resolve(pendingDestroy_[i])) DestroyNow(obj);
    }
    pendingDestroy_.clear();
}

void Engine::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->tearingDown_) return;
        // Detach hands over ownership of the subtree, which DestroyImmediate frees before
        // returning.
        DestroyImmediate(GameObject::Detach(go));
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (c == nullptr || c->gameObject() == nullptr) return;
    if (dynamic_cast<Transform*>(c) != nullptr) {
        Log::Warning("Destroying the Transform of '{}' is not possible", c->gameObject()->name());
        c->destroyPending_ = false;
        return;
    }
    GameObject* owner = c->gameObject();
    if (owner->tearingDown_) return;
    if (c->activeEnabled_) {
        c->activeEnabled_ = false;
        c->OnDisable();
        if (c->IsBehaviour()) OnBehaviourDeactivated(static_cast<Behaviour*>(c));
    }
    if (c->awoken_) c->OnDestroy();
    OnComponentFreed(c);
    auto& comps = owner->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            // Erasing frees the component, so c must not be used after this.
            comps.erase(it);
            break;
        }
    }
}

void Engine::DestroyImmediate(std::unique_ptr<GameObject> root) {
    if (!root) return;
    GameObject* go = root.get();
    go->tearingDown_ = true;
    // OnDisable for the whole tree, parent first, as a deactivation would.
    go->activeSelf_ = false;
    go->RefreshHierarchy(false);
    // OnDestroy children first; the objects stay readable until the whole tree is freed.
    struct Walker {
        Engine* engine;
        void Run(GameObject* g) {
            g->tearingDown_ = true;
            // Children are torn down last to first, each with its whole subtree, before this
            // object's own components.
            for (std::size_t i = g->children_.size(); i-- > 0;) Run(g->children_[i].get());
            for (auto& c : g->components_) {
                if (c->activeEnabled_) {
                    c->activeEnabled_ = false;
                    c->OnDisable();
                    if (c->IsBehaviour()) engine->OnBehaviourDeactivated(static_cast<Behaviour*>(c.get()));
                }
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->OnDestroy();
                }
                // Clears a slot that may still be held, so behaviours_ keeps no pointer to freed
                // memory.
                engine->OnComponentFreed(c.get());
            }
        }
    };
    Walker{this}.Run(go);
    root.reset();
}

void Engine::SendApplicationPause(bool paused) {
    // Set before the hooks so that they read the new state. Tick does not consult it, so frames
    // still advance if the caller keeps ticking.
    paused_ = paused;
    for (EngineModule* m : modules_) m->OnApplicationPause(paused);
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // There is no started_ test, so behaviours still waiting for Start are told too; disabled
        // ones have no slot and are not.
        if (Behaviour* b = behaviours_[i]) b->OnApplicationPause(paused);
    }
}

void Engine::SendApplicationFocus(bool focused) {
    focused_ = focused;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* b = behaviours_[i]) b->OnApplicationFocus(focused);
    }
}

}  // namespace kestrel
