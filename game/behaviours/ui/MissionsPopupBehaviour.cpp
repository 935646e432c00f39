/*
 * Keeps the active missions in step between the profile, which stores them as text, the _missions
 * list and the rows on screen. LoadActiveMissions parses and repairs the text, Initialize hands
 * each entry to the row of the same index, and UpdatePlayerData writes the list back with paid or
 * expired missions swapped. The swap goes to the profile alone: _missions and the rows show the
 * old mission until the next Initialize.
 */
#include "game/behaviours/ui/MissionsPopupBehaviour.h"

#include <array>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/MissionUIItem.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/configs/ConfigLoader.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

namespace {

// Progress is not capped at the target, but it must not wrap around either.
int AddProgress(int progress, int count) { return SaturatingAdd(progress, count); }

}  // namespace

void MissionsPopupBehaviour::Awake() {
    // Records set in the scene take precedence. If loading fails the list stays empty,
    // LoadActiveMissions then returns nothing, and the size check in UpdatePlayerData keeps the
    // stored missions from being overwritten.
    if (missionConfigs.configs.empty()) {
        ConfigResult<MissionConfigs> loaded = ConfigLoader::Load<MissionConfigs>();
        if (loaded) {
            missionConfigs = std::move(loaded).value();
        } else {
            Log::Error("{}; the missions keep no progress", loaded.error());
        }
    }
    if (shopItemConfigs.configs.empty()) shopItemConfigs = ShopItemCatalog::Get();
}

void MissionsPopupBehaviour::Start() {
    if (EventsManager* bus = GameContext::FindEvents())
        _subscriptions += bus->MissionRewardReceived.Subscribe(this, &MissionsPopupBehaviour::OnMissionRewardReceived);
}

void MissionsPopupBehaviour::OnDestroy() {
    _subscriptions.Reset();
    PopupScreenBehaviour::OnDestroy();
}

void MissionsPopupBehaviour::Open() {
    ShowPopup();
    Initialize();
}

// Rewards taken while the popup was open may have been the last ones waiting, so the lobby checks
// its mark again.
void MissionsPopupBehaviour::Close() {
    HidePopup();
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) lobby->CheckMissionIndicatorState();
}

MissionBook::LockedItems MissionsPopupBehaviour::CountLockedItems() const {
    MissionBook::LockedItems locked;
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return locked;
    // Read once: every look-up would copy the whole list again.
    const std::string unlocked = profile->UnlockedItems();
    for (const ShopItemConfig& item : shopItemConfigs.configs) {
        if (PlayerDataManager::IsUnlockedIn(unlocked, item.id)) continue;
        switch (item.type) {
            case ShopItemType::Vip: ++locked.vip; break;
            case ShopItemType::Epic: ++locked.epic; break;
            case ShopItemType::Rare: ++locked.rare; break;
        }
    }
    return locked;
}

std::string MissionsPopupBehaviour::DefaultMissions() const {
    return MissionBook::DefaultMissions(CountLockedItems().vip);
}

std::vector<MissionsPopupBehaviour::ActiveMission> MissionsPopupBehaviour::LoadActiveMissions() {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return {};
    // Without the mission records nothing can be matched, and the stored text is left alone.
    if (missionConfigs.configs.empty()) return {};
    const std::string stored = profile->ActiveMissions();
    const MissionBook book(missionConfigs);
    std::vector<ActiveMission> missions = book.Repair(stored, CountLockedItems(), ExtensionMethods::ShuffleRandom());
    // Compares parsed entries rather than text, so the profile is written only when the repair
    // changed a mission or its progress.
    if (missions != MissionBook::ReadEntries(stored)) profile->SetActiveMissions(MissionBook::Format(missions));
    return missions;
}

// A mission whose id has no record leaves its row as it was. Passing this lets a row report its
// expired window through UpdatePlayerData.
void MissionsPopupBehaviour::Initialize() {
    _missions = LoadActiveMissions();
    for (std::size_t i = 0; i < missionItems.size() && i < _missions.size(); ++i) {
        MissionUIItem* row = missionItems[i].Get();
        const MissionConfig* config = missionConfigs.Find(_missions[i].id);
        if (row != nullptr && config != nullptr) row->Initialize(*config, _missions[i].progress, this);
    }
}

// Works on a copy, so each call derives the replacements afresh from the missions as loaded. With
// rows 0 and 2 paid in turn, the second call picks for row 0 again too, and its list is the one
// that stays. A list that is not complete, such as the empty one before the first load, is never
// stored.
void MissionsPopupBehaviour::UpdatePlayerData() {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr || static_cast<int>(_missions.size()) != kMissionCount) return;
    std::vector<ActiveMission> stored = _missions;
    std::vector<std::string> currentIds;
    for (const ActiveMission& mission : _missions) currentIds.push_back(mission.id);
    const MissionBook book(missionConfigs);
    for (std::size_t i = 0; i < stored.size() && i < missionItems.size(); ++i) {
        const MissionUIItem* row = missionItems[i].Get();
        // A row's flags count only for the mission it shows; a row left unfilled must not retire
        // another mission.
        if (row == nullptr || row->Id() != stored[i].id) continue;
        if (row->IsRewardReceived() || row->IsTimerElapsed()) {
            stored[i] = {book.NextMissionId(currentIds, CountLockedItems(), ExtensionMethods::ShuffleRandom()), 0};
            // Lets a second pick in the same call take the first into account.
            currentIds.push_back(stored[i].id);
        }
    }
    profile->SetActiveMissions(MissionBook::Format(stored));
}

void MissionsPopupBehaviour::UpdateMissionProgress(int coinsCollected, int levelsCompleted, int enemiesDefeated,
                                                   int bossesDefeated, int wallsDestroyed, int rareItemsUnlocked,
                                                   int epicItemsUnlocked, int vipItemsUnlocked) {
    // Reloads first, so the counts are added to what the profile holds now. The rows are filled
    // before the adding and so show the earlier progress; a time-limited row given a new mission
    // also starts its window here.
    Initialize();
    if (static_cast<int>(_missions.size()) != kMissionCount) return;
    // In the order of the mission types.
    const std::array<std::pair<MissionType, int>, 8> counts = {{
        {MissionType::CollectCoins, coinsCollected},
        {MissionType::CompleteLevels, levelsCompleted},
        {MissionType::DefeatEnemies, enemiesDefeated},
        {MissionType::DefeatBoss, bossesDefeated},
        {MissionType::DestroyWalls, wallsDestroyed},
        {MissionType::UnlockRareItems, rareItemsUnlocked},
        {MissionType::UnlockEpicItems, epicItemsUnlocked},
        {MissionType::UnlockVipItems, vipItemsUnlocked},
    }};
    for (const auto& [type, count] : counts) {
        // Progress can therefore only grow: a coin mission at 120 with 80 coins collected is
        // stored at 200. Every mission of the type receives the full count.
        if (count <= 0) continue;
        for (ActiveMission& mission : _missions) {
            const MissionConfig* config = missionConfigs.Find(mission.id);
            if (config != nullptr && config->type == type) mission.progress = AddProgress(mission.progress, count);
        }
    }
    UpdatePlayerData();
}

// Reads the profile instead of _missions, so it answers correctly before the popup was ever
// opened. It neither repairs nor writes anything.
bool MissionsPopupBehaviour::IsThereAnyCompletedMissions() const {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return false;
    for (const ActiveMission& mission : MissionBook::ReadEntries(profile->ActiveMissions())) {
        const MissionConfig* config = missionConfigs.Find(mission.id);
        if (config != nullptr && mission.progress >= config->target) return true;
    }
    return false;
}

}  // namespace kestrel
