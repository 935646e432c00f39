#pragma once

#include <string>
#include <type_traits>

#include "engine/core/ComponentType.h"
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
    // The concrete class's number (0 for a component not added through AddComponent).
    ComponentTypeId componentTypeId() const { return typeId_; }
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
    ComponentTypeId typeId_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool activeEnabled_ = false;
};

namespace component_type {
template <class Q>
[[gnu::noinline]] Q* Learn(Component* c, ComponentTypeId id) {
    Q* q = dynamic_cast<Q*>(c);
    if (id < kLearnedClasses) {
        Offsets<std::remove_cv_t<Q>>()[id] = Stored(
            q == nullptr
                ? kNotA
                : static_cast<std::int32_t>(reinterpret_cast<const char*>(q) - reinterpret_cast<const char*>(c)));
    }
    return q;
}
}  // namespace component_type

// `c` as a Q (a component class or an interface it implements), or null: the same answer as a
// dynamic_cast, in constant time once the pair of classes has been seen.
template <class Q>
Q* ComponentCast(Component* c) {
    if (c == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Q, Component>) {
        return c;
    } else {
        const ComponentTypeId id = c->componentTypeId();
        if (id == 0) return dynamic_cast<Q*>(c);
        if constexpr (std::is_final_v<Q> && std::is_base_of_v<Component, Q>) {
            return id == component_type::Of<std::remove_cv_t<Q>>() ? static_cast<Q*>(c) : nullptr;
        } else {
            if (id < component_type::kLearnedClasses) {
                const std::int32_t stored = component_type::Offsets<std::remove_cv_t<Q>>()[id];
                if (stored == component_type::kNotA) return nullptr;
                if (component_type::Known(stored))
                    return reinterpret_cast<Q*>(reinterpret_cast<char*>(c) + component_type::OffsetOf(stored));
            }
            return component_type::Learn<Q>(c, id);
        }
    }
}
template <class Q>
const Q* ComponentCast(const Component* c) {
    return ComponentCast<const Q>(const_cast<Component*>(c));
}

}  // namespace kestrel

// Brings in GameObject, which defines the lookup helpers above.
#include "engine/core/GameObject.h"
