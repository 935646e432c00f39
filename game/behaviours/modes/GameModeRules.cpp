/*
 * Holds the table that describes the game modes, together with the functions its rows point to.
 * RulesOf turns a mode into its row by using the enum value as an index, so the order of the rows
 * is part of the contract and is checked at compile time. Through a row, callers reach one
 * function that fills the analytics values from the profile and another that books a win. The win
 * functions write to the profile first and then tell the result screen, which may be null without
 * stopping the booking.
 */
#include "game/behaviours/modes/GameModeRules.h"

#include "engine/core/Saturating.h"

#include <array>
#include <cstddef>
#include <string>

#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/modes/events/DontDiePrizes.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/configs/PrizeType.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

using Values = GameBehaviour::LevelAnalyticsValues;

// ---- the analytics level values

Values ClassicValues(const GameBehaviour& game, const PlayerDataManager& profile) {
    // The name is the profile's current level, while the number and loop come from the game, so
    // the name and number need not agree.
    Values v;
    v.levelCount = profile.NumberOfGameStarts();
    v.levelName = profile.CurrentLevel();
    v.levelNumber = game.levelNumber();
    v.levelLoop = game.levelLoop();
    return v;
}

// The rounds and runs count as the level number and the loop alike.
Values RoundValues(int round, const PlayerDataManager& profile) {
    Values v;
    v.levelCount = profile.NumberOfGameStarts();
    v.levelName = 1;
    v.levelNumber = v.levelLoop = round;
    return v;
}

// The game goes unused; it is a parameter because the function has to fit the analyticsValues
// pointer shared by the rows.
Values PvpValues(const GameBehaviour&, const PlayerDataManager& profile) {
    return RoundValues(profile.CurrentPvpRound(), profile);
}

Values SurvivalValues(const GameBehaviour&, const PlayerDataManager& profile) {
    return RoundValues(profile.CurrentEventSurvivalNumber(), profile);
}

// Five stages a pass: the stage within its pass names the level.
Values DontDieValues(const GameBehaviour&, const PlayerDataManager& profile) {
    const int n = profile.CurrentEventDontDieNumber();
    Values v;
    v.levelCount = profile.NumberOfGameStarts();
    // Stage 5 leaves remainder 0 and is named 5; stage 6 is named 1 again.
    v.levelName = n % 5 == 0 ? 5 : n % 5;
    v.levelNumber = n;
    // Subtracting one first keeps the fifth stage in its own pass: 5 gives 4 / 5 + 1 = 1, and 6
    // gives 5 / 5 + 1 = 2. Stages are expected to count from 1.
    v.levelLoop = (n - 1) / 5 + 1;
    return v;
}

// ---- a won game

void BookClassicWin(const GameBehaviour& game, PlayerDataManager& profile, UIBehaviour* ui) {
    const CharacterBehaviour* character = game.Character();
    // Without a character no key is booked, yet the level still advances.
    if (character != nullptr && character->IsKeyCollected())
        profile.SetKeysCollected(SaturatingAdd(profile.KeysCollected(), 1));
    // The level moves on before the screen is called, so a profile read from there on gives the
    // next level, not the one just won.
    profile.SetCurrentLevel(SaturatingAdd(profile.CurrentLevel(), 1));
    if (ui != nullptr)
        ui->ProcessLevelCompletedClassic(game.coinsCollected(), game.multiplierEarned(), game.itemsCollected());
}

void BookPvpWin(const GameBehaviour& game, PlayerDataManager& profile, UIBehaviour* ui) {
    profile.SetCurrentPvpRound(SaturatingAdd(profile.CurrentPvpRound(), 1));
    // Stays empty when the game has no character, and is passed on to the screen like that.
    std::string flag;
    if (const CharacterBehaviour* character = game.Character()) flag = character->PlayerCountrySprite();
    if (ui != nullptr) ui->ProcessLevelCompletedPvp(game.coinsCollected(), flag, game.countryConfigs, game.playerNames);
}

// A survival run pays what the character collected from its kills.
void BookSurvivalRun(const GameBehaviour& game, PlayerDataManager& profile, UIBehaviour* ui) {
    // The zeros stand when there is no character: nothing is paid, but the run number still goes
    // up. Since the survival row sets deathCompletes and has no showLoss, a run ended by death is
    // meant to be booked here too.
    int coins = 0, gems = 0, enemies = 0;
    if (const CharacterBehaviour* character = game.Character()) {
        coins = character->CoinsCollected();
        gems = character->GemsCollected();
        enemies = character->EnemiesKilled();
    }
    profile.SetTotalCoins(SaturatingAdd(profile.TotalCoins(), coins));
    profile.SetTotalGems(SaturatingAdd(profile.TotalGems(), gems));
    profile.SetCurrentEventSurvivalNumber(SaturatingAdd(profile.CurrentEventSurvivalNumber(), 1));
    // The screen takes gems before coins, the reverse of the order used above. All three are plain
    // ints, so the compiler would not notice a swap.
    if (ui != nullptr) ui->ProcessLevelCompletedSurvivalEventMode(gems, coins, enemies);
}

