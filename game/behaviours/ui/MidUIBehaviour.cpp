/*
 * Drives the lobby's buttons: which are shown, which carry a pulsing mark and what a tap opens.
 * Static functions such as ArrowsFor and FormatCooldown decide from plain values, and the methods
 * apply the result to the scene through Refs that may be empty. Start wires the listeners and
 * makes the first checks; Update then polls the shop bonus and the PvP cooldown, while arrows
 * follow page turns and dressing steps. PvP goes from waiting to available to activated, and
 * nothing here leads back from activated. An engaged suit fades the buttons and later switches the
 * object off.
 */
#include "game/behaviours/ui/MidUIBehaviour.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/screens/CallToActionUIBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/behaviours/ui/screens/PvPModeRewardedPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/PvPModeWelcomePopupUIBehaviour.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/configs/AudioId.h"
#include "game/configs/GameMode.h"
#include "game/configs/ShopSection.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

void Play(AudioId id) {
    if (AudioManager* audio = GameContext::FindAudio()) audio->Play(id);
}

void SetShown(const Ref<Button>& button, bool shown) {
    if (button != nullptr) button->gameObject()->SetActive(shown);
}

// Scale to 1.2 and back, 0.6 s each way, for as long as it runs.
TweenHandle StartPulse(Image* indicator) {
    Transform* t = indicator->transform();
    // Starting from 1 and ending at 1 lets the endless loop restart without a jump.
    t->SetLocalScale(Vec3(1.0f));
    Sequence& pulse = Tweens::Sequence();
    pulse.Append(Tweens::Scale(t, MidUIBehaviour::kPulseScale, MidUIBehaviour::kPulseSeconds).SetEase(Ease::InOutQuad));
    pulse.Append(Tweens::Scale(t, 1.0f, MidUIBehaviour::kPulseSeconds).SetEase(Ease::InOutQuad));
    pulse.SetLoops(-1, LoopType::Restart).SetTarget(t);
    return pulse;
}

// Shows the indicator pulsing (a fresh pulse) or hides it at rest.
void SetPulsing(const Ref<Image>& indicator, TweenHandle& pulse, bool on) {
    // The old pulse has to stop before the scale is reset, or it would go on writing its own
    // scale. Calling this again with `on` starts the pulse over, which is why the polled checks
    // test IsPlaying first.
    pulse.Kill();
    Image* image = indicator.Get();
    if (image == nullptr) return;
    image->transform()->SetLocalScale(Vec3(1.0f));
    image->gameObject()->SetActive(on);
    if (on) pulse = StartPulse(image);
}

void FadeGraphics(const Ref<Button>& button, float alpha) {
    if (button == nullptr) return;
    for (Graphic* graphic : button->gameObject()->GetComponentsInChildren<Graphic>(true)) {
        Tweens::Fade(graphic, alpha, MidUIBehaviour::kFadeSeconds);
    }
}

bool AnyOf(const std::vector<int>& pages, bool (*test)(int, int), int page) {
    return std::any_of(pages.begin(), pages.end(), [&](int p) { return test(p, page); });
}

}  // namespace

// At level 1, or once PvP is activated, the result is returned as constructed. From level 2 each
// mode gets exactly one of its two buttons, open or locked, because the two comparisons are
// opposites.
MidUIBehaviour::ModeButtons MidUIBehaviour::ModeButtonsFor(int currentLevel, bool pvpModeActivated) {
    ModeButtons b;
    if (pvpModeActivated || currentLevel < 2) return b;
    b.pvp = currentLevel >= kPvpOpensAtLevel;
    b.pvpLocked = currentLevel < kPvpOpensAtLevel;
    b.events = currentLevel >= kEventsOpenAtLevel;
    b.eventsLocked = currentLevel < kEventsOpenAtLevel;
    return b;
}

