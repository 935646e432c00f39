/*
 * Keeps the loaded scenes and a queue of requests to load or unload them. The load and unload
 * calls only append to the queue; Process works through it in order, building scenes in Activate
 * and removing them in Unload, then finishes each request's AsyncOperation. The scene made for
 * DontDestroyOnLoad sits in the same list, but look-ups, counts and Single loads pass over it.
 * Callback lists are copied before they are run, so a callback may add or remove others.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace kestrel {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    // A callback added after the end runs at once, since Finish will not come round again.
    if (done_) {
        callback(*this);
        return;
    }
    completed_.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
    progress_ = 1.0f;
    done_ = true;
    // `done_` is already set and the list is moved out, so a callback that calls OnCompleted on
    // this operation runs its new one directly and leaves this loop undisturbed.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks) cb(*this);
}

SceneSystem::SceneSystem() {
    // Like a fresh process: one empty, untitled scene is active until the first load.
    auto untitled = std::make_unique<Scene>("Untitled", -1);
    untitled->loaded_ = true;
    active_ = untitled.get();
    scenes_.push_back(std::move(untitled));
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    for (auto& e : entries_) {
        // A known name is overwritten in place, so names stay unique and a load already queued for
        // this entry uses the new builder.
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    }
    entries_.push_back({name, buildIndex, std::move(builder)});
}

bool SceneSystem::HasScene(const std::string& name) const { return FindEntry(name) != nullptr; }

const SceneSystem::Entry* SceneSystem::FindEntry(int buildIndex) const {
    // Scenes registered with a negative index can be found by name only.
    if (buildIndex < 0) return nullptr;
    for (const auto& e : entries_) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

const SceneSystem::Entry* SceneSystem::FindEntry(const std::string& name) const {
    for (const auto& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// `steps` is the number of Process calls the progress phase takes; 0 skips that phase. The queue
// and the caller share the operation.
std::shared_ptr<AsyncOperation> SceneSystem::Enqueue(const Entry* entry, LoadSceneMode mode, int steps) {
    auto op = std::make_shared<AsyncOperation>();
    Pending p;
    p.entry = entry;
    p.mode = mode;
    p.steps = steps;
    p.op = op;
    queue_.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const Entry* e = FindEntry(buildIndex);
    if (e == nullptr) {
        Log::Error("Scene with build index {} is not registered", buildIndex);
        return nullptr;
    }
    // At least one step, because 0 would mark the request as a plain LoadScene.
    return Enqueue(e, mode, std::max(loadFrames, 1));
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    const Entry* e = FindEntry(name);
    if (e == nullptr) {
        Log::Error("Scene '{}' is not registered", name);
        return nullptr;
    }
    return Enqueue(e, mode, std::max(loadFrames, 1));
}

void SceneSystem::LoadScene(int buildIndex, LoadSceneMode mode) {
    // Nothing is built during this call: the scene appears when Process reaches the request.
    if (const Entry* e = FindEntry(buildIndex)) {
        Enqueue(e, mode, 0);
    } else {
        Log::Error("Scene with build index {} is not registered", buildIndex);
    }
}

void SceneSystem::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (const Entry* e = FindEntry(name)) {
        Enqueue(e, mode, 0);
    } else {
        Log::Error("Scene '{}' is not registered", name);
    }
}

std::shared_ptr<AsyncOperation> SceneSystem::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneSystem::UnloadSceneAsync(Scene* scene) {
    // The last ordinary scene cannot be unloaded this way; the persistent one is not counted.
    if (scene == nullptr || !scene->loaded_ || scene == persistent_ || sceneCount() <= 1) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    Pending p;
    p.unload = true;
    // The name is kept instead of the pointer because an earlier request may destroy the scene
    // first. Process then finds null, Unload does nothing, and the operation still finishes.
    p.unloadName = scene->name();
    p.op = op;
    queue_.push_back(std::move(p));
    return op;
}

Scene* SceneSystem::GetActiveScene() const { return active_; }

bool SceneSystem::SetActiveScene(Scene* scene) {
    // A scene still being built has `loaded_` false and is refused here.
    if (scene == nullptr || !scene->loaded_ || scene == persistent_) return false;
    if (scene == active_) return true;
    Scene* previous = active_;
    active_ = scene;
    auto callbacks = activeChanged_;
    for (auto& [token, cb] : callbacks) cb(previous, active_);
    return true;
}

Scene* SceneSystem::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (s.get() != persistent_ && s->name() == name) return s.get();
    }
    return nullptr;
}

Scene* SceneSystem::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes_) {
        if (s.get() != persistent_ && s->buildIndex() == buildIndex) return s.get();
    }
    return nullptr;
}

int SceneSystem::sceneCount() const {
    int n = 0;
    for (const auto& s : scenes_) n += s.get() != persistent_ ? 1 : 0;
    return n;
}

Scene* SceneSystem::GetSceneAt(int index) const {
    for (const auto& s : scenes_) {
        if (s.get() == persistent_) continue;
        // With scenes A, persistent, B, index 1 drops to 0 at A, skips the persistent scene and
        // returns B. A negative index gives null.
        if (index-- == 0) return s.get();
    }
    return nullptr;
}

void SceneSystem::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    // Scenes own only root objects, so the whole tree above and below `object` moves, not just the
    // object itself.
    GameObject* root = object->transform()->root()->gameObject();
    if (persistent_ == nullptr) {
        auto scene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        scene->loaded_ = true;
        persistent_ = scene.get();
        scenes_.push_back(std::move(scene));
    }
    if (root->scene_ == persistent_) return;
    // `owned` keeps the tree alive between leaving its old scene and joining the persistent one.
    auto owned = GameObject::Detach(root);
    if (!owned) return;
    root->SetSceneRecursive(persistent_);
    persistent_->roots_.push_back(std::move(owned));
}

Scene* SceneSystem::CreationScene() {
    // The scene under construction comes first: during a build `active_` is still null (Single) or
    // another scene (Additive), and the builder's objects must not land there.
    if (building_ != nullptr) return building_;
    if (active_ != nullptr) return active_;
    // Every scene was unloaded: start an untitled one, as a fresh process has.
    auto untitled = std::make_unique<Scene>("Untitled", -1);
    untitled->loaded_ = true;
    active_ = untitled.get();
    scenes_.push_back(std::move(untitled));
    return active_;
}

SceneCallbackToken SceneSystem::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> cb) {
    // One counter serves all three lists, so a token names a single callback and RemoveCallback
    // needs no hint about its list.
    loaded_.emplace_back(nextToken_, std::move(cb));
    return nextToken_++;
}

SceneCallbackToken SceneSystem::AddSceneUnloaded(std::function<void(Scene&)> cb) {
    unloaded_.emplace_back(nextToken_, std::move(cb));
    return nextToken_++;
}

SceneCallbackToken SceneSystem::AddActiveSceneChanged(std::function<void(Scene*, Scene*)> cb) {
    activeChanged_.emplace_back(nextToken_, std::move(cb));
    return nextToken_++;
}

void SceneSystem::RemoveCallback(SceneCallbackToken token) {
    auto drop = [token](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [token](const auto& p) { return p.first == token; }),
                   list.end());
    };
    drop(loaded_);
    drop(unloaded_);
    drop(activeChanged_);
}

// Unloads at the head of the queue are all carried out in one call, while a load that is not ready
// holds back everything behind it.
void SceneSystem::Process() {
    while (!queue_.empty()) {
        Pending& front = queue_.front();
        if (front.unload) {
            // The request leaves the queue before it runs, because callbacks may queue more
            // requests while it does.
            Pending p = std::move(front);
            queue_.erase(queue_.begin());
            Unload(GetSceneByName(p.unloadName));
            p.op->Finish();
            continue;
        }
        // Loading: reach 0.9 over `steps` frames, then wait for permission to activate.
        if (front.steps > 0 && front.op->progress_ < 0.9f) {
            ++front.stepsDone;
            // With 3 steps progress reads 0.3, 0.6, 0.9. The call that reaches 0.9 goes on to the
            // activation check below, so a 1-step load can activate in its first call.
            front.op->progress_ = front.stepsDone >= front.steps ? 0.9f : 0.9f * front.stepsDone / front.steps;
            if (front.op->progress_ < 0.9f) return;
        }
        // A held load keeps its place with progress at 0.9, so the stepping above is not repeated
        // on later calls.
        if (!front.op->allowSceneActivation) return;
        Pending p = std::move(front);
        queue_.erase(queue_.begin());
        Activate(p);
        p.op->Finish();
        return;  // One activation per frame.
    }
}

void SceneSystem::Activate(Pending& p) {
    Scene* previous = active_;
    if (p.mode == LoadSceneMode::Single) {
        // The pointers are gathered first because Unload erases from `scenes_`, which would break
        // a loop over it.
        std::vector<Scene*> old;
        for (const auto& s : scenes_) {
            if (s.get() != persistent_) old.push_back(s.get());
        }
        for (Scene* s : old) Unload(s);
        active_ = nullptr;
    }
    auto scene = std::make_unique<Scene>(p.entry->name, p.entry->buildIndex);
    Scene* raw = scene.get();
    // The scene is listed before it is built, so look-ups by name can already find it while its
    // builder runs.
    scenes_.push_back(std::move(scene));
    {
        // Inside this scope AddComponent does not run Awake and OnEnable on the spot. The scope
        // closes only after `loaded_` and, for a Single load, `active_` are set.
        Engine::ConstructionScope construction;
        building_ = raw;
        if (p.entry->builder) p.entry->builder(*raw);
        building_ = nullptr;
        // Room for the objects play puts at the top (flying projectiles, dropped pieces).
        raw->roots_.reserve(raw->roots_.size() + Scene::kRootsMadeInPlay);
        raw->loaded_ = true;
        if (p.mode == LoadSceneMode::Single) active_ = raw;
    }
    if (p.mode == LoadSceneMode::Single) {
        auto callbacks = activeChanged_;
        // The previous scene is passed as null because Unload has already destroyed it. An
        // Additive load leaves the active scene alone and skips these callbacks.
        for (auto& [token, cb] : callbacks) cb(p.mode == LoadSceneMode::Single ? nullptr : previous, raw);
    }
    // Runs after the active-scene callbacks and before the operation's own, which Process triggers
    // through Finish.
    auto callbacks = loaded_;
    for (auto& [token, cb] : callbacks) cb(*raw, p.mode);
}

void SceneSystem::Unload(Scene* scene) {
    if (scene == nullptr) return;
    Engine* engine = Engine::Current();
    // Each root leaves the list before it is destroyed, and the list is checked again every round,
    // so a root added to this scene during destruction is destroyed too. Needs a live Engine if
    // there are roots.
    while (!scene->roots_.empty()) {
        std::unique_ptr<GameObject> root = std::move(scene->roots_.back());
        scene->roots_.pop_back();
        engine->DestroyImmediate(std::move(root));
    }
    scene->loaded_ = false;
    auto callbacks = unloaded_;
    // Callbacks see the scene without roots and marked as not loaded, but still allocated; the
    // erase below frees it, so they must not keep the reference.
    for (auto& [token, cb] : callbacks) cb(*scene);
    if (active_ == scene) active_ = nullptr;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it != scenes_.end()) scenes_.erase(it);
    // After an additive unload of the active scene the first remaining one takes over.
    if (active_ == nullptr) {
        for (const auto& s : scenes_) {
            if (s.get() != persistent_) {
                active_ = s.get();
                break;
            }
        }
    }
}

// Takes down every scene, newest first and the persistent one included, without running the unload
// callbacks. Requests still queued are dropped and their operations never finish.
void SceneSystem::UnloadAll() {
    while (!scenes_.empty()) {
        Scene* s = scenes_.back().get();
        Engine* engine = Engine::Current();
        while (!s->roots_.empty()) {
            std::unique_ptr<GameObject> root = std::move(s->roots_.back());
            s->roots_.pop_back();
            engine->DestroyImmediate(std::move(root));
        }
        scenes_.pop_back();
    }
    active_ = persistent_ = nullptr;
    queue_.clear();
}

// The Engine owns the scene system, so this must not be called before one exists; the assert
// checks that only in builds without NDEBUG.
SceneSystem& SceneManager::Get() {
    Engine* e = Engine::Current();
    assert(e != nullptr && "SceneManager needs a live Engine");
    return e->scenes();
}

void DontDestroyOnLoad(GameObject* object) { SceneManager::Get().DontDestroyOnLoad(object); }

}  // namespace kestrel
