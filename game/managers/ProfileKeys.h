#pragma once

#include <string_view>

namespace kestrel {

// The suit items a new profile owns, separated by single spaces.
inline constexpr std::string_view kDefaultUnlockedItems =
    "body_1 hands_1 legs_1 helmet_1 element_1 element_2 element_3 element_4";

}  // namespace kestrel

// The save format: every key of the player's profile with its type and its default, in the
// order `dump profile` lists them. PlayerDataManager's accessors (named after the keys), its
// key table, the defaults, the script driver's `profile set` / `dump profile` and the reset
// are all made from this one list, so a key is added, renamed or given a new default here
// and nowhere else. Names and encodings are what existing saves hold: never change them.
//
// X(Type, Name, Default). Types:
//   Int, Float          a 32-bit value
//   Bool                an integer: reads true exactly when it is 1; written as 1 or 0
//   UtcDate, LocalDate  a string of the decimal tick count written on that clock; "0", missing
//                       or unparsable is the unset date (the default column says "unset")
//   String              a string
//   Mode                a GameMode by enumerator name; anything but "PvP", "EventsSurvival"
//                       or "EventsDontDie" reads as Battle
//   Id                  a string generated and stored on the first read (no setter)
//
// The string formats: UnlockedItems holds item ids appended without separators (test
// membership with IsUnlocked); NewItems "id," per unseen item; VipItemsProgress "id=N" per
// VIP item; ActiveMissions "missionId:progress," per active mission; UniqueUserId a lowercase
// version-4 UUID; LastLevelStartParams the JSON text of the last level-start analytics
// parameters.
#define KESTREL_PROFILE_KEYS(X)                                \
    X(Int, TotalCoins, 0)                                      \
    X(Int, TotalGems, 0)                                       \
    X(Int, TotalTickets, 0)                                    \
    X(Int, KeysCollected, 0)                                   \
    X(Int, CurrentLevel, 1)                                    \
    X(Int, NumberOfGameStarts, 0)                              \
    X(Int, CurrentPvpRound, 1)                                 \
    X(Int, CurrentLeaderboardPlace, 7625)                      \
    X(Int, CurrentEventPrizeIndex, 0)                          \
    X(Int, EventDontDieCurrentStage, 0)                        \
    X(Int, CurrentEventDontDieNumber, 1)                       \
    X(Int, CurrentEventSurvivalNumber, 1)                      \
    X(Int, NumberOfEventsSurvivalStarts, 0)                    \
    X(UtcDate, EventDontDieCompletedDate, unset)               \
    X(UtcDate, EventEndlessSurvivalCompletedDate, unset)       \
    X(Bool, EventDontDiePaid, false)                           \
    X(Bool, EventEndlessSurvivalPaid, false)                   \
    X(Bool, LastGameEndWasDontDieEvent, false)                 \
    X(Bool, LastGameEndWasFailedDontDieEvent, false)           \
    X(Bool, LastGameEndWasEndlessSurvivalEvent, false)         \
    X(Bool, LastGameEndWasFailedEndlessSurvivalEvent, false)   \
    X(UtcDate, PvPTimerStart, unset)                           \
    X(Float, RobotAssemblyProgress, 0.0f)                      \
    X(Int, CurrentCharRobotIndex, 0)                           \
    X(Int, CurrentBossRobotIndex, 0)                           \
    X(Int, CurrentSuitForRewardOfferIndex, 0)                  \
    X(String, UnlockedItems, ::kestrel::kDefaultUnlockedItems) \
    X(String, NewItems, "")                                    \
    X(String, VipItemsProgress, "")                            \
    X(String, ActiveMissions, "")                              \
    X(UtcDate, MissionTimerStart, unset)                       \
    X(UtcDate, CoinsRewardTimerStarted, unset)                 \
    X(UtcDate, GemsRewardTimerStarted, unset)                  \
    X(UtcDate, TicketCoinsRewardTimerStarted, unset)           \
    X(Bool, CoinsRewardReadyToClaim, false)                    \
    X(Bool, GemsRewardReadyToClaim, false)                     \
    X(Bool, TicketCoinsRewardReadyToClaim, false)              \
    X(LocalDate, LastVipRewardEarnedDate, unset)               \
    X(Bool, GemsWelcomeBonusReceived, false)                   \
    X(Bool, StoreTutorialShown, false)                         \
    X(Bool, RateUsPopupShown, false)                           \
    X(Bool, PvpModeWelcomePopupShown, false)                   \
    X(Bool, SoundEnabled, true)                                \
    X(Bool, VibrationEnabled, true)                            \
    X(LocalDate, LastSessionDate, unset)                       \
    X(LocalDate, FirstEverSessionDate, unset)                  \
    X(Int, CurrentSessionNumberOfToday, 0)                     \
    X(Bool, IsFirstSessionEver, false)                         \
    X(Bool, LastQuitWasDuringGameplay, false)                  \
    X(Mode, LastQuitWasDuringGameMode, "Battle")               \
    X(Float, UnfinishedLevelProgress, 0.0f)                    \
    X(Float, UnfinishedLevelTimeSpent, 0.0f)                   \
    X(Id, UniqueUserId, generated)                             \
    X(String, LastLevelStartParams, "")                        \
    X(Float, TotalRevenue, 0.0f)                               \
    X(Int, AmountOfAds, 0)                                     \
    X(Bool, UnlockAllItems, false)                             \
    X(Bool, FastEventsCheatEnabled, false)                     \
    X(Bool, FastAssemblyCheatEnabled, false)