// Pages count from 1. Page 1 gets a right arrow whatever the page count, pages 2 to 4 get one if a
// further page exists, and other pages get a left arrow alone. On page 2 of 3 with new items on
// page 3, both arrows show and the right one is marked.
MidUIBehaviour::Arrows MidUIBehaviour::ArrowsFor(int currentPage, int numberOfPages,
                                                 const std::vector<int>& pagesWithNewItems) {
    const auto below = [](int p, int page) { return p < page; };
    const auto above = [](int p, int page) { return p > page; };
    Arrows a;
    if (currentPage == 1) {
        a.right = true;
        a.rightMark = AnyOf(pagesWithNewItems, above, currentPage);
    } else if (currentPage >= 2 && currentPage <= 4) {
        a.left = true;
        a.leftMark = AnyOf(pagesWithNewItems, below, currentPage);
        a.right = numberOfPages >= currentPage + 1;
        a.rightMark = AnyOf(pagesWithNewItems, above, currentPage);
    } else {
        a.left = true;
        a.leftMark = AnyOf(pagesWithNewItems, below, currentPage);
    }
    return a;
}

std::string MidUIBehaviour::FormatCooldown(TimeSpan elapsed) {
    // A clock set back before the start would make the seconds run past 59; the whole
    // cooldown is still ahead then.
    if (elapsed < TimeSpan::Zero()) return fmt::format("00:{:02}:00", kPvpCooldownMinutes);
    // Counts down from one minute less and 59 seconds: 1 min 30 s in, the seconds read 59 - 30 =
    // 29 and the minutes have dropped by one. The clamp holds the minutes at 0 once the cooldown
    // has been overrun.
    const int minutes = std::clamp(kPvpCooldownMinutes - 1 - elapsed.Minutes(), 0, kPvpCooldownMinutes);
    const int seconds = 59 - elapsed.Seconds();
    return fmt::format("00:{:02}:{:02}", minutes, seconds);
}

// `aspect` is width over height. A 1080 by 1920 screen gives 0.5625, so 0.0625 * 1920 = 120; at
// 0.6 and wider the offset is a flat 50, and at 0.5 or narrower there is none.
float MidUIBehaviour::MainButtonsOffset(float aspect, int screenHeight) {
    if (aspect >= 0.6f) return 50.0f;
    if (aspect > 0.5f) return (aspect - 0.5f) * static_cast<float>(screenHeight);
    return 0.0f;
}

void MidUIBehaviour::Listen(const Ref<Button>& button, std::function<void()> action) {
    if (button == nullptr) return;
    // The token is kept with its button so OnDestroy can take the listener off; the actions
    // capture `this` and must not outlive it.
    _listeners.push_back({button, button->onClick.AddListener(std::move(action))});
}

void MidUIBehaviour::Start() {
    Listen(shopButton, [this] { OnShopButtonClick(OpeningMode::FirstSlot); });
    Listen(missionsButton, [this] { OnMissionsButtonClicked(); });
    Listen(leftArrowButton, [this] { OnLeftArrowButtonClicked(); });
    Listen(rightArrowButton, [this] { OnRightArrowButtonClicked(); });
    Listen(pvpModeButton, [this] { OnPvpModeButtonClicked(); });
    Listen(iapShopButton, [this] { OnIapShopButtonClicked(); });
    Listen(eventsButton, [this] { OnEventsButtonClicked(); });
    if (EventsManager* bus = GameContext::FindEvents()) {
        _subscriptions += bus->SuitEngaged.Subscribe(this, &MidUIBehaviour::OnSuitEngaged);
        _subscriptions += bus->LockedItemClicked.Subscribe(this, &MidUIBehaviour::OnLockedItemClicked);
        _subscriptions += bus->DressingStepFinished.Subscribe(this, &MidUIBehaviour::OnDressingStepFinished);
    }
    UpdateArrowButtons();
    // Adds to the current position, so it belongs in Start, which runs once; a second call would
    // raise the buttons again.
    AdjustMainButtonsPosition();
    CheckMissionIndicatorState();
    CheckEventsIndicatorState();
    CheckIapIndicatorState();
    CheckPvpAndEventsButtonsState();
    CheckPvpModeAvailability();
}

