#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/game/character/CharacterPart.h"

namespace kestrel {

class CharacterBehaviour;
class Transform;

// What a character picks up by touching it: coins, the key and wrenches through its trigger,
// rare suit items by walking into them. It keeps the counts of the game (the coins, gems and
// rare items collected and whether the key was found); each coin of the player's is also
// reported on the bus at once, so the level controller can credit it.
class CharacterPickups final : public CharacterPart {
public:
    void OnTriggerEnter(Collider* other) override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    int CoinsCollected() const { return _coinsCollected; }
    // A coin picked up: counted, and announced on the bus (the level controller credits it).
    void CollectCoin();
    int GemsCollected() const { return _gemsCollected; }
    bool IsKeyCollected() const { return _isKeyCollected; }
    int RareItemsCollected() const { return _rareItemsCollected; }
    // What the kills and the bonuses of a survival run pay.
    void AddCoins(int coins) { _coinsCollected += coins; }
    void AddGems(int gems) { _gemsCollected += gems; }

private:
    void FlyAway(Transform* pickup) const;
    // The small burst the character gives off on a coin or key.
    void Pop() const;

    int _coinsCollected = 0;
    int _gemsCollected = 0;
    int _rareItemsCollected = 0;
    bool _isKeyCollected = false;
};

}  // namespace kestrel
