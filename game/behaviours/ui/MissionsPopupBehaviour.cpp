#include "game/behaviours/ui/MissionsPopupBehaviour.h"

#include <array>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/configs/ConfigLoader.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

int WholeNumberOrZero(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// Progress is not capped at the target, but it must not wrap around either.
int AddProgress(int progress, int count) { return SaturatingAdd(progress, count); }

}  // namespace

void MissionsPopupBehaviour::Awake() {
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

void MissionsPopupBehaviour::Open() {
    ShowPopup();
    LoadActiveMissions();
}

void MissionsPopupBehaviour::Close() {
    HidePopup();
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) lobby->CheckMissionIndicatorState();
}

std::vector<MissionsPopupBehaviour::ActiveMission> MissionsPopupBehaviour::ReadEntries(
    std::string_view text) {
    std::vector<ActiveMission> entries;
    text = Trim(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (piece.empty()) continue;
        const std::size_t colon = piece.find(':');
        ActiveMission entry;
        entry.id = std::string(piece.substr(0, colon));
        if (colon != std::string_view::npos) {
            std::string_view rest = piece.substr(colon + 1);
            entry.progress = WholeNumberOrZero(rest.substr(0, rest.find(':')));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<MissionsPopupBehaviour::ActiveMission> MissionsPopupBehaviour::ParseActiveMissions() const {
    std::vector<ActiveMission> missions;
    GameContext* game = GameContext::Find();
    if (game == nullptr) return missions;
    for (ActiveMission& entry : ReadEntries(game->PlayerData().ActiveMissions())) {
        if (missionConfigs.Find(entry.id) == nullptr) continue;
        missions.push_back(std::move(entry));
        if (static_cast<int>(missions.size()) == kMissionCount) break;
    }
    return missions;
}

std::vector<MissionsPopupBehaviour::ActiveMission> MissionsPopupBehaviour::LoadActiveMissions() const {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return {};
    PlayerDataManager& profile = game->PlayerData();
    if (profile.ActiveMissions().empty()) profile.SetActiveMissions(DefaultMissions());
    std::vector<ActiveMission> missions = ParseActiveMissions();
    if (static_cast<int>(missions.size()) != kMissionCount) {
        profile.SetActiveMissions(DefaultMissions());
        missions = ParseActiveMissions();
    }
    return missions;
}

int MissionsPopupBehaviour::LockedVipItems() const {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return 0;
    const PlayerDataManager& profile = game->PlayerData();
    int locked = 0;
    for (const ShopItemConfig& item : shopItemConfigs.configs) {
        if (item.type == ShopItemType::Vip && !profile.IsUnlocked(item.id)) ++locked;
    }
    return locked;
}

std::string MissionsPopupBehaviour::DefaultMissions() const {
    std::string text =
        "collect_coins_500:0, complete_levels_5:0, defeat_enemies_600:0, defeat_the_boss_1:0, ";
    text += LockedVipItems() < kMinLockedVipItems ? "destroy_walls_5" : "unlock_vip_items_5";
    text += ":0";
    return text;
}

std::string MissionsPopupBehaviour::FormatActiveMissions(const std::vector<ActiveMission>& missions) {
    std::string text;
    for (const ActiveMission& mission : missions)
        text += mission.id + ":" + std::to_string(mission.progress) + ",";
    return text;
}

void MissionsPopupBehaviour::UpdateMissionProgress(int coinsCollected, int levelsCompleted,
                                                   int enemiesDefeated, int bossesDefeated,
                                                   int wallsDestroyed, int rareItemsUnlocked,
                                                   int epicItemsUnlocked, int vipItemsUnlocked) {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    std::vector<ActiveMission> missions = LoadActiveMissions();
    // Without the mission records nothing can be matched, and the stored text is left alone.
    if (static_cast<int>(missions.size()) != kMissionCount) return;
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
        if (count <= 0) continue;
        for (ActiveMission& mission : missions) {
            const MissionConfig* config = missionConfigs.Find(mission.id);
            if (config != nullptr && config->type == type)
                mission.progress = AddProgress(mission.progress, count);
        }
    }
    game->PlayerData().SetActiveMissions(FormatActiveMissions(missions));
}

bool MissionsPopupBehaviour::IsThereAnyCompletedMissions() const {
    for (const ActiveMission& mission : ParseActiveMissions()) {
        const MissionConfig* config = missionConfigs.Find(mission.id);
        if (config != nullptr && mission.progress >= config->target) return true;
    }
    return false;
}

}  // namespace kestrel
