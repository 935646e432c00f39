#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace kestrel {

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous scene load or unload.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, a load stops at 0.9 and every later operation waits behind it.
    bool allowSceneActivation = true;
    // Called once when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneSystem;
    void Finish();
    float progress_ = 0.0f;
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using SceneBuilder = std::function<void(Scene&)>;
using SceneCallbackToken = int;

// The scene registry and loader owned by the engine. Scenes are registered as builder
// functions, with a build index (or -1) and a name.
class SceneSystem {
public:
    SceneSystem();
    ~SceneSystem();

    void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool HasScene(const std::string& name) const;

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Queued like an async load; it completes in the next scene-loading phase.
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null when the scene is not loaded or is the only one.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // Loaded scenes, the DontDestroyOnLoad scene not counted.
    int sceneCount() const;
    Scene* GetSceneAt(int index) const;
    // Every loaded scene including the DontDestroyOnLoad one.
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }

    // Moves a root object (or the root of the given object) to the scene that survives loads.
    void DontDestroyOnLoad(GameObject* object);
    Scene* dontDestroyOnLoadScene() const { return persistent_; }

    // The scene new root objects go to: the one being built, else the active one.
    Scene* CreationScene();

    SceneCallbackToken AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> cb);
    SceneCallbackToken AddSceneUnloaded(std::function<void(Scene&)> cb);
    SceneCallbackToken AddActiveSceneChanged(std::function<void(Scene*, Scene*)> cb);
    void RemoveCallback(SceneCallbackToken token);

    // How many frames a load takes to reach 0.9.
    int loadFrames = 3;

    // Advances the front operation; called by the engine once per frame.
    void Process();
    // Destroys every scene, persistent one included (engine teardown).
    void UnloadAll();

private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct Pending {
        bool unload = false;
        const Entry* entry = nullptr;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::string unloadName;
        int steps = 0;
        int stepsDone = 0;
        std::shared_ptr<AsyncOperation> op;
    };
    const Entry* FindEntry(int buildIndex) const;
    const Entry* FindEntry(const std::string& name) const;
    std::shared_ptr<AsyncOperation> Enqueue(const Entry* entry, LoadSceneMode mode, int steps);
    void Activate(Pending& p);
    void Unload(Scene* scene);

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> queue_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* building_ = nullptr;
    int nextToken_ = 1;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> loaded_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> unloaded_;
    std::vector<std::pair<int, std::function<void(Scene*, Scene*)>>> activeChanged_;
};

// Static access to the current engine's scene system.
class SceneManager {
public:
    static SceneSystem& Get();
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) {
        return Get().LoadSceneAsync(buildIndex, mode);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single) {
        return Get().LoadSceneAsync(name, mode);
    }
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) {
        Get().LoadScene(buildIndex, mode);
    }
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        Get().LoadScene(name, mode);
    }
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name) {
        return Get().UnloadSceneAsync(name);
    }
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene) { return Get().UnloadSceneAsync(scene); }
    static Scene* GetActiveScene() { return Get().GetActiveScene(); }
    static bool SetActiveScene(Scene* scene) { return Get().SetActiveScene(scene); }
    static Scene* GetSceneByName(const std::string& name) { return Get().GetSceneByName(name); }
};

void DontDestroyOnLoad(GameObject* object);

}  // namespace kestrel
