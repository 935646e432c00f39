#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/behaviours/game/character/CharacterPart.h"
#include "game/configs/ElementType.h"

namespace kestrel {

class CharacterBehaviour;
class GameObject;
class GarageBehaviour;
class GarageDoorBehaviour;
class StartBorderBehaviour;
class TorsoBehaviour;

// The suit of a character: putting items on its slots with their effects and sounds, the
// element that sets the look of its attacks, repairs, and what the engaged suit starts: the
// celebration, the garage door, the walk-out to the start line and, for a classic level, the
// start itself.
class CharacterSuit final : public CharacterPart {
public:
    // The garage, its door and the start border the walk-out uses (the player's figure only).
    void FindGarage();
    void ApplySuitItem(GameObject* item, const std::string& itemId);
    void ApplySpecificSuit(const std::string& bodyId, const std::string& handsId, const std::string& legsId,
                           const std::string& helmetId, const std::string& elementId);
    void ApplyUnderwearColor(const std::string& itemId, TorsoBehaviour* torso);
    void RepairSuitPart();
    void RepairWholeSuit();
    void OnSuitEngaged();
    // A rival dresses itself in a suit drawn at random: each department draws its own item
    // number from 1 to 7, so rivals wear mixed suits.
    static constexpr int kBotSuitNumbers = 7;
    static std::array<std::string, 5> DrawBotSuit();
    void ApplyBotSuit();

    ElementType elementType() const { return _elementType; }

private:
    void WalkOut();
    void ShowStartBorder(bool visible) const;

    Ref<GarageBehaviour> _garage;
    Ref<GarageDoorBehaviour> _garageDoor;
    Ref<StartBorderBehaviour> _startBorder;
    ElementType _elementType = ElementType::Gem;
};

}  // namespace kestrel
