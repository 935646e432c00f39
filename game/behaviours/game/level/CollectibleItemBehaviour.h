#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kestrel {

class BoxCollider;
class GameObject;

// A rare suit item lying in the level. The character controller bumps into its box collider
// and picks it up; its model (under `container`) turns about the world's vertical axis.
class CollectibleItemBehaviour final : public Behaviour {
public:
    static constexpr float kSpinSeconds = 4.0f;

    // Set by the level builder.
    std::string id;
    Ref<GameObject> container;

    const std::string& Id() const { return id; }
    // The solid box the character bumps into (on this object).
    BoxCollider* boxCollider() const;

    void Start() override;

private:
    Vec3 _rotationVector{0.0f};
};

}  // namespace kestrel
