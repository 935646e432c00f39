#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/platform/DateTime.h"
#include "game/configs/GameMode.h"

namespace kestrel {

class SettingsStore;

// How a profile value is kept in the settings store.
enum class ProfileEncoding {
    Int,     // 32-bit integer
    Float,   // 32-bit float
    Bool,    // integer: reads true exactly when it is 1; written as 1 or 0
    Date,    // string of the decimal tick count; "0", missing or unparsable is the unset date
    String,
};

// Which clock the writers of a date key use (readers compare with the same clock).
enum class ProfileClock { None, Utc, Local };

// One row of the save format.
struct ProfileKey {
    std::string_view name;
    ProfileEncoding encoding;
    // Int and Bool (1 or 0) defaults.
    int intDefault = 0;
    float floatDefault = 0.0f;
    std::string_view stringDefault;
    ProfileClock clock = ProfileClock::None;
};

// The player's persistent state: a typed front over SettingsStore::Current(). Nothing is
// cached: every getter reads the store and every setter writes it at once, so increments are
// read-modify-write (`SetTotalCoins(TotalCoins() + n)`). Property names are the store keys;
// they are the save format and must not change.
class PlayerDataManager final : public Behaviour {
public:
    static constexpr std::string_view kDefaultUnlockedItems =
        "body_1 hands_1 legs_1 helmet_1 element_1 element_2 element_3 element_4";

    int TotalCoins() const;
    void SetTotalCoins(int value);
    int TotalGems() const;
    void SetTotalGems(int value);
    int TotalTickets() const;
    void SetTotalTickets(int value);
    int KeysCollected() const;
    void SetKeysCollected(int value);
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    int NumberOfGameStarts() const;
    void SetNumberOfGameStarts(int value);
    int CurrentPvpRound() const;
    void SetCurrentPvpRound(int value);
    int CurrentLeaderboardPlace() const;
    void SetCurrentLeaderboardPlace(int value);
    int CurrentEventPrizeIndex() const;
    void SetCurrentEventPrizeIndex(int value);
    int EventDontDieCurrentStage() const;
    void SetEventDontDieCurrentStage(int value);
    int CurrentEventDontDieNumber() const;
    void SetCurrentEventDontDieNumber(int value);
    int CurrentEventSurvivalNumber() const;
    void SetCurrentEventSurvivalNumber(int value);
    int NumberOfEventsSurvivalStarts() const;
    void SetNumberOfEventsSurvivalStarts(int value);

    // UTC.
    DateTime EventDontDieCompletedDate() const;
    void SetEventDontDieCompletedDate(DateTime value);
    // UTC.
    DateTime EventEndlessSurvivalCompletedDate() const;
    void SetEventEndlessSurvivalCompletedDate(DateTime value);
    bool EventDontDiePaid() const;
    void SetEventDontDiePaid(bool value);
    bool EventEndlessSurvivalPaid() const;
    void SetEventEndlessSurvivalPaid(bool value);
    bool LastGameEndWasDontDieEvent() const;
    void SetLastGameEndWasDontDieEvent(bool value);
    bool LastGameEndWasFailedDontDieEvent() const;
    void SetLastGameEndWasFailedDontDieEvent(bool value);
    bool LastGameEndWasEndlessSurvivalEvent() const;
    void SetLastGameEndWasEndlessSurvivalEvent(bool value);
    bool LastGameEndWasFailedEndlessSurvivalEvent() const;
    void SetLastGameEndWasFailedEndlessSurvivalEvent(bool value);
    // UTC.
    DateTime PvPTimerStart() const;
    void SetPvPTimerStart(DateTime value);

    float RobotAssemblyProgress() const;
    void SetRobotAssemblyProgress(float value);
    int CurrentCharRobotIndex() const;
    void SetCurrentCharRobotIndex(int value);
    int CurrentBossRobotIndex() const;
    void SetCurrentBossRobotIndex(int value);
    int CurrentSuitForRewardOfferIndex() const;
    void SetCurrentSuitForRewardOfferIndex(int value);

