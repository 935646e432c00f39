#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/game/combat/SurvivalHud.h"
#include "game/behaviours/modes/events/DontDieCountdown.h"
#include "game/behaviours/modes/events/SurvivalWaveClock.h"
#include "game/configs/GameMode.h"
#include "game/configs/SurvivalRewardType.h"

namespace kestrel {

class CharacterBehaviour;
class EventsDontDieArenaBehaviour;
class EventsRunHudBehaviour;

// The clock of an events run, on game time: the survival waves with their spawns and the
// bonus choice between two waves, or the don't-die countdown that wins the stage when it runs
// out. The character starts the run once it is prepared for the event, and asks it whether a
// wave is over (no damage then) and shows its kill tallies through it.
class EventsRunBehaviour final : public Behaviour, public SurvivalHud {
public:
    Ref<EventsDontDieArenaBehaviour> arena;
    // The run's HUD (optional): the wave bar, its bonus fly-ins and the countdown.
    Ref<EventsRunHudBehaviour> hud;

    // Starts the run of the character's mode (survival or don't die).
    void StartRun(CharacterBehaviour* character);

    // ---- survival
    void StartNextSurvivalWave();
    // The wave is cleared and a bonus waits to be chosen.
    bool IsChoosingReward() const { return _choosing; }
    // The three bonuses on offer, in card order.
    const std::array<SurvivalRewardType, 3>& OfferedRewards() const { return _offered; }
    // Applies the bonus and starts the next wave; ignored unless a choice is open.
    bool ChooseReward(SurvivalRewardType type);
    // Ends the run now: a completed game with what was gathered.
    bool FinishRun();
    // Called when a wave is cleared (the reward choice screen opens from here).
    std::function<void(int wave)> onWaveCleared;

    // ---- the SurvivalHud the character reads
    bool IsSurvivalWaveFinished() const override { return _waveFinished; }
    int CurrentSurvivalWave() const override { return _wave; }
    void UpdateSurvivalEventBars(int coinsCollected, int gemsCollected, const Vec3& initialWorldPosition) override;
    void UpdateGemsBonusLabel(int gemsCollected) override;
    void UpdateCoinsBonusLabel(int coinsCollected) override;

    // ---- don't die
    void StartDontDieTimer();
    float TimeLeft() const { return _countdown ? _countdown->remainingSeconds() : 0.0f; }

    GameMode mode() const { return _mode; }
    bool running() const { return _running; }

    void Start() override;
    void Update() override;

private:
    void FindHud();
    void UpdateSurvival(float dt);
    void UpdateDontDie(float dt);
    float SpendLeadIn(float dt);
    void OnSurvivalWaveFinished();
    void OnTimerFinished();

    Ref<CharacterBehaviour> _character;
    GameMode _mode = GameMode::Battle;
    bool _running = false;
    int _wave = 0;
    bool _waveFinished = false;
    bool _choosing = false;
    std::array<SurvivalRewardType, 3> _offered{};
    float _delay = 0.0f;
    float _elapsed = 0.0f;
    std::optional<SurvivalWaveClock> _waveClock;
    std::optional<DontDieCountdown> _countdown;
};

}  // namespace kestrel
