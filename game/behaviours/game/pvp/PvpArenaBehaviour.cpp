/*
 * Runs the arena's show around the fight: colours at the start, a countdown once the suit is
 * engaged, and the finish with its coins at the end stage. Awake subscribes to the two events that
 * trigger the later parts, and Start puts the scene in its opening state with the entrance fence
 * and coins hidden. From there tweens carry the sequence, each completion callback starting the
 * next step.
 */
#include "game/behaviours/game/pvp/PvpArenaBehaviour.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/scenery/ThemeMaterials.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

int PvpArenaBehaviour::ColorSetIndex(int pvpRound, int sets) {
    if (sets <= 0) return -1;
    // The second modulo keeps negative rounds in range: with 4 sets, round 5 gives 1 and round -1
    // gives 3.
    return ((pvpRound % sets) + sets) % sets;
}

int PvpArenaBehaviour::CountdownNumber(float elapsed) {
    // For a countdown of 3 seconds, 0.1 elapsed gives 3, 1.5 gives 2 and 2.5 gives 1.
    return static_cast<int>(std::floor(kCountdownSeconds - elapsed)) + 1;
}

void PvpArenaBehaviour::Awake() {
    EventsManager* events = GameContext::FindEvents();
    // Without the events manager nothing is subscribed, so neither the countdown nor the end stage
    // is started from here.
    if (events == nullptr) return;
    _subscriptions += events->SuitEngaged.Subscribe(this, &PvpArenaBehaviour::OnSuitEngaged);
    _subscriptions += events->PvpGameEndStageStarted.Subscribe(this, &PvpArenaBehaviour::OnPvpGameEndStageStarted);
}

void PvpArenaBehaviour::Start() {
    ApplyColorSet();
    if (GameObject* fence = entranceFence.Get()) fence->SetActive(false);
    // Inactive children are included, so coins already hidden in the scene are collected as well.
    for (CoinBehaviour* coin : gameObject()->GetComponentsInChildren<CoinBehaviour>(true)) {
        coin->gameObject()->SetActive(false);
        _coins.emplace_back(coin);
    }
    if (Label* label = countdownLabel.Get()) label->SetText("");
}

void PvpArenaBehaviour::ApplyColorSet() {
    const std::vector<PvpColorsConfig>& sets = colorThemeConfigs.pvpColorsConfig;
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    // Without a profile the colours of round 1 are used.
    const int round = profile != nullptr ? profile->CurrentPvpRound() : 1;
    const int index = ColorSetIndex(round, static_cast<int>(sets.size()));
    if (index < 0) return;
    const PvpColorsConfig& set = sets[static_cast<std::size_t>(index)];
    if (MeshRenderer* background = backgroundRenderer.Get())
        background->SetSharedMaterial(ThemeMaterials::Make(set.backgroundMaterial, "PvpBackground"));
    if (MeshRenderer* platform = platformRenderer.Get()) {
        platform->SetSharedMaterials({ThemeMaterials::Make(set.platformMaterial1, "PvpPlatform1"),
                                      ThemeMaterials::Make(set.platformMaterial2, "PvpPlatform2")});
    }
}

// ---- the countdown

void PvpArenaBehaviour::OnSuitEngaged() {
    // A classic level engages the suit too; only the arena in play counts down.
    if (!gameObject()->activeInHierarchy() || _countdownStarted) return;
    // Set before the tween is made, so a suit engaged again later does not restart the countdown.
    _countdownStarted = true;
    _countdownElapsed = 0.0f;
    // The tween serves as a clock: running linearly to kCountdownSeconds over that same time makes
    // its value the seconds elapsed. Its callbacks use this object, hence the link to it.
    _countdownTween = Tweens::ToFloat([this] { return _countdownElapsed; }, [this](float v) { _countdownElapsed = v; },
                                      kCountdownSeconds, kCountdownSeconds)
                          .SetEase(Ease::Linear)
                          .SetLink(this)
                          .OnUpdate([this] {
                              const int n = CountdownNumber(_countdownElapsed);
                              // OnUpdate runs far more often than the number changes; the text is
                              // set, and its growth restarted, only when the number drops below
                              // the last one shown.
                              if (n >= _currentCountdownNumber || n < 1) return;
                              _currentCountdownNumber = n;
                              ShowCountdownText(fmt::format("{}", n));
                          })
                          .OnComplete([this] { FinishCountdown(); });
}

void PvpArenaBehaviour::ShowCountdownText(const std::string& text) {
    Label* label = countdownLabel.Get();
    if (label == nullptr) return;
    label->SetText(text);
    Transform* t = label->transform();
    // Stops the growth of the previous text, which would otherwise go on changing the same scale.
    Tweens::Kill(t);
    t->SetLocalScale(Vec3(kLabelStartScale));
    Tweens::Scale(t, 1.0f, kNumberGrowSeconds).SetLink(this);
}

void PvpArenaBehaviour::FinishCountdown() {
    ShowCountdownText("GO!");
    if (Label* label = countdownLabel.Get()) {
        Tweens::Fade(label, 0.0f, kGoFadeSeconds).SetDelay(kGoFadeDelay).SetLink(this);
    }
    // The fence is switched on before the event is raised, so listeners find the entrance already
    // closed.
    if (GameObject* fence = entranceFence.Get()) fence->SetActive(true);
    if (EventsManager* events = GameContext::FindEvents()) events->RaisePvpArenaCountdownFinished();
}

// ---- the end stage

void PvpArenaBehaviour::OnPvpGameEndStageStarted() {
    if (GameObject* fence = finishFence.Get()) {
        Tweens::LocalMoveY(fence->transform(), kFinishFenceDrop, kFinishRiseSeconds)
            .SetEase(Ease::InOutQuad)
            .SetLink(this);
    }
    GameObject* finish = finishContainer.Get();
    // With no finish to raise there is no tween to wait for, so the coins appear at once.
    if (finish == nullptr) {
        ShowCoins();
        return;
    }
    Tweens::LocalMoveY(finish->transform(), 0.0f, kFinishRiseSeconds)
        .SetEase(Ease::InOutQuad)
        .SetLink(this)
        .OnComplete([this] {
            ShowCoins();
            if (ParticleSystem* effect = fireworks.Get()) effect->Play();
            // The way is opened only when the finish has stopped moving.
            if (Collider* blocking = blockingCollider.Get()) blocking->SetEnabled(false);
        });
}

void PvpArenaBehaviour::ShowCoins() {
    // Shuffling the list makes the coins appear in a random order, since the delay below follows
    // the index.
    ExtensionMethods::Shuffle(_coins);
    for (std::size_t i = 0; i < _coins.size(); ++i) {
        CoinBehaviour* coin = _coins[i].Get();
        if (coin == nullptr) continue;
        Transform* t = coin->transform();
        // The full scale is read before the coin is shrunk, because it is the target of the
        // growth.
        const Vec3 scale = t->localScale();
        t->SetLocalScale(scale * 0.1f);
        const Ref<GameObject> coinObject(coin->gameObject());
        // Coin i waits i * kCoinStagger and is activated only when its own growth starts, so it
        // stays hidden until its turn. A coin that has gone leaves its gap in the timing.
        Tweens::Scale(t, scale, kCoinGrowSeconds)
            .SetDelay(static_cast<float>(i) * kCoinStagger)
            .SetLink(this)
            .OnStart([coinObject] {
                if (GameObject* go = coinObject.Get()) go->SetActive(true);
            });
    }
}

}  // namespace kestrel