void MidUIBehaviour::Update() {
    if (Time::frameCount() % kCheckEveryFrames != 0) return;
    // Hide switches the shop button off, so the polling rests while the lobby buttons are hidden;
    // Show catches up on the PvP cooldown itself.
    if (iapShopButton == nullptr || !iapShopButton->gameObject()->activeInHierarchy()) return;
    CheckIapIndicatorState();
    if (!_pvpModeActivated) CheckPvpModeAvailability();
}

void MidUIBehaviour::OnDestroy() {
    for (const Listener& listener : _listeners) {
        if (Button* button = listener.button.Get()) button->onClick.RemoveListener(listener.token);
    }
    _listeners.clear();
}

bool MidUIBehaviour::AnySuitIsInDragging() const {
    const StoreBehaviour* store = storeBehaviour.Get();
    return store != nullptr && store->AnySuitIsInDragging();
}

void MidUIBehaviour::Show() {
    // The PvP and events buttons are left out because the level decides between their open and
    // locked forms; the check below picks them.
    for (const Ref<Button>* b : {&shopButton, &iapShopButton, &missionsButton, &leftArrowButton, &rightArrowButton}) {
        SetShown(*b, true);
    }
    if (CallToActionUIBehaviour* hints = callToActionUIBehaviour.Get()) hints->TemporaryHideCallToActionStore(false);
    CheckPvpAndEventsButtonsState();
    CheckPvpModeAvailability();
}

void MidUIBehaviour::Hide() {
    for (const Ref<Button>* b : {&shopButton, &missionsButton, &leftArrowButton, &rightArrowButton, &pvpModeButton,
                                 &pvpModeButtonLocked, &iapShopButton, &eventsButton, &eventsButtonLocked}) {
        SetShown(*b, false);
    }
    if (CallToActionUIBehaviour* hints = callToActionUIBehaviour.Get()) hints->TemporaryHideCallToActionStore(true);
}

void MidUIBehaviour::GoToEventsIfNeeded() {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    if (!profile->LastGameEndWasDontDieEvent() && !profile->LastGameEndWasFailedDontDieEvent() &&
        !profile->LastGameEndWasEndlessSurvivalEvent() && !profile->LastGameEndWasFailedEndlessSurvivalEvent()) {
        return;
    }
    // A finished event run, won or failed, leads back to the events popup. The two failed flags
    // are cleared before it opens, and the completed ones stay as they were.
    profile->SetLastGameEndWasFailedDontDieEvent(false);
    profile->SetLastGameEndWasFailedEndlessSurvivalEvent(false);
    OnEventsButtonClicked();
}

void MidUIBehaviour::UpdateArrowButtons() {
    const StoreBehaviour* store = storeBehaviour.Get();
    if (store == nullptr) return;
    const Arrows a = ArrowsFor(store->CurrentPage(), store->NumberOfPages(), store->GetPagesWithNewItems());
    ShowLeftArrowButton(a.left, a.leftMark);
    ShowRightArrowButton(a.right, a.rightMark);
}

void MidUIBehaviour::ShowLeftArrowButton(bool isShow, bool showNotificationIcon) {
    ShowArrowButton(leftArrowButton, leftArrowButtonIndicator, _leftArrowIndicatorSequence, isShow,
                    showNotificationIcon);
}

void MidUIBehaviour::ShowRightArrowButton(bool isShow, bool showNotificationIcon) {
    ShowArrowButton(rightArrowButton, rightArrowButtonIndicator, _rightArrowIndicatorSequence, isShow,
                    showNotificationIcon);
}

