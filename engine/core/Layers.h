#pragma once

namespace kestrel {

// Object layers (GameObject::layer, 0..31) with a meaning to the engine itself.
struct Layers {
    static constexpr int Default = 0;
    // Colliders here are never hit by the pointer's ray into the world (reach volumes and other
    // invisible triggers that must not swallow touches).
    static constexpr int IgnoreRaycast = 2;
};

}  // namespace kestrel
