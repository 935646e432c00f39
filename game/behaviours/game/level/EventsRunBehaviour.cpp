/*
 * Drives an events run from StartRun to its end: Update lets the lead-in pass, adds game time to a
 * running total and hands that to the mode's clock, which answers with the enemies to spawn and
 * whether time is up. In survival a finished wave halts the clock until ChooseReward starts the
 * next one or FinishRun ends the game; the don't-die countdown runs once and ends in a win. Both
 * modes share the lead-in, elapsed time and wave number, which are set anew at each start. HUD,
 * arena and profile may be absent.
 */
#include "game/behaviours/game/level/EventsRunBehaviour.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EventsDontDieArenaBehaviour.h"
#include "game/behaviours/modes/events/SurvivalRewardChoice.h"
#include "game/behaviours/ui/EventsRunHudBehaviour.h"
#include "game/behaviours/ui/screens/ChooseRewardScreenUIBehaviour.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

void EventsRunBehaviour::Start() {
    if (!arena) arena = gameObject()->GetComponent<EventsDontDieArenaBehaviour>();
}

void EventsRunBehaviour::StartRun(CharacterBehaviour* character) {
    if (character == nullptr) return;
    _character = character;
    _mode = character->CurrentGameMode();
    // In any other mode the call ends here, with the mode stored but no clock started.
    if (_mode != GameMode::EventsSurvival && _mode != GameMode::EventsDontDie) return;
    character->SetSurvivalHud(this);
    _running = true;
    if (!arena) arena = gameObject()->GetComponent<EventsDontDieArenaBehaviour>();
    FindHud();
    if (_mode == GameMode::EventsSurvival) {
        // StartNextSurvivalWave counts up first, so the first wave played is 1.
        _wave = 0;
        if (EventsRunHudBehaviour* view = hud.Get()) view->ShowSurvivalWaveBar();
        StartNextSurvivalWave();
    } else {
        if (EventsRunHudBehaviour* view = hud.Get()) view->ShowDontDieNotice();
        StartDontDieTimer();
    }
}

// The run's HUD under the top layer, unless it was handed over.
void EventsRunBehaviour::FindHud() {
    if (hud) return;
    GameObject* top = GameObject::Find("TopUI");
    Transform* view = top != nullptr ? top->transform()->Find("EventsRun") : nullptr;
    if (view != nullptr) hud = view->GetComponent<EventsRunHudBehaviour>();
}

void EventsRunBehaviour::Update() {
    if (!_running) return;
    CharacterBehaviour* character = _character.Get();
    // Death or a completed level ends the run for good; only another StartRun sets _running again.
    if (character == nullptr || character->IsDead() || character->levelCompleted()) {
        _running = false;
        return;
    }
    const float dt = Time::deltaTime();
    if (_mode == GameMode::EventsSurvival) UpdateSurvival(dt);
    else UpdateDontDie(dt);
}

// The lead-in before a clock (the survival wave's 2 s, the don't-die notice's 2.5 s) is a
// delayed call and runs on real time, slow motion or not; the clocks run on game time. Returns
// the game time of this frame left for the clock once the lead-in is over, or 0 while it runs.
float EventsRunBehaviour::SpendLeadIn(float dt) {
    if (_delay <= 0.0f) return dt;
    const float real = Time::unscaledDeltaTime();
    _delay -= real;
    if (_delay > 0.0f) return 0.0f;
    // The part of the frame after the lead-in ended, in the clock's time.
    return real > 0.0f ? dt * (-_delay / real) : 0.0f;
}

// ---- survival

void EventsRunBehaviour::StartNextSurvivalWave() {
    _waveFinished = false;
    _choosing = false;
    ++_wave;
    PlayerDataManager* profile = GameContext::FindPlayerData();
    // Raised before the analytics call below, so the reported count includes this wave.
    if (profile != nullptr)
        profile->SetNumberOfEventsSurvivalStarts(SaturatingAdd(profile->NumberOfEventsSurvivalStarts(), 1));
    if (CharacterBehaviour* character = _character.Get()) character->SetCurrentSurvivalWave(_wave);
    if (EventsRunHudBehaviour* view = hud.Get()) view->SetWave(_wave);
    if (profile != nullptr)
        if (AnalyticsManager* analytics = GameContext::FindAnalytics())
            analytics->StageStartEventsSurvival(_wave, profile->NumberOfEventsSurvivalStarts());
    // A fresh clock for each wave, matched by the elapsed time going back to zero below; without a
    // profile the fast cheat counts as off.
    _waveClock.emplace(_wave, profile != nullptr && profile->FastEventsCheatEnabled());
    _delay = SurvivalWaveClock::kStartDelaySeconds;
    _elapsed = 0.0f;
}

void EventsRunBehaviour::UpdateSurvival(float dt) {
    if (!_waveClock || _waveFinished) return;
    if (_delay > 0.0f) {
        dt = SpendLeadIn(dt);
        // SpendLeadIn also returns 0 when the lead-in ends exactly with the frame, so _delay, not
        // dt, tells whether it is over.
        if (_delay > 0.0f) return;
    }
    _elapsed += dt;
    EventsDontDieArenaBehaviour* a = arena.Get();
    // Looked at before this frame's spawns; with no arena the field counts as clear, since nothing
    // can be spawned.
    const bool clear = a == nullptr || !a->HasEnemiesLeft();
    const SurvivalWaveClock::Tick tick = _waveClock->Update(_elapsed, clear);
    for (int i = 0; i < tick.spawns && a != nullptr; ++i) a->RespawnNewEnemies(_wave);
    if (tick.finished) OnSurvivalWaveFinished();
}