void MidUIBehaviour::ShowArrowButton(const Ref<Button>& button, const Ref<Image>& mark, TweenHandle& pulse, bool isShow,
                                     bool showNotificationIcon) {
    Button* b = button.Get();
    if (b == nullptr) return;
    // A hidden arrow stays active: it stops taking taps and its pictures fade out, which lets it
    // fade in again later.
    b->SetInteractable(isShow);
    SetPulsing(mark, pulse, showNotificationIcon);
    // The button's own image only catches the finger; its pictures fade.
    const Image* own = b->GetComponent<Image>();
    for (Image* image : b->gameObject()->GetComponentsInChildren<Image>(true)) {
        if (image == own) continue;
        // Quick page turns can ask for opposite fades; the running one is dropped so the two don't
        // fight over the alpha.
        Tweens::Kill(image);
        Tweens::Fade(image, isShow ? 1.0f : 0.0f, kFadeSeconds);
    }
}

void MidUIBehaviour::CheckMissionIndicatorState() {
    const MissionsPopupBehaviour* missions = missionsPopupBehaviour.Get();
    SetPulsing(missionsButtonIndicator, _missionsIndicatorSequence,
               missions != nullptr && missions->IsThereAnyCompletedMissions());
}

void MidUIBehaviour::CheckEventsIndicatorState() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    bool on = false;
    if (profile != nullptr && profile->CurrentLevel() >= kEventsOpenAtLevel) {
        // A default date means the event hasn't been completed. The mark needs one uncompleted
        // event and a way in, either enough gems or an entry already paid: with one event done, no
        // gems and an entry paid, it pulses.
        const bool anyAvailable = profile->EventDontDieCompletedDate() == DateTime() ||
                                  profile->EventEndlessSurvivalCompletedDate() == DateTime();
        const bool canEnter = profile->TotalGems() >= kEventPriceGems || profile->EventDontDiePaid() ||
                              profile->EventEndlessSurvivalPaid();
        on = anyAvailable && canEnter;
    }
    SetPulsing(eventsButtonIndicator, _eventsIndicatorSequence, on);
}

void MidUIBehaviour::CheckIapIndicatorState() {
    IAPShopUIBehaviour* shop = iapShopUIBehaviour.Get();
    const bool on = shop != nullptr && shop->IsThereAnyAvailableBonus();
    // Update calls this again and again; a pulse already running is left alone, as SetPulsing
    // would throw it back to its start.
    if (on && _iapShopIndicatorSequence.IsPlaying()) return;
    SetPulsing(iapShopButtonIndicator, _iapShopIndicatorSequence, on);
}

void MidUIBehaviour::UpdatePvpIndicator() {
    if (_pvpModeAvailable && _pvpModeIndicatorSequence.IsPlaying()) return;
    SetPulsing(pvpModeButtonIndicator, _pvpModeIndicatorSequence, _pvpModeAvailable);
}

void MidUIBehaviour::CheckPvpAndEventsButtonsState() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    const int level = profile != nullptr ? profile->CurrentLevel() : 1;
    const ModeButtons b = ModeButtonsFor(level, _pvpModeActivated);
    SetShown(pvpModeButton, b.pvp);
    SetShown(pvpModeButtonLocked, b.pvpLocked);
    SetShown(eventsButton, b.events);
    SetShown(eventsButtonLocked, b.eventsLocked);
}

