#pragma once

namespace kestrel {

class GameObject;
class Transform;

// A new object tree that looks like `source`: the names, tags, layers, active flags and local
// transforms of the whole tree, with its mesh, skinned mesh and sprite renderers and their
// materials, and nothing else (no behaviours, colliders, animators or effects). Shared
// materials stay shared; materials a source renderer owns are copied, so each keeps its own.
//
// Under `parent` the root keeps the source's local placement; without a parent it takes the
// source's world position, rotation and scale. Null when `source` is null.
GameObject* CloneVisual(GameObject* source, Transform* parent = nullptr);

}  // namespace kestrel
