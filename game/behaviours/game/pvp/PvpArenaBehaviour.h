#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/configs/ColorThemeConfigs.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class CoinBehaviour;
class Collider;
class GameObject;
class Label;
class MeshRenderer;
class ParticleSystem;

// The PvP arena. Its colour set follows the round; once the suit is engaged it counts down
// from 5 and lets the fighters go with "GO!", closing the entrance behind them. When every
// rival is down it raises the finish, lowers the finish fence, shows its coins one after the
// other, fires the fireworks and drops the collider that kept everyone off the finish.
//
// States: waiting (entrance open, finish down, coins hidden) -> counting (after SuitEngaged)
// -> fighting (after "GO!") -> end stage.
class PvpArenaBehaviour final : public Behaviour {
public:
    static constexpr float kCountdownSeconds = 5.0f;
    static constexpr float kNumberGrowSeconds = 0.5f;
    static constexpr float kLabelStartScale = 0.2f;
    static constexpr float kGoFadeDelay = 1.0f;
    static constexpr float kGoFadeSeconds = 2.0f;
    static constexpr float kFinishRiseSeconds = 1.5f;
    static constexpr float kFinishFenceDrop = -1.0f;
    static constexpr float kCoinGrowSeconds = 0.3f;
    static constexpr float kCoinStagger = 0.01f;
    static constexpr int kNoNumberYet = 9999;

    // Set by the arena template.
    ColorThemeConfigs colorThemeConfigs;
    Ref<MeshRenderer> backgroundRenderer;
    Ref<MeshRenderer> platformRenderer;
    Ref<GameObject> finishContainer;
    Ref<GameObject> finishFence;
    Ref<GameObject> entranceFence;
    Ref<ParticleSystem> fireworks;
    Ref<Collider> blockingCollider;
    Ref<Label> countdownLabel;

    // The colour set of a round: the round modulo the number of sets.
    static int ColorSetIndex(int pvpRound, int sets);
    // The number on show `elapsed` seconds into the countdown: 5, 4, 3, 2, 1.
    static int CountdownNumber(float elapsed);

    // Bus handlers.
    void OnSuitEngaged();
    void OnPvpGameEndStageStarted();

    int currentCountdownNumber() const { return _currentCountdownNumber; }
    const std::vector<Ref<CoinBehaviour>>& coins() const { return _coins; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyColorSet();
    void ShowCountdownText(const std::string& text);
    void FinishCountdown();
    void ShowCoins();

    std::vector<Ref<CoinBehaviour>> _coins;
    TweenHandle _countdownTween;
    float _countdownElapsed = 0.0f;
    // One countdown per arena: the fighters are let go once.
    bool _countdownStarted = false;
    int _currentCountdownNumber = kNoNumberYet;
    Subscriptions _subscriptions;
};

}  // namespace kestrel
