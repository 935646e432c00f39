#pragma once

#include <string>

#include "engine/core/Object.h"

namespace kestrel {

class GameObject;
class Transform;

// A part of a game object. Lifecycle hooks are virtual and optional; the engine calls them as
// described in Engine.h. Components that can be switched off (behaviours, colliders,
// renderers) use `enabled`; for the others it is always true.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // enabled and the object active in the hierarchy.
    bool isActiveAndEnabled() const { return activeEnabled_; }

    // Lookup helpers forwarding to the game object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    bool awoken() const { return awoken_; }
    // Components that the frame loop updates (behaviours) say so here; cheaper than a cast.
    virtual bool IsBehaviour() const { return false; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
private:
    friend class GameObject;
    friend class Engine;
    void CallAwake();
    void UpdateActiveEnabled();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool activeEnabled_ = false;
};

}  // namespace kestrel

// Brings in GameObject, which defines the lookup helpers above.
#include "engine/core/GameObject.h"
