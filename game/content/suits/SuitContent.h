#pragma once

#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

class DraggableSuitBehaviour;
class ParticleSystem;
class Transform;
class WarehouseManager;

// The suit item templates of every shop item, and the attack and trail effects of the
// seventeen element types, in the warehouse.
//
// A suit item is laid out as:
//   <id>                 DraggableSuitBehaviour, a trigger box the pointer hits
//     Container          turns while the item rests; holds the marked pieces
//     IdleEffect         a glow, sparkles, and VipAura (VipEffectBehaviour) for VIP items
//     RewardTag          the video/ticket price tag (inactive until the garage shows it)
//     NewItemLabel       the "new" badge (inactive until the garage shows it)
class SuitContent {
public:
    // Registers what is missing; items come from the shop item records.
    static void Register(WarehouseManager& warehouse);
    static void Register(WarehouseManager& warehouse, const ShopItemConfigs& items);

    // One suit item, built under `parent`.
    static DraggableSuitBehaviour* BuildSuit(const ShopItemConfig& config, Transform* parent);
    static ParticleSystem* BuildAttackEffect(ElementType element, Transform* parent);
    static ParticleSystem* BuildTrailEffect(ElementType element, Transform* parent);

    static constexpr int kElementTypes = 17;
};

}  // namespace kestrel
