#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class CharacterBehaviour;

// A part of a character: a component on the figure's own object that does one share of its
// work for the figure's face (CharacterBehaviour), whose fields and state it reads. The face
// keeps the frame steps (Update, LateUpdate) and calls its parts from them, so the figure moves
// and the camera follows in one fixed order; contacts reach the part they concern directly.
class CharacterPart : public Behaviour {
protected:
    CharacterBehaviour& Character() const;

private:
    mutable Ref<CharacterBehaviour> _character;
};

}  // namespace kestrel
