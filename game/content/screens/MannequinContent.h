#pragma once

namespace kestrel {

class MannequinForEventsLobbyBehaviour;
class Transform;

// A mannequin: the character's figure (its body, animator and eighteen suit slots) without
// anything that plays, standing at the parent's origin and facing -Z. Build it under an
// inactive parent or inside a construction scope.
class MannequinContent {
public:
    static constexpr const char* kObjectName = "Mannequin";

    static MannequinForEventsLobbyBehaviour* Build(Transform* parent);
};

}  // namespace kestrel
