/*
 * Names the places in the game that can offer a rewarded video, as plain string constants without
 * state or code. Callers pass one of them to the ad manager as the placement. Because the text
 * itself is what gets reported, a changed value would count as a new placement and cut it off from
 * its earlier figures; the constant's name can change freely.
 */
#pragma once

namespace kestrel {

// Where a rewarded video was asked for; the value is the placement sent to analytics and to
// the ad service.
class AdPlacement {
public:
    static constexpr const char* GameEndSuccessGetX3Battle = "gameend_success_get_x3_battle";
    static constexpr const char* GameEndSuccessUnlockSuitBattle = "gameend_success_unlock_suit_battle";
    static constexpr const char* GameEndSuccessGetX3Pvp = "gameend_success_get_x3_pvp";
    static constexpr const char* GameEndSuccessGetX3Survival = "gameend_success_get_x3_survival";
    static constexpr const char* GameEndSuccessGetX3DontDie = "gameend_success_get_x3_dont_die";
    static constexpr const char* ShopRewardCoins = "shop_reward_coins";
    static constexpr const char* ShopUnlockVipItem = "shop_unlock_vip_item";
    static constexpr const char* LobbyUnlockVipItem = "lobby_unlock_vip_item";
    static constexpr const char* PvpModeEnterNowReward = "pvp_mode_enter_now_reward";
    // The hyphen is part of the reported value, so keep it when editing or copying this string.
    static constexpr const char* EventLobbyVipSuitReward = "event_lobby_vip-suit_reward";
    static constexpr const char* IapShopTicketCoinsReward = "iap_shop_ticket_coins_reward";
    static constexpr const char* IapShopFreeCoinsReward = "iap_shop_free_coins_reward";
    static constexpr const char* IapShopFreeGemsReward = "iap_shop_free_gems_reward";
    static constexpr const char* ChestsGetKeysReward = "chests_get_keys_reward";
};

}  // namespace kestrel
