#pragma once

#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

struct SpriteDesc;

// The sprites of the suit items (a small and a big icon per item, named by the item's `icon`
// and `bigIcon`) and of the garage's tags, drawn procedurally: the department's silhouette in
// the item's colours, with its number.
class SuitIcons {
public:
    static constexpr const char* kTagBackground = "garage_tag_background";
    static constexpr const char* kTicket = "garage_ticket";
    static constexpr const char* kVideo = "garage_video";
    static constexpr const char* kLoader = "garage_loader";
    static constexpr const char* kNewBadge = "garage_new_badge";

    // Every item of the shop item records, and the garage's own sprites.
    static void Register();
    static void Register(const ShopItemConfigs& items);

    static SpriteDesc SmallIcon(const ShopItemConfig& config);
    static SpriteDesc BigIcon(const ShopItemConfig& config);
};

}  // namespace kestrel
