/*
 * Builds and maintains the tree of game objects: each object is owned by its parent's child list
 * or, without a parent, by its scene's root list. Create links a new object in before asking the
 * engine to wake its transform, and activation changes flow down through RefreshHierarchy. Moving
 * an object takes Detach, which hands ownership to the caller, and then a new owner such as
 * AdoptAsRoot.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace kestrel {

// The transform bypasses AttachComponent, so no awake is requested here; Create does that once the
// object is linked to its parent or scene.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->typeId_ = component_type::Of<Transform>();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children before components, so that nothing below sees a half-freed parent.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "GameObject::Create needs a live Engine");
    ++hierarchyVersion_;
    if (parent != nullptr) {
        GameObject* p = parent->gameObject();
        auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), p->scene_));
        GameObject* raw = owned.get();
        raw->parent_ = p;
        p->children_.push_back(std::move(owned));
        raw->activeInHierarchy_ = p->activeInHierarchy_;
        raw->transform_->MarkDirty();
        engine->RequestAwake(raw->transform_);
        return raw;
    }
    Scene* scene = engine->scenes().CreationScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = owned.get();
    raw->activeInHierarchy_ = true;
    scene->roots_.push_back(std::move(owned));
    engine->RequestAwake(raw->transform_);
    return raw;
}

Scene* GameObject::scene() const { return scene_; }

// On an inactive object no awake is requested; RefreshHierarchy does so when the object becomes
// active.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_ && !tearingDown_) {
        if (Engine* e = Engine::Current()) e->RequestAwake(raw);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || tearingDown_) return;
    activeSelf_ = value;
    RefreshHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk for the whole subtree: activating a parent leaves a child
    // whose own flag is off, and everything below it, untouched.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine* engine = Engine::Current();
    // Index loops: handlers may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            // Goes through the engine because the component may not have woken yet, and
            // UpdateActiveEnabled keeps it inactive until it has.
            if (engine) engine->RequestAwake(c);
        } else {
            c->UpdateActiveEnabled();
        }
        // The nested call has already applied the newer state, so going on would work from a stale
        // one.
        if (activeInHierarchy_ != now) return;  // A handler switched us back.
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshHierarchy(activeInHierarchy_);
        if (activeInHierarchy_ != now) return;
    }
}

// A parentless object must have a scene, since its root list is returned by reference for the
// caller to edit.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingsOf(GameObject* object) {
    if (object->parent_ != nullptr) return object->parent_->children_;
    return object->scene_->roots_;
}

std::unique_ptr<GameObject> GameObject::Detach(GameObject* child) {
    ++hierarchyVersion_;
    auto& siblings = SiblingsOf(child);
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == child) {
            // Ownership moves out before the erase, which would otherwise free the object. If the
            // caller drops the returned pointer, the whole subtree goes with it.
            std::unique_ptr<GameObject> owned = std::move(*it);
            siblings.erase(it);
            child->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void GameObject::AdoptAsRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    Scene* scene = raw->scene_;
    if (scene == nullptr) scene = Engine::Current()->scenes().CreationScene();
    raw->SetSceneRecursive(scene);
    scene->roots_.push_back(std::move(object));
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

namespace {
// Depth first, parent before children. An inactive object hides its whole subtree.
GameObject* FindByName(GameObject* go, const std::string& name) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        if (GameObject* found = FindByName(go->childAt(i), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    Engine* engine = Engine::Current();
    if (engine == nullptr || nameOrPath.empty()) return nullptr;
    const bool isPath = nameOrPath.find('/') != std::string::npos;
    std::string path = nameOrPath;
    if (isPath && path.front() == '/') path.erase(0, 1);
    for (const auto& scene : engine->scenes().loadedScenes()) {
        for (std::size_t r = 0; r < scene->rootCount(); ++r) {
            GameObject* root = scene->rootAt(r);
            if (!isPath) {
                if (GameObject* found = FindByName(root, path)) return found;
                continue;
            }
            // With "/A/B/C" the path is now "A/B/C": the root must be named "A" and its transform
            // looks up "B/C". With "/A" no slash is left, so only a root named "A" can match.
            const std::size_t slash = path.find('/');
            if (root->name() != path.substr(0, slash)) continue;
            GameObject* found = root;
            if (slash != std::string::npos && slash + 1 < path.size()) {
                Transform* t = root->transform()->Find(path.substr(slash + 1));
                found = t ? t->gameObject() : nullptr;
            }
            // An inactive or missing match does not end the search, as a later root may share the
            // name.
            if (found != nullptr && found->activeInHierarchy()) return found;
        }
    }
    return nullptr;
}

// Built from the leaf up: "C", then "B/C", then "A/B/C", with no leading slash.
std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

}  // namespace kestrel