void MidUIBehaviour::CheckPvpModeAvailability() {
    // Availability latches: once set, the cooldown isn't looked at again and the label stops
    // changing.
    if (_pvpModeActivated || _pvpModeAvailable) return;
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    GameObject* display = pvpModeCooldownTimer.Get();
    const DateTime start = profile->PvPTimerStart();
    // A default start means no cooldown is running, so the mode becomes available straight away.
    if (start != DateTime()) {
        if (display != nullptr) display->SetActive(true);
        const TimeSpan elapsed = Clock::Current().UtcNow() - start;
        _cooldownTimerFormatted = FormatCooldown(elapsed);
        if (Label* label = pvpModeCooldownTimerLabel.Get()) label->SetText(_cooldownTimerFormatted);
        // TotalMinutes measures the whole span, so a start hours or days back counts as over,
        // while the label above is built from the minutes and seconds parts.
        if (elapsed.TotalMinutes() < kPvpCooldownMinutes) return;
        // An open rewarded popup offers a way round the wait, which has just ended, so it is
        // closed.
        if (PvPModeRewardedPopupUIBehaviour* popup = pvpModeRewardedPopupUIBehaviour.Get()) {
            if (popup->isOpen()) popup->Close();
        }
    }
    _pvpModeAvailable = true;
    if (display != nullptr) display->SetActive(false);
    UpdatePvpIndicator();
}

void MidUIBehaviour::AdjustMainButtonsPosition() {
    GameObject* container = mainButtonsContainer.Get();
    if (container == nullptr) return;
    const Camera* camera = Camera::main();
    // Without a main camera the screen's own proportions serve, with the height held to at least 1
    // to avoid dividing by zero.
    const float aspect = camera != nullptr ? camera->aspect()
                                           : static_cast<float>(Screen::width()) / std::max(1, Screen::height());
    const float offset = MainButtonsOffset(aspect, Screen::height());
    if (offset == 0.0f) return;
    if (RectTransform* rect = container->GetComponent<RectTransform>()) {
        rect->SetPosition(rect->position() + Vec2(0.0f, offset));
    } else {
        container->transform()->SetPosition(container->transform()->position() + Vec3(0.0f, offset, 0.0f));
    }
}

void MidUIBehaviour::OnShopButtonClick(OpeningMode mode) {
    if (AnySuitIsInDragging()) return;
    Play(AudioId::ButtonClick);
    Hide();
    const StoreBehaviour* store = storeBehaviour.Get();
    if (ShopUIBehaviour* shop = shopUIBehaviour.Get())
        shop->Open(store != nullptr ? store->CurrentDepartment() : ShopDepartment::Body, mode);
}

// Goes through the shop button's path, drag check and click sound included, and changes just the
// slot the shop opens on; slots other than VipOnly lead to the first locked epic.
void MidUIBehaviour::OnLockedItemClicked(SlotType slotType) {
    OnShopButtonClick(slotType == SlotType::VipOnly ? OpeningMode::FirstLockedVip : OpeningMode::FirstLockedEpic);
}

void MidUIBehaviour::OnMissionsButtonClicked() {
    if (AnySuitIsInDragging()) return;
    if (MissionsPopupBehaviour* missions = missionsPopupBehaviour.Get()) missions->Open();
}

void MidUIBehaviour::OnIapShopButtonClicked() {
    if (AnySuitIsInDragging()) return;
    if (IAPShopUIBehaviour* shop = iapShopUIBehaviour.Get()) shop->Open(ShopSection::Default);
}

void MidUIBehaviour::OnEventsButtonClicked() {
    if (EventsPopupBehaviour* events = eventsPopupBehaviour.Get()) events->Open(false);
}

void MidUIBehaviour::OnLeftArrowButtonClicked() {
    StoreBehaviour* store = storeBehaviour.Get();
    if (store == nullptr || store->AnySuitIsInDragging()) return;
    Play(AudioId::Whoosh);
    store->GoToPrevPage();
    UpdateArrowButtons();
}

void MidUIBehaviour::OnRightArrowButtonClicked() {
    StoreBehaviour* store = storeBehaviour.Get();
    if (store == nullptr || store->AnySuitIsInDragging()) return;
    Play(AudioId::Whoosh);
    store->GoToNextPage();
    UpdateArrowButtons();
}

