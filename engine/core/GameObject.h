#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel {

class Scene;
class Transform;

// A node of the scene tree. Owns its components (the Transform first) and its children.
class GameObject final : public Object {
public:
    // Creates an active object under `parent`, or as a root of the scene being built (or else
    // the active scene) when `parent` is null.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    std::string tag;
    int layer = 0;

    // Adds a component. On an active object outside a construction scope its Awake and
    // OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t componentCount() const { return components_.size(); }
    Component* componentAt(std::size_t i) const { return components_[i].get(); }
    std::size_t childCount() const { return children_.size(); }
    GameObject* childAt(std::size_t i) const { return children_[i].get(); }
    GameObject* parent() const { return parent_; }

    // The first active object with this name in the loaded scenes; a path with '/' is taken
    // from a root ("Canvas/Lobby/PlayButton").
    static GameObject* Find(const std::string& nameOrPath);
    // The object's path from its scene root, names joined by '/'.
    std::string Path() const;

    // Grows whenever an object is created or moved to another parent: caches of what lies
    // above an object (its parent's components, its canvas) stay valid while it holds.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

private:
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class Scene;
    friend class SceneSystem;
    GameObject(std::string name, Scene* scene);

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshHierarchy(bool parentActive);
    // Moves ownership of `child` to this object (or to its scene when this is null).
    static std::unique_ptr<GameObject> Detach(GameObject* child);
    static void AdoptAsRoot(std::unique_ptr<GameObject> object);
    static std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* object);
    void SetSceneRecursive(Scene* scene);

    static inline std::uint64_t hierarchyVersion_ = 0;

    std::string name_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool tearingDown_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->typeId_ = component_type::Of<T>();
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->parent_) {
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace kestrel