    // Unlocked item ids, appended without separators; test membership with IsUnlocked.
    std::string UnlockedItems() const;
    void SetUnlockedItems(const std::string& value);
    // "id," per unseen item.
    std::string NewItems() const;
    void SetNewItems(const std::string& value);
    // "id=N" per VIP item.
    std::string VipItemsProgress() const;
    void SetVipItemsProgress(const std::string& value);
    // "missionId:progress," per active mission.
    std::string ActiveMissions() const;
    void SetActiveMissions(const std::string& value);
    // UTC.
    DateTime MissionTimerStart() const;
    void SetMissionTimerStart(DateTime value);
    // UTC.
    DateTime CoinsRewardTimerStarted() const;
    void SetCoinsRewardTimerStarted(DateTime value);
    // UTC.
    DateTime GemsRewardTimerStarted() const;
    void SetGemsRewardTimerStarted(DateTime value);
    // UTC.
    DateTime TicketCoinsRewardTimerStarted() const;
    void SetTicketCoinsRewardTimerStarted(DateTime value);
    bool CoinsRewardReadyToClaim() const;
    void SetCoinsRewardReadyToClaim(bool value);
    bool GemsRewardReadyToClaim() const;
    void SetGemsRewardReadyToClaim(bool value);
    bool TicketCoinsRewardReadyToClaim() const;
    void SetTicketCoinsRewardReadyToClaim(bool value);
    // Local time.
    DateTime LastVipRewardEarnedDate() const;
    void SetLastVipRewardEarnedDate(DateTime value);
    bool GemsWelcomeBonusReceived() const;
    void SetGemsWelcomeBonusReceived(bool value);
    bool StoreTutorialShown() const;
    void SetStoreTutorialShown(bool value);
    bool RateUsPopupShown() const;
    void SetRateUsPopupShown(bool value);
    bool PvpModeWelcomePopupShown() const;
    void SetPvpModeWelcomePopupShown(bool value);
    bool SoundEnabled() const;
    void SetSoundEnabled(bool value);
    bool VibrationEnabled() const;
    void SetVibrationEnabled(bool value);

    // Local time.
    DateTime LastSessionDate() const;
    void SetLastSessionDate(DateTime value);
    // Local time.
    DateTime FirstEverSessionDate() const;
    void SetFirstEverSessionDate(DateTime value);
    int CurrentSessionNumberOfToday() const;
    void SetCurrentSessionNumberOfToday(int value);
    bool IsFirstSessionEver() const;
    void SetIsFirstSessionEver(bool value);

    bool LastQuitWasDuringGameplay() const;
    void SetLastQuitWasDuringGameplay(bool value);
    // Stored by enumerator name; anything but "PvP", "EventsSurvival" or "EventsDontDie"
    // reads as Battle.
    GameMode LastQuitWasDuringGameMode() const;
    void SetLastQuitWasDuringGameMode(GameMode value);
    float UnfinishedLevelProgress() const;
    void SetUnfinishedLevelProgress(float value);
    float UnfinishedLevelTimeSpent() const;
    void SetUnfinishedLevelTimeSpent(float value);

    // The install id (lowercase version-4 UUID), generated and stored on the first read.
    std::string UniqueUserId() const;
    // JSON text of the last level-start analytics parameters ("" when none).
    std::string LastLevelStartParams() const;
    void SetLastLevelStartParams(const std::string& value);
    float TotalRevenue() const;
    void SetTotalRevenue(float value);
    int AmountOfAds() const;
    void SetAmountOfAds(int value);

    bool UnlockAllItems() const;
    void SetUnlockAllItems(bool value);
    bool FastEventsCheatEnabled() const;
    void SetFastEventsCheatEnabled(bool value);
    bool FastAssemblyCheatEnabled() const;
    void SetFastAssemblyCheatEnabled(bool value);

    // UnlockedItems contains itemId followed by ' ', ',', 'b', 'h', 'l' or 'e', or ends
    // with it. The letters start the department words, so ids appended without a separator
    // are still found while body_1 does not match body_12.
    bool IsUnlocked(std::string_view itemId) const;
    static bool IsUnlockedIn(std::string_view unlockedItems, std::string_view itemId);

    // Writes the store to disk now; false (already logged by the store) when that failed.
    bool ForceSave() const;

    // The save format, in table order.
    static std::span<const ProfileKey> Keys();
    static const ProfileKey* FindKey(std::string_view name);

    // The key's decoded value from the current store: ints and floats as numbers, bools as
    // true/false, dates as ISO-8601 text (UTC ones with "Z", local ones without a zone) or
    // null when unset, strings as strings. UniqueUserId is generated if missing.
    static nlohmann::json ReadDecoded(const ProfileKey& key);
    // Every key, in table order, as one object.
    static nlohmann::ordered_json DumpAll();
    // Parses `text` as the key's type and stores it. Ints and floats as numbers; bools as
    // true/false/1/0; dates as ISO-8601 (UTC keys: converted to UTC; local keys: the written
    // wall-clock time), a tick count, or "unset"; strings as they are. Returns false with
    // `error` set when the text does not fit the type (nothing is written then).
    static bool WriteEncoded(const ProfileKey& key, std::string_view text, std::string& error);

    // Encodings shared with the tests and tools.
    static bool DecodeBool(int stored) { return stored == 1; }
    static DateTime DecodeDate(std::string_view stored);
    static std::string EncodeDate(DateTime value) { return value.ToTicksString(); }
    static GameMode DecodeGameMode(std::string_view stored);
    // A fresh random (version 4) UUID, lowercase with hyphens. Drawn from the system's entropy
    // rather than the seeded game generator: every install must get its own id, and the id
    // takes no part in play.
    static std::string NewUuid();
    // Recorded runs and their replays draw ids from their seed instead, so both make the same.
    static void SeedUuids(std::uint64_t seed);

private:
    static SettingsStore& Store();
};

}  // namespace kestrel
