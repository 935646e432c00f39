/*
 * Finds the CharacterBehaviour on first use and keeps the reference, so later calls skip the
 * lookup.
 */
#include "game/behaviours/game/character/CharacterPart.h"

#include "engine/core/GameObject.h"
#include "game/behaviours/game/CharacterBehaviour.h"

namespace kestrel {

CharacterBehaviour& CharacterPart::Character() const {
    if (!_character) _character = GetComponent<CharacterBehaviour>();
    return *_character;
}

}  // namespace kestrel
