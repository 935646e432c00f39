#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/configs/GameMode.h"
#include "game/configs/View.h"

namespace kestrel {

class Button;
class GameBehaviour;
class GameObject;
class Image;
class Label;
class Transform;

// The top layer of the screen, in the lobby and during play: the resource bars, the settings
// button, the fog overlay and the key bar. The boss-fight bars, the events clocks and the
// fly-ins come with the combat, robots and events; their operations are here so callers can
// be wired now and do nothing yet.
class TopUIBehaviour final : public Behaviour {
public:
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kFogAlpha = 0.8f;
    static constexpr float kFogDelay = 1.7f;
    static constexpr float kFogFadeIn = 1.5f;
    static constexpr float kKeyBarSeconds = 2.5f;

    Ref<Button> settingsButton;
    Ref<Image> fog;
    Ref<Label> coinsLabelHorizontal, gemsLabelHorizontal, ticketsLabelHorizontal;
    Ref<Label> coinsLabelVertical, gemsLabelVertical, ticketsLabelVertical;
    Ref<GameObject> verticalBarsLayout, horizontalBarsLayout;
    Ref<GameObject> keysBarContainer, key1Active, key2Active, key3Active;
    Ref<Image> coinIcon, ticketIcon, gemIcon;
    Ref<GameBehaviour> gameBehaviour;

    Transform* CoinIconTransform() const;
    Transform* TicketIconTransform() const;
    Transform* GemIconTransform() const;

    void UpdateCoinsLabel(bool withTween, float delay);
    void UpdateGemsLabel(bool withTween, float delay);
    void UpdateTicketsLabel(bool withTween, float delay);
    // The vertical bars in the lobby and the skins shop on screens at least 1:2, else the
    // horizontal ones.
    void SetBarsLayoutFor(View currentView);
    void ApplyFogColor(const Color& color);

    void Hide(bool instantly);
    void HideSettings(bool instantly);
    void ShowSettings(bool instantly);
    void HideResourcesBars(bool doNotHideHorizontal);
    void ShowHorizontalResourcesBar();
    void ShowTapToFight() {}
    void HideTapToFight() {}
    void ShowHealthBars() {}
    void HideHealthBar() {}
    void ShowAssemblyBar() {}
    void HideAssemblyBar() {}
    void UpdateAssemblyBar(bool) {}
    void UpdateCharHealthBar(float, bool) {}
    void UpdateBossHealthBar(float, bool) {}
    void SetCharRobotAvatar(const std::string&) {}
    void SetBossRobotAvatar(const std::string&) {}

    int currentCoinsNumber() const { return _currentCoinsNumber; }
    int currentGemsNumber() const { return _currentGemsNumber; }
    int currentTicketsNumber() const { return _currentTicketsNumber; }
    GameMode currentGameMode() const { return _currentGameMode; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Amount {
        int* shown;
        Ref<Label> horizontal;
        Ref<Label> vertical;
        TweenHandle* tween;
    };
    void UpdateAmount(Amount amount, int target, bool withTween, float delay);
    void OnSuitEngaged();
    void OnBonusLevelStarted();
    void OnGameModeChanged(GameMode mode);
    void OnKeyCollected();

    int _currentCoinsNumber = 0;
    int _currentGemsNumber = 0;
    int _currentTicketsNumber = 0;
    GameMode _currentGameMode = GameMode::Battle;
    TweenHandle _coinsTween, _gemsTween, _ticketsTween, _fogTween, _keysTween;
};

}  // namespace kestrel
