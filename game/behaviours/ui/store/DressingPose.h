#pragma once

#include "engine/core/Math.h"

namespace kestrel {

class GameObject;

// Where a dragged suit flies to in front of the character, and how big it gets on the way,
// by the pieces the suit is made of.
struct DressingPose {
    float scale = 1.7f;
    Vec3 target{0.0f, 1.7f, -1.58f};

    friend bool operator==(const DressingPose&, const DressingPose&) = default;

    // Body items (none of the pieces below) 1.7 at (0, 1.7, -1.58); then, each overriding the
    // one before: legs (a foot), helmet (a helmet base), hands (an elbow), element.
    static DressingPose For(const GameObject& suit);
};

}  // namespace kestrel
