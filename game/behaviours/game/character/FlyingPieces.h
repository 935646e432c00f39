#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace kestrel {

class CharacterBehaviour;
class GameObject;

// The copies of suit pieces that fly off a character when a hit knocks one away. One copy of
// each piece worn is made when the run starts and waits, switched off, for its throw; a copy
// that has landed and shrunk away waits for the next one. A piece with no copy ready (dressed
// after the start, or thrown again while its copy still flies) gets a fresh one, as before.
class FlyingPieces {
public:
    // Makes a waiting copy of every piece the figure wears now, dropping the earlier ones.
    void Prepare(const CharacterBehaviour& figure);
    // A copy of `piece` placed where the piece is in the world and switched on as the piece is.
    GameObject* Launch(GameObject* piece);
    // A launched copy that has done its flight: true when it waits for the next throw, false
    // when it is not one of these copies (the caller destroys it then).
    bool Land(GameObject* copy);
    // Destroys the waiting copies (those in flight go when they land).
    void Clear();

private:
    struct Copy {
        Ref<GameObject> piece;
        Ref<GameObject> copy;
        bool flying = false;
    };
    std::vector<Copy> _copies;
};

}  // namespace kestrel
