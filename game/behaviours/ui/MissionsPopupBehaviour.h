#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/configs/MissionConfigs.h"
#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

class MidUIBehaviour;

// The missions popup of the lobby. Its rows come with the missions screen; for now it keeps
// the five active missions in the profile and adds the progress reports to them.
class MissionsPopupBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr int kMissionCount = 5;
    // VIP items that must still be locked for the VIP mission to be in the default set.
    static constexpr int kMinLockedVipItems = 5;

    // One stored mission.
    struct ActiveMission {
        std::string id;
        int progress = 0;
        friend bool operator==(const ActiveMission&, const ActiveMission&) = default;
    };

    // Set in the scene; left empty, they are read from the content folder when created.
    MissionConfigs missionConfigs;
    // The suit items, to count the locked ones.
    ShopItemConfigs shopItemConfigs;
    Ref<MidUIBehaviour> midUIBehaviour;

    void Open();
    void Close();
    // Adds each positive count to the missions of the matching type and stores the missions.
    void UpdateMissionProgress(int coinsCollected, int levelsCompleted, int enemiesDefeated,
                               int bossesDefeated, int wallsDestroyed, int rareItemsUnlocked,
                               int epicItemsUnlocked, int vipItemsUnlocked);
    bool IsThereAnyCompletedMissions() const;

    // The stored missions that name a known mission, at most five, in their stored order.
    std::vector<ActiveMission> ParseActiveMissions() const;
    // The stored missions, after writing the default set when fewer than five are known.
    std::vector<ActiveMission> LoadActiveMissions() const;
    // "collect_coins_500:0, ..." with the VIP mission while enough VIP items are locked.
    std::string DefaultMissions() const;
    // One "{id}:{progress}," entry per mission.
    static std::string FormatActiveMissions(const std::vector<ActiveMission>& missions);
    // Reads an ActiveMissions text: trims it, splits at commas, skips empty entries, trims
    // each one and splits it at the colon; a progress that is not a whole number reads as 0.
    // Unknown ids are kept here; ParseActiveMissions drops them.
    static std::vector<ActiveMission> ReadEntries(std::string_view text);

protected:
    void Awake() override;
    void OnCloseButtonClicked() override { Close(); }

private:
    int LockedVipItems() const;
};

}  // namespace kestrel
