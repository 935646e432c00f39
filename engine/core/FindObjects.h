#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace kestrel {

// Scene-wide lookups of components by type, over every loaded scene (the DontDestroyOnLoad one
// included), roots in scene order and children depth first. Inactive objects are skipped unless
// asked for. These walk the whole hierarchy: call them at start, not every frame.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    for (const auto& scene : engine->scenes().loadedScenes()) {
        for (std::size_t r = 0; r < scene->rootCount(); ++r) {
            scene->rootAt(r)->GetComponentsInChildren(out, includeInactive);
        }
    }
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

// The first component of type T in the loaded scenes, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    for (const auto& scene : engine->scenes().loadedScenes()) {
        for (std::size_t r = 0; r < scene->rootCount(); ++r) {
            if (T* found = scene->rootAt(r)->GetComponentInChildren<T>(includeInactive)) return found;
        }
    }
    return nullptr;
}

}  // namespace kestrel
