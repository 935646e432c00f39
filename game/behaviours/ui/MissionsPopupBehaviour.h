#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/rewards/MissionBook.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/configs/MissionConfigs.h"
#include "game/configs/ShopItemConfigs.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class MidUIBehaviour;
class MissionUIItem;

// The missions popup of the lobby: five rows read from the profile, each paying its reward
// once complete; a paid or expired mission is replaced in the profile at once.
class MissionsPopupBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr int kMissionCount = MissionBook::kMissionCount;
    static constexpr int kMinLockedVipItems = MissionBook::kMinLockedVipItems;

    using ActiveMission = MissionBook::ActiveMission;

    // Set in the scene; left empty, they are read from the content folder when created.
    MissionConfigs missionConfigs;
    // The suit items, to count the locked ones.
    ShopItemConfigs shopItemConfigs;
    // Exactly five rows, in order; the popup works on the stored missions without them.
    std::vector<Ref<MissionUIItem>> missionItems;
    Ref<MidUIBehaviour> midUIBehaviour;

    void Open();
    void Close();
    // Reloads the rows from the profile, repairing a damaged list.
    void Initialize();
    // Adds each positive count to the missions of the matching type and stores the missions.
    void UpdateMissionProgress(int coinsCollected, int levelsCompleted, int enemiesDefeated, int bossesDefeated,
                               int wallsDestroyed, int rareItemsUnlocked, int epicItemsUnlocked, int vipItemsUnlocked);
    // Stores the missions; a paid or expired row's mission is replaced by a new one at 0.
    void UpdatePlayerData();
    bool IsThereAnyCompletedMissions() const;

    // The stored missions, repaired (and written back when the repair changed them).
    std::vector<ActiveMission> LoadActiveMissions();
    // "collect_coins_500:0, ..." with the VIP mission while enough VIP items are locked.
    std::string DefaultMissions() const;
    MissionBook::LockedItems CountLockedItems() const;
    const std::vector<ActiveMission>& missions() const { return _missions; }

    static std::string FormatActiveMissions(const std::vector<ActiveMission>& missions) {
        return MissionBook::Format(missions);
    }
    static std::vector<ActiveMission> ReadEntries(std::string_view text) { return MissionBook::ReadEntries(text); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloseButtonClicked() override { Close(); }

private:
    void OnMissionRewardReceived(RewardType, int) { UpdatePlayerData(); }

    std::vector<ActiveMission> _missions;
    Subscriptions _subscriptions;
};

}  // namespace kestrel
