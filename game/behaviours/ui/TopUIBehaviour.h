#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/configs/GameMode.h"
#include "game/configs/ShopSection.h"
#include "game/configs/View.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class Button;
class GameBehaviour;
class GameObject;
class Graphic;
class Joystick;
class IAPShopUIBehaviour;
class Image;
class Label;
class SettingsPopupBehaviour;
class Transform;

// The top layer of the screen, in the lobby and during play: the resource bars with their shop
// buttons, the settings button, the fog overlay, the key bar, and at the end of a classic level
// the robot's assembly bar, the two fight health bars with the robots' portraits and the
// tap-to-fight hint.
class TopUIBehaviour final : public Behaviour {
public:
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kFogAlpha = 0.8f;
    static constexpr float kFogDelay = 1.7f;
    static constexpr float kFogFadeIn = 1.5f;
    static constexpr float kFogFadeOut = 1.0f;
    static constexpr float kKeyBarSeconds = 2.5f;
    static constexpr float kKeyFadeIn = 0.35f;
    static constexpr float kKeyFadeOut = 0.45f;
    static constexpr float kBarsFade = 0.25f;
    static constexpr float kHideFade = 0.3f;
    static constexpr float kFillSeconds = 0.2f;
    // How far the fills slide, in reference units of the 1080-wide layout.
    static constexpr float kAssemblyFillWidth = 635.0f;
    static constexpr float kHealthFillWidth = 300.0f;
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kHandPulseScale = 1.2f;
    static constexpr float kHandPulseSeconds = 0.2f;
    // Screens narrower than this (width / height) always show the horizontal bars.
    static constexpr float kVerticalBarsMinAspect = 0.5f;

    Ref<IAPShopUIBehaviour> iapShopUIBehaviour;
    Ref<Button> settingsButton;
    Ref<SettingsPopupBehaviour> settingsPopup;
    Ref<Image> fog;
    Ref<Label> coinsLabelHorizontal, gemsLabelHorizontal, ticketsLabelHorizontal;
    Ref<Label> coinsLabelVertical, gemsLabelVertical, ticketsLabelVertical;
    std::vector<Ref<Button>> gemsBarButtons, coinsBarButtons, ticketsBarButtons;
    Ref<GameObject> verticalBarsLayout, horizontalBarsLayout;
    Ref<GameObject> assemblyBarContainer, assemblyBarFill;
    Ref<GameObject> healthBarsContainer, charBarFill, bossBarFill;
    Ref<Label> assemblyBarLabel;
    Ref<GameObject> tapToFightContainer, tapToFightHand;
    Ref<Image> coinIcon, ticketIcon, gemIcon;
    Ref<GameObject> keysBarContainer, key1Active, key2Active, key3Active;
    Ref<Image> charRobotAvatar, bossRobotAvatar;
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
    // The bars' buttons stop opening the shops for the rest of the game (a level or an events run).
    void DisableResourceBarButtons();

    // Shown until the first tap of the fight; the hand pulses meanwhile.
    void ShowTapToFight();
    void HideTapToFight();
    // Both bars full, measured from where the layout puts the empty fills.
    void ShowHealthBars();
    void HideHealthBar();
    void ShowAssemblyBar();
    void HideAssemblyBar();
    // The robot's progress from the profile, as a whole percentage from 0 to 100.
    void UpdateAssemblyBar(bool withTween);
    // `currentHealth` is the robot's health fraction (1 full).
    void UpdateCharHealthBar(float currentHealth, bool withTween);
    void UpdateBossHealthBar(float currentHealth, bool withTween);
    void SetCharRobotAvatar(const std::string& sprite);
    void SetBossRobotAvatar(const std::string& sprite);

    int currentCoinsNumber() const { return _currentCoinsNumber; }
    int currentGemsNumber() const { return _currentGemsNumber; }
    int currentTicketsNumber() const { return _currentTicketsNumber; }
    int currentAssemblyPercentage() const { return _currentAssemblyPercentage; }
    float currentCharHealthPercentage() const { return _currentCharHealthPercentage; }
    float currentBossHealthPercentage() const { return _currentBossHealthPercentage; }
    GameMode currentGameMode() const { return _currentGameMode; }

    // The whole percentage the assembly bar shows for a robot progress.
    static int AssemblyPercentage(float progress);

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
    struct Listener {
        Ref<Button> button;
        std::uint64_t token;
    };
    void UpdateAmount(Amount amount, int target, bool withTween, float delay);
    void Listen(const Ref<Button>& button, std::function<void()> onClick);
    void OpenShop(ShopSection section);
    void OpenSettings();
    void OnSuitEngaged();
    void OnBonusLevelStarted();
    void OnGameModeChanged(GameMode mode);
    void OnKeyCollected();

    // Fades every image and label under `root` (a joystick's excepted); `onDone` runs when the
    // fade of the last label ends (of the last image when there is no label).
    void FadeGraphics(GameObject* root, float alpha, float duration, std::function<void()> onDone = {});
    // Stops the fades under `root` and makes its graphics opaque again.
    void MakeOpaque(GameObject* root);
    // The graphics under `root` that are not part of a joystick, in a list this object reuses
    // (valid until the next call).
    const std::vector<Graphic*>& GraphicsUnder(GameObject* root);
    static constexpr std::size_t kSpareGraphics = 16;
    std::vector<Graphic*> _graphicsFound, _graphicsAll;
    std::vector<Joystick*> _sticksFound;
    // Activates `container` for a fresh show: opaque, with `fill` back where the layout put it.
    void ShowBar(GameObject* container, GameObject* fill, Vec3& layoutLocal, bool& layoutRecorded,
                 Vec3& initialPosition);
    void FadeOutAndDeactivate(const Ref<GameObject>& container);
    void PlaceAssemblyFill(int percentage);
    void PlaceHealthFill(const Ref<GameObject>& fill, const Vec3& initial, float health, float direction);

    int _currentCoinsNumber = 0;
    int _currentGemsNumber = 0;
    int _currentTicketsNumber = 0;
    int _currentAssemblyPercentage = 0;
    float _currentCharHealthPercentage = 1.0f;
    float _currentBossHealthPercentage = 1.0f;
    Vec3 _assemblyFillInitialPosition{0.0f};
    Vec3 _charBarFillInitialPosition{0.0f};
    Vec3 _bossBarFillInitialPosition{0.0f};
    GameMode _currentGameMode = GameMode::Battle;

    // Where the layout put each fill, so that a bar shown again starts from empty.
    Vec3 _assemblyFillLayout{0.0f}, _charFillLayout{0.0f}, _bossFillLayout{0.0f};
    bool _assemblyFillRecorded = false, _charFillRecorded = false, _bossFillRecorded = false;
    std::vector<Listener> _listeners;
    TweenHandle _coinsTween, _gemsTween, _ticketsTween, _fogTween, _keysTween;
    TweenHandle _assemblyTween, _charHealthTween, _bossHealthTween, _handPulse;
    Subscriptions _subscriptions;
};

}  // namespace kestrel