// A won stage pays the prize of its cell in the events lobby's row; the result screen then
// moves the stage on.
void BookDontDieStage(const GameBehaviour& game, PlayerDataManager& profile, UIBehaviour* ui) {
    // Must be read before the stage number goes up, because the row is worked out from the
    // profile. The prize is kept as a local value, so the screen below shows the one that was paid
    // even though the profile already stands at the next stage.
    const DontDiePrize prize = DontDiePrizes::Current(DontDiePrizes::Row(game.eventPrizeConfigs, profile));
    DontDiePrizes::Pay(prize, profile);
    profile.SetCurrentEventDontDieNumber(SaturatingAdd(profile.CurrentEventDontDieNumber(), 1));
    if (ui != nullptr) ui->ProcessLevelCompletedDontDieEventMode(prize.type, prize.amount, prize.itemId);
}

// In GameMode order.
constexpr std::array<GameModeRules, 4> kRules = {{
    {
        .mode = GameMode::Battle,
        .name = "Battle",
        .stub = false,
        .enter = &GameBehaviour::ActivateBattleMode,
        .scene = ModeScene::ClassicLevel,
        .countsDressingSteps = true,
        .turnsBeforeStart = false,
        .showsNameplates = false,
        .dashGuard = DashGuard::Untouchable,
        .dashZoomsOut = true,
        .killsPay = false,
        .wavesPauseHits = false,
        .sparesHits = true,
        .reachFinish = &CharacterBehaviour::InitiateGameEndSuccess,
        .endsWhenRivalsDown = false,
        .deathCompletes = false,
        .analyticsValues = &ClassicValues,
        .bookWin = &BookClassicWin,
        .showLoss = &UIBehaviour::ProcessLevelFailedClassic,
        .pauseStartsCooldown = false,
    },
    {
        .mode = GameMode::PvP,
        .name = "PvP",
        .stub = false,
        .enter = &GameBehaviour::ActivatePvpMode,
        .scene = ModeScene::PvpArena,
        .countsDressingSteps = true,
        .turnsBeforeStart = true,
        .showsNameplates = true,
        .dashGuard = DashGuard::None,
        .dashZoomsOut = false,
        .killsPay = false,
        .wavesPauseHits = false,
        .sparesHits = false,
        .reachFinish = &CharacterBehaviour::InitiateGameEndSuccessPvpMode,
        .endsWhenRivalsDown = true,
        .deathCompletes = false,
        .analyticsValues = &PvpValues,
        .bookWin = &BookPvpWin,
        .showLoss = &UIBehaviour::ProcessLevelFailedPvp,
        .pauseStartsCooldown = true,
    },
    {
        // Waves of enemies until the player dies or finishes; a bonus after each wave.
        .mode = GameMode::EventsSurvival,
        .name = "EventsSurvival",
        .stub = false,
        .enter = &GameBehaviour::ActivateEventsSurvivalMode,
        .scene = ModeScene::EventsArena,
        .countsDressingSteps = false,
        .turnsBeforeStart = false,
        .showsNameplates = false,
        .dashGuard = DashGuard::ThinsHits,
        .dashZoomsOut = true,
        .killsPay = true,
        .wavesPauseHits = true,
        .sparesHits = true,
        .reachFinish = nullptr,
        .endsWhenRivalsDown = false,
        .deathCompletes = true,
        .analyticsValues = &SurvivalValues,
        .bookWin = &BookSurvivalRun,
        .showLoss = nullptr,
        .pauseStartsCooldown = false,
    },
    {
        // Stay alive for the countdown; five stages a cycle, a prize each.
        .mode = GameMode::EventsDontDie,
        .name = "EventsDontDie",
        .stub = false,
        .enter = &GameBehaviour::ActivateEventsDontDieMode,
        .scene = ModeScene::EventsArena,
        .countsDressingSteps = false,
        .turnsBeforeStart = false,
        .showsNameplates = false,
        .dashGuard = DashGuard::ThinsHits,
        .dashZoomsOut = true,
        .killsPay = false,
        .wavesPauseHits = false,
        .sparesHits = true,
        .reachFinish = nullptr,
        .endsWhenRivalsDown = false,
        .deathCompletes = false,
        .analyticsValues = &DontDieValues,
        .bookWin = &BookDontDieStage,
        .showLoss = &UIBehaviour::ProcessLevelFailedEventsMode,
        .pauseStartsCooldown = false,
    },
}};

// Evaluated only by the static_assert below, so a misplaced row stops the build instead of giving
// a mode another mode's rules. If the first two rows were swapped, row 0 would hold PvP, whose
// value is 1, and the check would fail.
constexpr bool RowsInModeOrder() {
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        if (static_cast<std::size_t>(kRules[i].mode) != i) return false;
    }
    // The loop alone would pass with a row too few, as it visits just the rows that exist;
    // comparing with the number of enum entries catches a new mode without a row.
    return kRules.size() == std::size(EnumTraits<GameMode>::entries);
}
static_assert(RowsInModeOrder(), "one row per game mode, in the enum's order");

}  // namespace

// The result refers to the constant table, so it can be kept for as long as the program runs. A
// value outside the table gets the Battle row: 4 is past the last index, and a negative value
// becomes a huge one when cast to size_t.
const GameModeRules& RulesOf(GameMode mode) {
    const auto index = static_cast<std::size_t>(mode);
    return index < kRules.size() ? kRules[index] : kRules[0];
}

}  // namespace kestrel
