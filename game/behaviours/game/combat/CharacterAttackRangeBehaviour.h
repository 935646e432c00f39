#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class CharacterBehaviour;

// The reach of a character's dash: a trigger two levels below the character. Enemies and wall
// blocks inside it are handed to the character at every physics step of the overlap; a rival
// only once per attack. Touching the finish line ends a classic or PvP level.
class CharacterAttackRangeBehaviour final : public Behaviour {
public:
    CharacterBehaviour* character() const { return _character.Get(); }
    const std::vector<Ref<CharacterBehaviour>>& charactersUnderAttack() const { return _charactersUnderAttack; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

protected:
    void Awake() override;

private:
    void FindCharacter();
    void TestTouched(Collider* other);

    Ref<CharacterBehaviour> _character;
    std::vector<Ref<CharacterBehaviour>> _charactersUnderAttack;
};

}  // namespace kestrel
