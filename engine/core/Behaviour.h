#pragma once

#include <string>

#include "engine/core/Component.h"

namespace kestrel {

class Collider;
struct Collision;
struct ControllerColliderHit;

// A scripted component: the frame loop calls Start once, then FixedUpdate, Update and
// LateUpdate while it is enabled and its object active. Physics messages arrive even while a
// behaviour is disabled.
class Behaviour : public Component {
public:
    bool started() const { return started_; }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}
    // An animation event reaching this object (fired by an animator here or on a child).
    virtual void OnAnimationEvent(const std::string& eventName) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

protected:
    bool IsBehaviour() const override { return true; }

private:
    friend class Engine;
    bool started_ = false;
    bool startQueued_ = false;
    std::int32_t updateSlot_ = -1;
};

}  // namespace kestrel