void MidUIBehaviour::OnPvpModeButtonClicked() {
    if (_pvpModeActivated) return;
    // The popups may answer after this object is gone, so their callbacks hold a Ref and look it
    // up instead of using `this`.
    const Ref<MidUIBehaviour> self(this);
    if (!_pvpModeAvailable) {
        // Still cooling down: the reward popup can activate the mode early, and closing it without
        // the reward leaves the wait as it is.
        if (PvPModeRewardedPopupUIBehaviour* popup = pvpModeRewardedPopupUIBehaviour.Get()) {
            popup->Open([self](bool rewardEarned) {
                if (MidUIBehaviour* lobby = self.Get(); lobby != nullptr && rewardEarned) lobby->ActivatePvPMode();
            });
        }
        return;
    }
    PlayerDataManager* profile = GameContext::FindPlayerData();
    PvPModeWelcomePopupUIBehaviour* welcome = pvpModeWelcomePopupUIBehaviour.Get();
    if (profile == nullptr || profile->PvpModeWelcomePopupShown() || welcome == nullptr) {
        ActivatePvPMode();
        return;
    }
    // Marked as shown before it opens, so the welcome appears once and later taps go straight to
    // ActivatePvPMode.
    profile->SetPvpModeWelcomePopupShown(true);
    welcome->Open([self] {
        if (MidUIBehaviour* lobby = self.Get()) lobby->ActivatePvPMode();
    });
}

void MidUIBehaviour::ActivatePvPMode() {
    if (_pvpModeActivated) return;
    _pvpModeAvailable = false;
    _pvpModeActivated = true;
    UpdatePvpIndicator();
    SetShown(pvpModeButton, false);
    SetShown(eventsButton, false);
    SetShown(eventsButtonLocked, false);

    Image* overlay = overlaySwitcher.Get();
    if (overlay == nullptr) {
        if (EventsManager* bus = GameContext::FindEvents()) bus->RaiseGameModeChanged(GameMode::PvP);
        return;
    }
    const Ref<Image> ref(overlay);
    overlay->gameObject()->SetActive(true);
    Tweens::Kill(overlay);
    // The mode change is raised when the overlay is fully opaque, so the switch happens out of
    // sight; after a pause of kFadeSeconds the overlay clears and is switched off.
    Tweens::Fade(overlay, 1.0f, kFadeSeconds).OnComplete([ref] {
        if (EventsManager* bus = GameContext::FindEvents()) bus->RaiseGameModeChanged(GameMode::PvP);
        // Looked up again because listeners to the mode change may have destroyed the overlay.
        Image* image = ref.Get();
        if (image == nullptr) return;
        Tweens::Fade(image, 0.0f, kFadeSeconds).SetDelay(kFadeSeconds).OnComplete([ref] {
            if (Image* done = ref.Get()) done->gameObject()->SetActive(false);
        });
    });
}

void MidUIBehaviour::OnSuitEngaged() {
    // From here OnDressingStepFinished no longer refreshes the arrows, which could fade them back
    // in.
    _suitEngaged = true;
    for (const Ref<Button>* b : {&shopButton, &missionsButton, &pvpModeButton, &iapShopButton, &eventsButton}) {
        if (*b != nullptr) (*b)->SetInteractable(false);
    }
    for (const Ref<Button>* b : {&shopButton, &missionsButton, &pvpModeButton, &pvpModeButtonLocked, &eventsButton,
                                 &eventsButtonLocked, &iapShopButton}) {
        FadeGraphics(*b, 0.0f);
    }
    // The arrows go through their own path, which also drops a page-turn fade still running and
    // stops their marks.
    ShowLeftArrowButton(false, false);
    ShowRightArrowButton(false, false);
    // Switching the object off at once would cut the fades above short.
    Tweens::DelayedCall(this, kDeactivateDelay, [this] { gameObject()->SetActive(false); });
}

void MidUIBehaviour::OnDressingStepFinished() {
    if (!_suitEngaged) UpdateArrowButtons();
}

}  // namespace kestrel
