/*
 * Supplies the shared base for the physics tests: an engine, short helpers that build objects with
 * colliders or bodies, and a component that writes down the messages it receives. A test builds
 * its scene with the helpers, advances it with Step and then reads positions or the log. Each
 * gtest case gets a fixture object of its own, and with it a fresh engine, so nothing carries over
 * between tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace kestrel::test {

// Logs every physics message its object receives as "Kind:otherObjectName".
class ContactLog : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override { Add("Enter", other); }
    void OnTriggerStay(Collider* other) override { Add("Stay", other); }
    void OnTriggerExit(Collider* other) override { Add("Exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Add("Collision", c.collider);
        // Stores a copy, as the reference belongs to the caller, so tests can look at the normal
        // and velocity after the step.
        collisions.push_back(c);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        Add("Hit", hit.collider);
        hits.push_back(hit);
    }

    // Entries of a kind ("Enter"), or exact entries ("Enter:coin").
    int Count(const std::string& what) const {
        // A colon asks for the whole entry, so "Enter:coin" does not count "Enter:coin2". Without
        // one, a colon is added and the entry must start with the result, which makes "Enter"
        // match "Enter:coin" but no longer kind that begins the same way.
        const bool exact = what.find(':') != std::string::npos;
        int n = 0;
        for (const auto& e : events) n += (exact ? e == what : e.rfind(what + ":", 0) == 0) ? 1 : 0;
        return n;
    }
    // Compares whole entries, so a bare kind such as "Enter" finds nothing here, unlike in Count.
    bool Has(const std::string& entry) const {
        for (const auto& e : events) {
            if (e == entry) return true;
        }
        return false;
    }

    std::vector<std::string> events;
    std::vector<Collision> collisions;
    std::vector<ControllerColliderHit> hits;
    // Also receives "self>Kind:other", and outlives the object.
    std::vector<std::string>* mirror = nullptr;

private:
    void Add(const char* kind, Collider* other) {
        // A missing collider is logged as "null" rather than followed.
        events.push_back(std::string(kind) + ":" + (other ? other->gameObject()->name() : "null"));
        if (mirror) mirror->push_back(name() + ">" + events.back());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Fifty steps make one second; the distances and speeds expected in the tests are worked out
    // from this.
    static constexpr float kStep = 0.02f;

    PhysicsWorld& world() { return engine.Module<PhysicsWorld>(); }
    // One frame that holds exactly one physics step.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Tick(kStep);
    }

    // The position is in world space even under a parent: a child put at y = 2 below a parent at y
    // = 3 gets the local y = -1. Tests can still write Object::Destroy, because a name before ::
    // is looked up among types and namespaces and skips this function.
    GameObject* Object(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        return go;
    }
    // Takes the centre and the full size, so a box of height 1 at y = -0.5 has its top at 0.
    BoxCollider* Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
        auto* box = Object(name, position)->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, const Vec3& position, float radius, bool trigger = false) {
        auto* sphere = Object(name, position)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // A 20 x 20 floor whose top is at y = 0.
    BoxCollider* Ground(const std::string& name = "ground") { return Box(name, Vec3(0, -0.5f, 0), Vec3(20, 1, 20)); }
    // Default controller (radius 0.5, height 2) standing with its feet at `feet`.
    CharacterController* Controller(const std::string& name, const Vec3& feet) {
        // The transform sits at the capsule's middle, half the height of 2 above the feet. The
        // feet start right on the surface, without the skin gap that a later Move creates.
        return Object(name, feet + Vec3(0, 1, 0))->AddComponent<CharacterController>();
    }
    // Joins the object the collider is already on, so the shape has to be built first.
    Rigidbody* Body(Collider* collider, bool kinematic = false) {
        auto* body = collider->gameObject()->AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        return body;
    }
    static Vec3 Pos(const Component* c) { return c->transform()->position(); }

    Engine engine{1};
};

}  // namespace kestrel::test
