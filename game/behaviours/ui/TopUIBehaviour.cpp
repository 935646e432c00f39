/*
 * Shows the player's coins, gems and tickets, the settings button, the assembly and health bars,
 * the collected keys, the fog and the tap hint. Awake hooks up events and buttons, Start puts in
 * the profile's amounts, and afterwards events and outside calls drive the updating, showing and
 * hiding. Animated changes first kill the tween still running on the same value or graphic, so
 * that two never work against each other. Group fades share the buffers filled by GraphicsUnder.
 * The fill of a bar is placed relative to an origin that ShowBar records, so a bar has to be shown
 * before it is updated.
 */
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"

#include <cmath>
#include <utility>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/behaviours/ui/screens/SettingsPopupBehaviour.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

namespace {

// Each amount has a label in both bar layouts, and either may be left unwired.
void Write(const Ref<Label>& label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

void SetAlpha(Graphic* graphic, float alpha) {
    Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

// Reference units of the 1080-wide layout to screen pixels.
float ReferenceToPixels(float units) {
    // Fill positions are set in screen pixels while the widths are given in layout units: on a
    // screen 540 wide, 100 units become 50 pixels.
    return units * static_cast<float>(Screen::width()) / TopUIBehaviour::kReferenceWidth;
}

std::string PercentageText(int percentage) { return std::to_string(percentage) + "%"; }

}  // namespace

// These three return null when the icon is not wired, so a caller has to check the result.
Transform* TopUIBehaviour::CoinIconTransform() const { return coinIcon ? coinIcon->transform() : nullptr; }
Transform* TopUIBehaviour::TicketIconTransform() const { return ticketIcon ? ticketIcon->transform() : nullptr; }
Transform* TopUIBehaviour::GemIconTransform() const { return gemIcon ? gemIcon->transform() : nullptr; }

int TopUIBehaviour::AssemblyPercentage(float progress) {
    // Rounds down, so 0.999 shows as 99 and the bar reads 100 only once the assembly is complete.
    // The limits are applied before the cast because converting a float outside the range of int
    // is undefined.
    const float scaled = std::floor(progress * 100.0f);
    if (!(scaled > 0.0f)) return 0;  // also a NaN from a damaged profile value
    return scaled >= 100.0f ? 100 : static_cast<int>(scaled);
}

void TopUIBehaviour::Awake() {
    // The bars fade in and out with the game's phases: room for every graphic of the top UI.
    gameObject()->GetComponentsInChildren<Graphic>(_graphicsAll, true);
    // The search above only serves to learn the size. Clearing a vector keeps its capacity, so
    // GraphicsUnder can fill these buffers again and again without allocating, as long as the
    // interface does not outgrow the spare room.
    _graphicsFound.reserve(_graphicsAll.size() + kSpareGraphics);
    _graphicsAll.reserve(_graphicsAll.size() + kSpareGraphics);
    _graphicsAll.clear();
    _sticksFound.reserve(kSpareGraphics);
    if (EventsManager* bus = GameContext::FindEvents()) {
        _subscriptions += bus->SuitEngaged.Subscribe(this, &TopUIBehaviour::OnSuitEngaged);
        _subscriptions += bus->BonusLevelStarted.Subscribe(this, &TopUIBehaviour::OnBonusLevelStarted);
        _subscriptions += bus->GameModeChanged.Subscribe(this, &TopUIBehaviour::OnGameModeChanged);
        _subscriptions += bus->KeyCollected.Subscribe(this, &TopUIBehaviour::OnKeyCollected);
    }
    Listen(settingsButton, [this] { OpenSettings(); });
    for (const Ref<Button>& button : coinsBarButtons) Listen(button, [this] { OpenShop(ShopSection::Coins); });
    for (const Ref<Button>& button : ticketsBarButtons) Listen(button, [this] { OpenShop(ShopSection::Tickets); });
    // The gems bars open the shop at its gem exchanges.
    for (const Ref<Button>& button : gemsBarButtons) Listen(button, [this] { OpenShop(ShopSection::Gems); });
}

void TopUIBehaviour::OnDestroy() {
    // The handlers capture this and must go before the object does. A button destroyed earlier
    // yields null and has nothing left to remove.
    for (const Listener& listener : _listeners) {
        if (Button* button = listener.button.Get()) button->onClick.RemoveListener(listener.token);
    }
    _listeners.clear();
}

void TopUIBehaviour::Start() {
    // The screens are wired by the main scene; a layout that left them out still finds them.
    if (iapShopUIBehaviour == nullptr) iapShopUIBehaviour = FindObjectOfType<IAPShopUIBehaviour>(true);
    if (settingsPopup == nullptr) settingsPopup = FindObjectOfType<SettingsPopupBehaviour>(true);
    // Written without a tween, so the labels start at the real amounts; this also sets the
    // remembered numbers from which later count-ups begin.
    UpdateCoinsLabel(false, 0.0f);
    UpdateGemsLabel(false, 0.0f);
    UpdateTicketsLabel(false, 0.0f);
    SetBarsLayoutFor(View::Lobby);
}

// Remembers the button with its token, which OnDestroy needs to take the handler off again.
void TopUIBehaviour::Listen(const Ref<Button>& button, std::function<void()> onClick) {
    if (button == nullptr) return;
    _listeners.push_back({button, button->onClick.AddListener(std::move(onClick))});
}

void TopUIBehaviour::OpenShop(ShopSection section) {
    if (IAPShopUIBehaviour* shop = iapShopUIBehaviour.Get()) shop->Open(section);
}

void TopUIBehaviour::OpenSettings() {
    if (SettingsPopupBehaviour* popup = settingsPopup.Get()) popup->Open();
}

void TopUIBehaviour::UpdateCoinsLabel(bool withTween, float delay) {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    UpdateAmount({&_currentCoinsNumber, coinsLabelHorizontal, coinsLabelVertical, &_coinsTween}, profile->TotalCoins(),
                 withTween, delay);
}

void TopUIBehaviour::UpdateGemsLabel(bool withTween, float delay) {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    UpdateAmount({&_currentGemsNumber, gemsLabelHorizontal, gemsLabelVertical, &_gemsTween}, profile->TotalGems(),
                 withTween, delay);
}

void TopUIBehaviour::UpdateTicketsLabel(bool withTween, float delay) {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    UpdateAmount({&_currentTicketsNumber, ticketsLabelHorizontal, ticketsLabelVertical, &_ticketsTween},
                 profile->TotalTickets(), withTween, delay);
}

// The remembered number jumps to the target at once, even when the label counts up to it. If a
// count from 100 to 150 is interrupted by a new amount of 200, the next one therefore runs from
// 150, whatever figure the label had reached.
void TopUIBehaviour::UpdateAmount(Amount amount, int target, bool withTween, float delay) {
    amount.tween->Kill();
    if (!withTween) {
        *amount.shown = target;
        const std::string text = ExtensionMethods::FormatNumber(target);
        Write(amount.horizontal, text);
        Write(amount.vertical, text);
        return;
    }
    // Taken before the remembered number is overwritten; reading that number when the tween starts
    // would give the target, and nothing would be seen to count.
    const int from = *amount.shown;
    *amount.shown = target;
    // The tween outlives this call and its amount parameter, so the lambda gets its own references
    // to the labels.
    Ref<Label> horizontal = amount.horizontal;
    Ref<Label> vertical = amount.vertical;
    *amount.tween = Tweens::ToInt([from] { return from; },
                                  [horizontal, vertical](int value) {
                                      const std::string text = ExtensionMethods::FormatNumber(value);
                                      Write(horizontal, text);
                                      Write(vertical, text);
                                  },
                                  target, kCountSeconds)
                        .SetEase(Ease::OutQuad)
                        .SetDelay(delay)
                        .SetTarget(this);
}

void TopUIBehaviour::SetBarsLayoutFor(View currentView) {
    Camera* camera = Camera::main();
    // Without a camera the screen gives the aspect. The casts matter: 1080 / 1920 in integers is 0
    // instead of 0.5625.
    const float aspect = camera != nullptr ? camera->aspect()
                                           : static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // The vertical bars need both a wide enough screen and one of these two views; in all other
    // cases the horizontal layout shows, so the two are never switched on together here.
    const bool vertical = aspect >= kVerticalBarsMinAspect &&
                          (currentView == View::Lobby || currentView == View::SkinsShop);
    if (verticalBarsLayout != nullptr) verticalBarsLayout->SetActive(vertical);
    if (horizontalBarsLayout != nullptr) horizontalBarsLayout->SetActive(!vertical);
}

void TopUIBehaviour::ApplyFogColor(const Color& color) {
    // Replaces the whole colour, alpha included, so it also overrides how far a fade of the fog
    // has come.
    if (fog != nullptr) fog->SetColor(color);
}

// Returns a shared buffer that the next call overwrites, so a loop over the result must not call
// this method again, directly or through FadeGraphics or MakeOpaque. A null root gives an empty
// list.
const std::vector<Graphic*>& TopUIBehaviour::GraphicsUnder(GameObject* root) {
    _graphicsFound.clear();
    _graphicsAll.clear();
    _sticksFound.clear();
    if (root == nullptr) return _graphicsFound;
    root->GetComponentsInChildren<Joystick>(_sticksFound, true);
    root->GetComponentsInChildren<Graphic>(_graphicsAll, true);
    // Graphics belonging to a joystick are left out, so that fading the interface around it does
    // not change the stick's own look.
    for (Graphic* graphic : _graphicsAll) {
        bool onStick = false;
        for (const Joystick* stick : _sticksFound)
            onStick = onStick || graphic->transform()->IsChildOf(stick->transform());
        if (!onStick) _graphicsFound.push_back(graphic);
    }
    return _graphicsFound;
}

void TopUIBehaviour::FadeGraphics(GameObject* root, float alpha, float duration, std::function<void()> onDone) {
    Tweener* last = nullptr;
    Tweener* lastLabel = nullptr;
    for (Graphic* graphic : GraphicsUnder(root)) {
        // A new fade replaces one still running on the same graphic.
        Tweens::Kill(graphic);
        Tweener& fade = Tweens::Fade(graphic, alpha, duration);
        last = &fade;
        if (dynamic_cast<Label*>(graphic) != nullptr) lastLabel = &fade;
    }
    // All fades have the same duration, so one of them can stand for the group: the last label's,
    // or the last graphic's when there is no label.
    Tweener* signal = lastLabel != nullptr ? lastLabel : last;
    if (!onDone) return;
    // With nothing to fade no tween would ever report back. Calling onDone at once makes sure that
    // a container due to be deactivated still is.
    if (signal == nullptr) {
        onDone();
        return;
    }
    signal->OnComplete(std::move(onDone));
}

void TopUIBehaviour::MakeOpaque(GameObject* root) {
    for (Graphic* graphic : GraphicsUnder(root)) {
        // A fade left running would pull the alpha away again right after it was set.
        Tweens::Kill(graphic);
        SetAlpha(graphic, 1.0f);
    }
}

void TopUIBehaviour::Hide(bool) {
    // Always a short fade: the result screens come in over it.
    _fogTween.Kill();
    FadeGraphics(gameObject(), 0.0f, kHideFade);
    // Comes after the group fade because it replaces the fade on the button's image with one that
    // deactivates the button at its end. In the reverse order, a button lying under this object
    // would have that fade killed by the group's.
    HideSettings(false);
}

void TopUIBehaviour::HideSettings(bool instantly) {
    // The popup closes even when there is no settings button to hide.
    if (SettingsPopupBehaviour* popup = settingsPopup.Get()) popup->Close();
    if (settingsButton == nullptr) return;
    GameObject* button = settingsButton->gameObject();
    Image* image = button->GetComponent<Image>();
    if (image != nullptr) Tweens::Kill(image);
    if (instantly) {
        button->SetActive(false);
        // Leaves the image transparent, so that a later ShowSettings with a fade starts from
        // nothing.
        if (image != nullptr) SetAlpha(image, 0.0f);
        return;
    }
    if (image == nullptr) {
        button->SetActive(false);
        return;
    }
    // Holds a reference that can be tested, since the button may be destroyed before the fade
    // ends.
    Tweens::Fade(image, 0.0f, kBarsFade).OnComplete([b = Ref<GameObject>(button)] {
        if (b != nullptr) b->SetActive(false);
    });
}

void TopUIBehaviour::ShowSettings(bool instantly) {
    if (settingsButton == nullptr) return;
    GameObject* button = settingsButton->gameObject();
    button->SetActive(true);
    Image* image = button->GetComponent<Image>();
    if (image == nullptr) return;
    // Stops a fade-out begun by HideSettings, whose end would switch off the button just shown.
    Tweens::Kill(image);
    if (instantly) {
        SetAlpha(image, 1.0f);
    } else {
        Tweens::Fade(image, 1.0f, kBarsFade);
    }
}

// Only the alpha goes to zero; the layouts themselves stay active, and SetBarsLayoutFor remains in
// charge of which one is.
void TopUIBehaviour::HideResourcesBars(bool doNotHideHorizontal) {
    FadeGraphics(verticalBarsLayout.Get(), 0.0f, kBarsFade);
    if (!doNotHideHorizontal) FadeGraphics(horizontalBarsLayout.Get(), 0.0f, kBarsFade);
}

void TopUIBehaviour::ShowHorizontalResourcesBar() {
    if (horizontalBarsLayout == nullptr) return;
    // SetBarsLayoutFor may have switched this layout off in favour of the vertical one, and fading
    // an inactive object would show nothing.
    horizontalBarsLayout->SetActive(true);
    FadeGraphics(horizontalBarsLayout.Get(), 1.0f, kBarsFade);
}

void TopUIBehaviour::DisableResourceBarButtons() {
    for (const auto* buttons : {&coinsBarButtons, &gemsBarButtons, &ticketsBarButtons}) {
        for (const Ref<Button>& button : *buttons) {
            if (button != nullptr) button->SetInteractable(false);
        }
    }
}

void TopUIBehaviour::OnSuitEngaged() {
    // The bars stay on screen during the level, but the shop is out of reach until the next.
    DisableResourceBarButtons();
    // Fog belongs only to modes played in the classic level scene. The mode comes from
    // OnGameModeChanged, so that event has to arrive before the suit is engaged. The buttons above
    // are disabled in every mode.
    if (RulesOf(_currentGameMode).scene != ModeScene::ClassicLevel || fog == nullptr) return;
    _fogTween.Kill();
    _fogTween = Tweens::Fade(fog.Get(), kFogAlpha, kFogFadeIn).SetDelay(kFogDelay);
}

void TopUIBehaviour::OnBonusLevelStarted() {
    if (fog == nullptr) return;
    // The fog may still be waiting out its delay or fading in; left alive, that tween would bring
    // it back during the bonus level.
    _fogTween.Kill();
    _fogTween = Tweens::Fade(fog.Get(), 0.0f, kFogFadeOut);
}

void TopUIBehaviour::OnGameModeChanged(GameMode mode) { _currentGameMode = mode; }

void TopUIBehaviour::OnKeyCollected() {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr || keysBarContainer == nullptr) return;
    // The profile counts the keys of finished levels; the one just picked up is one more.
    const int n = profile->KeysCollected() + 1;
    // With one key in the profile n is 2, which lights the first two icons and leaves the third
    // dark.
    if (key1Active != nullptr) key1Active->SetActive(n > 0);
    if (key2Active != nullptr) key2Active->SetActive(n > 1);
    if (key3Active != nullptr) key3Active->SetActive(n > 2);
    keysBarContainer->SetActive(true);
    for (Graphic* graphic : GraphicsUnder(keysBarContainer.Get())) {
        if (dynamic_cast<Image*>(graphic) == nullptr) continue;
        Tweens::Kill(graphic);
        // Starts each image from transparent white, so a key collected while the bar is already up
        // plays the fade-in again.
        graphic->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
        Tweens::Fade(graphic, 1.0f, kKeyFadeIn);
    }
    // Drops the hiding planned for the previous key, so the bar stays up for the full time after
    // the latest one.
    _keysTween.Kill();
    _keysTween = Tweens::DelayedCall(this, kKeyBarSeconds, [this] {
        GameObject* container = keysBarContainer.Get();
        if (container == nullptr) return;
        for (Graphic* graphic : GraphicsUnder(container)) {
            if (dynamic_cast<Image*>(graphic) == nullptr) continue;
            Tweens::Kill(graphic);
            Tweens::Fade(graphic, 0.0f, kKeyFadeOut);
        }
        container->SetActive(false);
    });
}

void TopUIBehaviour::ShowBar(GameObject* container, GameObject* fill, Vec3& layoutLocal, bool& layoutRecorded,
                             Vec3& initialPosition) {
    if (container == nullptr) return;
    container->SetActive(true);
    // Undoes an earlier FadeOutAndDeactivate: its fades are stopped along with the pending
    // deactivation, and the alpha is full again.
    MakeOpaque(container);
    if (fill == nullptr) return;
    // Measured from the empty fill every time, so that showing a bar twice does not move its
    // origin by what the first showing filled.
    if (!layoutRecorded) {
        layoutLocal = fill->transform()->localPosition();
        layoutRecorded = true;
    } else {
        fill->transform()->SetLocalPosition(layoutLocal);
    }
    // The world position is read anew on each showing because the placing methods add pixels to
    // it. What is kept between showings is the local position, which stays right even if the
    // parent has moved.
    initialPosition = fill->transform()->position();
}

void TopUIBehaviour::FadeOutAndDeactivate(const Ref<GameObject>& container) {
    if (container == nullptr) return;
    FadeGraphics(container.Get(), 0.0f, kBarsFade, [container] {
        if (container != nullptr) container->SetActive(false);
    });
}

void TopUIBehaviour::ShowAssemblyBar() {
    // ShowBar must come first: it sets the origin from which UpdateAssemblyBar places the fill.
    ShowBar(assemblyBarContainer.Get(), assemblyBarFill.Get(), _assemblyFillLayout, _assemblyFillRecorded,
            _assemblyFillInitialPosition);
    UpdateAssemblyBar(false);
}

void TopUIBehaviour::HideAssemblyBar() {
    // Stops the count so that the fill does not go on moving while the bar fades.
    _assemblyTween.Kill();
    FadeOutAndDeactivate(assemblyBarContainer);
}

void TopUIBehaviour::PlaceAssemblyFill(int percentage) {
    Write(assemblyBarLabel, PercentageText(percentage));
    if (assemblyBarFill == nullptr) return;
    // Starts from the recorded origin and not from where the fill is now, so repeated calls do not
    // add up: 50 percent always lies half the fill width to the right of it.
    Vec3 position = _assemblyFillInitialPosition;
    position.x += static_cast<float>(percentage) / 100.0f * ReferenceToPixels(kAssemblyFillWidth);
    assemblyBarFill->transform()->SetPosition(position);
}

void TopUIBehaviour::UpdateAssemblyBar(bool withTween) {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    const int target = AssemblyPercentage(profile->RobotAssemblyProgress());
    _assemblyTween.Kill();
    if (!withTween) {
        _currentAssemblyPercentage = target;
        PlaceAssemblyFill(target);
        return;
    }
    // Every step is written back to the member, so an interrupted run continues from what is on
    // screen: stopped at 52 on the way from 40 to 60, the next one starts at 52.
    _assemblyTween = Tweens::ToInt([this] { return _currentAssemblyPercentage; },
                                   [this](int value) {
                                       _currentAssemblyPercentage = value;
                                       PlaceAssemblyFill(value);
                                   },
                                   target, kFillSeconds)
                         .SetEase(Ease::OutQuad)
                         .SetTarget(this);
}

void TopUIBehaviour::ShowHealthBars() {
    GameObject* container = healthBarsContainer.Get();
    if (container == nullptr) return;
    ShowBar(container, charBarFill.Get(), _charFillLayout, _charFillRecorded, _charBarFillInitialPosition);
    // Again for the boss's fill, in the same container.
    ShowBar(container, bossBarFill.Get(), _bossFillLayout, _bossFillRecorded, _bossBarFillInitialPosition);
    // Both bars start full, without a tween. This has to follow the two ShowBar calls, as a full
    // bar is the recorded origin moved by the whole fill width.
    UpdateCharHealthBar(1.0f, false);
    UpdateBossHealthBar(1.0f, false);
}

void TopUIBehaviour::HideHealthBar() {
    _charHealthTween.Kill();
    _bossHealthTween.Kill();
    FadeOutAndDeactivate(healthBarsContainer);
}

// The origin is the empty bar, and direction picks the side it fills towards: 1 moves the fill
// right for the character, -1 left for the boss. A health of 0.25 moves it by a quarter of the
// fill width.
void TopUIBehaviour::PlaceHealthFill(const Ref<GameObject>& fill, const Vec3& initial, float health, float direction) {
    if (fill == nullptr) return;
    Vec3 position = initial;
    position.x += health * direction * ReferenceToPixels(kHealthFillWidth);
    fill->transform()->SetPosition(position);
}

void TopUIBehaviour::UpdateCharHealthBar(float currentHealth, bool withTween) {
    // A last hit takes the health below zero; the bar simply shows it empty.
    const float target = Mathf::Clamp01(currentHealth);
    _charHealthTween.Kill();
    if (!withTween) {
        _currentCharHealthPercentage = target;
        PlaceHealthFill(charBarFill, _charBarFillInitialPosition, target, 1.0f);
        return;
    }
    // Runs from the value on screen: if the drop from 1.0 to 0.6 has reached 0.8 when a hit takes
    // the health to 0.5, the bar goes on from 0.8.
    _charHealthTween = Tweens::ToFloat([this] { return _currentCharHealthPercentage; },
                                       [this](float value) {
                                           _currentCharHealthPercentage = value;
                                           PlaceHealthFill(charBarFill, _charBarFillInitialPosition, value, 1.0f);
                                       },
                                       target, kFillSeconds)
                           .SetEase(Ease::OutQuad)
                           .SetTarget(this);
}

// Mirrors the character's bar, with a tween and a value of its own, so both can drain at the same
// time. Health above 1 shows as a full bar.
void TopUIBehaviour::UpdateBossHealthBar(float currentHealth, bool withTween) {
    const float target = Mathf::Clamp01(currentHealth);
    _bossHealthTween.Kill();
    if (!withTween) {
        _currentBossHealthPercentage = target;
        PlaceHealthFill(bossBarFill, _bossBarFillInitialPosition, target, -1.0f);
        return;
    }
    _bossHealthTween = Tweens::ToFloat([this] { return _currentBossHealthPercentage; },
                                       [this](float value) {
                                           _currentBossHealthPercentage = value;
                                           PlaceHealthFill(bossBarFill, _bossBarFillInitialPosition, value, -1.0f);
                                       },
                                       target, kFillSeconds)
                           .SetEase(Ease::OutQuad)
                           .SetTarget(this);
}

void TopUIBehaviour::SetCharRobotAvatar(const std::string& sprite) {
    if (charRobotAvatar != nullptr) charRobotAvatar->SetSprite(sprite);
}

void TopUIBehaviour::SetBossRobotAvatar(const std::string& sprite) {
    if (bossRobotAvatar != nullptr) bossRobotAvatar->SetSprite(sprite);
}

void TopUIBehaviour::ShowTapToFight() {
    if (tapToFightContainer == nullptr) return;
    tapToFightContainer->SetActive(true);
    _handPulse.Kill();
    if (tapToFightHand == nullptr) return;
    Transform* hand = tapToFightHand->transform();
    // The pulse swings between the scale it starts from and kHandPulseScale. Showing the hint
    // again in mid-pulse would otherwise make the enlarged hand the new low point.
    hand->SetLocalScale(Vec3(1.0f));
    // Up and back, for as long as the hint shows.
    _handPulse =
        Tweens::Scale(hand, kHandPulseScale, kHandPulseSeconds).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
}

void TopUIBehaviour::HideTapToFight() {
    // The pulse loops without end and has to be stopped by hand, before the scale is reset, or its
    // next step would overwrite the reset.
    _handPulse.Kill();
    if (tapToFightHand != nullptr) tapToFightHand->transform()->SetLocalScale(Vec3(1.0f));
    if (tapToFightContainer != nullptr) tapToFightContainer->SetActive(false);
}

}  // namespace kestrel