void EventsRunBehaviour::OnSurvivalWaveFinished() {
    CharacterBehaviour* character = _character.Get();
    // A dead character gets no choice: the wave stays unfinished and the next Update stops the
    // run.
    if (character == nullptr || character->IsDead()) return;
    _waveFinished = true;
    _choosing = true;
    if (PlayerDataManager* profile = GameContext::FindPlayerData())
        if (AnalyticsManager* analytics = GameContext::FindAnalytics())
            analytics->StageFinishEventsSurvival(_wave, profile->NumberOfEventsSurvivalStarts(), "win");
    // Dealt before the callback and the screen, so both find the new offer in place.
    _offered = SurvivalRewardChoice::Deal(_wave, ExtensionMethods::ShuffleRandom());
    if (onWaveCleared) onWaveCleared(_wave);
    if (ChooseRewardScreenUIBehaviour* screen = FindObjectOfType<ChooseRewardScreenUIBehaviour>(true)) {
        // The callbacks go through a Ref and do nothing if this behaviour is gone by the time the
        // screen calls them.
        Ref<EventsRunBehaviour> self(this);
        screen->Open(
            _wave, _offered,
            [self](SurvivalRewardType type) {
                if (EventsRunBehaviour* run = self.Get()) run->ChooseReward(type);
            },
            [self] {
                if (EventsRunBehaviour* run = self.Get()) run->FinishRun();
            });
    }
}

namespace {

// ChooseReward and FinishRun can also be called directly, not through the screen, which may then
// still be open.
void CloseChoiceScreen() {
    if (ChooseRewardScreenUIBehaviour* screen = FindObjectOfType<ChooseRewardScreenUIBehaviour>(true);
        screen != nullptr && screen->IsOpened())
        screen->Close();
}

}  // namespace

bool EventsRunBehaviour::ChooseReward(SurvivalRewardType type) {
    if (!_choosing) return false;
    // Cleared before the screen closes, so a second call, even one made during the closing, is
    // turned away.
    _choosing = false;
    CloseChoiceScreen();
    if (CharacterBehaviour* character = _character.Get()) character->ApplySurvivalReward(type);
    StartNextSurvivalWave();
    return true;
}

bool EventsRunBehaviour::FinishRun() {
    if (!_choosing) return false;
    _choosing = false;
    CloseChoiceScreen();
    _running = false;
    if (CharacterBehaviour* character = _character.Get()) character->UpdateMissionsProgress(false);
    // The arena listens for a completed level and sets off its fireworks; the run is already
    // stopped, so no clock ticks on.
    if (GameContext* game = GameContext::Find()) game->Events().RaiseLevelCompleted();
    return true;
}

void EventsRunBehaviour::UpdateSurvivalEventBars(int coinsCollected, int gemsCollected,
                                                 const Vec3& initialWorldPosition) {
    if (EventsRunHudBehaviour* view = hud.Get())
        view->UpdateSurvivalEventBars(coinsCollected, gemsCollected, initialWorldPosition);
}

void EventsRunBehaviour::UpdateGemsBonusLabel(int gemsCollected) {
    if (EventsRunHudBehaviour* view = hud.Get()) view->UpdateGemsBonusLabel(gemsCollected);
}

void EventsRunBehaviour::UpdateCoinsBonusLabel(int coinsCollected) {
    if (EventsRunHudBehaviour* view = hud.Get()) view->UpdateCoinsBonusLabel(coinsCollected);
}

// ---- don't die

void EventsRunBehaviour::StartDontDieTimer() {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    const int stage = profile != nullptr ? profile->EventDontDieCurrentStage() : 1;
    // The stage takes the place of the wave number, so CurrentSurvivalWave answers in this mode
    // too.
    _wave = stage;
    if (CharacterBehaviour* character = _character.Get()) character->SetCurrentSurvivalWave(stage);
    _countdown.emplace(stage, profile != nullptr && profile->FastEventsCheatEnabled());
    _delay = DontDieCountdown::kNoticeSeconds;
    _elapsed = 0.0f;
    // Shown now because UpdateDontDie leaves the label alone until the notice is over.
    if (EventsRunHudBehaviour* view = hud.Get()) view->SetTimerText(_countdown->Label());
}

void EventsRunBehaviour::UpdateDontDie(float dt) {
    if (!_countdown) return;
    if (_delay > 0.0f) {
        dt = SpendLeadIn(dt);
        if (_delay > 0.0f) return;
    }
    _elapsed += dt;
    const DontDieCountdown::Tick tick = _countdown->Update(_elapsed);
    EventsDontDieArenaBehaviour* a = arena.Get();
    for (int i = 0; i < tick.spawns && a != nullptr; ++i) a->RespawnNewEnemies(_countdown->stage());
    if (EventsRunHudBehaviour* view = hud.Get()) view->SetTimerText(_countdown->Label());
    if (tick.finished) OnTimerFinished();
}

void EventsRunBehaviour::OnTimerFinished() {
    // Stopped whatever the character's state; the win below goes only to one who is alive and has
    // not already completed the level.
    _running = false;
    if (EventsRunHudBehaviour* view = hud.Get()) view->HideDontDieTimer();
    CharacterBehaviour* character = _character.Get();
    if (character == nullptr || character->IsDead() || character->levelCompleted()) return;
    character->InitiateGameEndSuccessDontDieMode();
}

}  // namespace kestrel
