/*
 * Keeps a component's combined active state in step with its own enabled flag, whether it has
 * woken, and its object's state in the hierarchy. SetEnabled and the game object's deactivation
 * walk both end in UpdateActiveEnabled, which runs OnEnable or OnDisable only when the combined
 * result changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace kestrel {

ComponentTypeId component_type::Next() {
    static ComponentTypeId next = 0;
    return ++next;
}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    UpdateActiveEnabled();
}

void Component::CallAwake() {
    awoken_ = true;
    Awake();
}

void Component::UpdateActiveEnabled() {
    const bool want = awoken_ && enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() &&
                      !gameObject_->tearingDown_;
    if (want == activeEnabled_) return;
    // Stored before the hooks run, so a nested call that reaches the same result returns early
    // instead of repeating them.
    activeEnabled_ = want;
    Engine* engine = Engine::Current();
    if (want) {
        if (IsBehaviour() && engine) engine->OnBehaviourActivated(static_cast<Behaviour*>(this));
        OnEnable();
    } else {
        OnDisable();
        if (IsBehaviour() && engine) engine->OnBehaviourDeactivated(static_cast<Behaviour*>(this));
    }
}

}  // namespace kestrel
