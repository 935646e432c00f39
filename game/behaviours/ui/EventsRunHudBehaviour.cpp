/*
 * Drives the HUD of two kinds of event run: a survival bar with the wave and the coin and gem
 * bonuses, and a notice that gives way to a timer. Starting either one switches off the other's
 * containers. A higher bonus total sends an icon from a fixed pool to its counter, which is
 * written when the icon lands. The last totals are remembered, so only an increase starts a
 * flight.
 */
#include "game/behaviours/ui/EventsRunHudBehaviour.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

void SetAlpha(Graphic* graphic, float alpha) {
    Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

// Every image and label under `root` fades to `alpha`, from `from` when one is given.
void FadeAll(GameObject* root, float alpha, float seconds, float from = -1.0f) {
    if (root == nullptr) return;
    std::vector<Graphic*> graphics;
    root->GetComponentsInChildren(graphics, true);
    for (Graphic* graphic : graphics) {
        // An earlier fade still running would go on changing the alpha against the new one.
        Tweens::Kill(graphic);
        // A negative start means fading from whatever alpha the graphic has now.
        if (from >= 0.0f) SetAlpha(graphic, from);
        Tweens::Fade(graphic, alpha, seconds);
    }
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}

std::string BonusText(int amount) { return fmt::format("+{}", amount); }

}  // namespace

void EventsRunHudBehaviour::Awake() { EnsurePools(); }

// Made once the layer is known, before the first kill.
void EventsRunHudBehaviour::EnsurePools() {
    // A pool stays empty while its layer or sprite name is missing, so later calls try again. Once
    // filled it is left alone.
    if (_coinFlights.empty()) MakePool(_coinFlights, flyingCoinSprite);
    if (_gemFlights.empty()) MakePool(_gemFlights, flyingGemSprite);
}

void EventsRunHudBehaviour::MakePool(std::vector<Flight>& pool, const std::string& sprite) {
    Transform* layer = flyingLayer.Get();
    if (layer == nullptr || sprite.empty()) return;
    // Fly hands the address of a pool entry to its tween callback, so the vector must not grow or
    // be rebuilt after it is filled.
    pool.reserve(kFlyingIconsPerKind);
    for (int i = 0; i < kFlyingIconsPerKind; ++i) {
        Image* icon = UiFactory::CreateImage("Flying_" + sprite, layer, Colors::White, Anchors::Center(), Vec2(0.0f),
                                             flyingIconSize);
        icon->SetSprite(sprite);
        icon->SetPreserveAspect(true);
        // Icons crossing the screen must not catch touches meant for the controls beneath them.
        icon->SetRaycastTarget(false);
        icon->gameObject()->SetActive(false);
        pool.push_back({icon, false});
    }
}

int EventsRunHudBehaviour::flyingIcons() const {
    int n = 0;
    for (const auto* pool : {&_coinFlights, &_gemFlights})
        for (const Flight& flight : *pool) n += flight.flying ? 1 : 0;
    return n;
}

// ---- survival

void EventsRunHudBehaviour::ShowSurvivalWaveBar() {
    if (GameObject* notice = timerNotification.Get()) notice->SetActive(false);
    if (GameObject* timer = timerContainer.Get()) timer->SetActive(false);
    // Reset with the labels, so that the first pickup of a new run counts as an increase over
    // zero.
    _bonusCoinsCollected = 0;
    _bonusGemsCollected = 0;
    SetWave(1);
    SetText(coinsBonusLabel, BonusText(0));
    SetText(gemsBonusLabel, BonusText(0));
    GameObject* bar = waveBarContainer.Get();
    if (bar == nullptr) return;
    bar->SetActive(true);
    FadeAll(bar, kShownAlpha, kBarFadeSeconds, 0.0f);
}

void EventsRunHudBehaviour::SetWave(int wave) { SetText(waveLabel, fmt::format("Wave {}", wave)); }

// Takes running totals, not amounts gained. With 5 coins stored, a call with 7 sends one icon and
// later shows "+7", while another call with 7 does nothing.
void EventsRunHudBehaviour::UpdateSurvivalEventBars(int coinsCollected, int gemsCollected,
                                                    const Vec3& initialWorldPosition) {
    EnsurePools();
    const Camera* camera = Camera::main();
    // Without a camera the depth is -1, which Fly treats as behind the camera, so the counter is
    // written without a flight.
    const Vec3 screen = camera != nullptr ? camera->WorldToScreenPoint(initialWorldPosition) : Vec3(0.0f, 0.0f, -1.0f);
    if (coinsCollected > _bonusCoinsCollected) {
        _bonusCoinsCollected = coinsCollected;
        Fly(_coinFlights, screen, coinsBonusIcon.Get(), coinsBonusLabel.Get(), coinsCollected);
    }
    if (gemsCollected > _bonusGemsCollected) {
        _bonusGemsCollected = gemsCollected;
        Fly(_gemFlights, screen, gemsBonusIcon.Get(), gemsBonusLabel.Get(), gemsCollected);
    }
}

void EventsRunHudBehaviour::Fly(std::vector<Flight>& pool, const Vec3& from, Image* target, Label* label, int amount) {
    if (AudioManager* audio = GameContext::FindAudio()) audio->Play(AudioId::CoinPickup);
    Flight* free = nullptr;
    for (Flight& flight : pool) {
        if (!flight.flying && flight.icon) {
            free = &flight;
            break;
        }
    }
    // Behind the camera, or every icon in the air: the counter is written at once.
    if (free == nullptr || target == nullptr || from.z < 0.0f) {
        if (label != nullptr) label->SetText(BonusText(amount));
        return;
    }
    free->flying = true;
    Image* icon = free->icon.Get();
    Transform* t = icon->transform();
    // Depth was needed only for the test above; the icon starts at the screen point with z 0.
    t->SetPosition(Vec3(from.x, from.y, 0.0f));
    t->SetLocalScale(Vec3(1.0f));
    SetAlpha(icon, 1.0f);
    icon->gameObject()->SetActive(true);
    const Ref<Image> landing(target);
    const Ref<Label> counter(label);
    const Ref<Image> flying(icon);
    // The callback keeps a bare pointer into this HUD's pool, and the link ties the tween to the
    // HUD that owns it. The icon, target and label are held by checked references, since they may
    // go earlier. Flights all take the same time, so of two the later total is written last.
    Tweens::Move(t, target->transform()->position(), kFlySeconds)
        .SetEase(Ease::Linear)
        .SetLink(this)
        .OnComplete([free, landing, counter, flying, amount] {
            free->flying = false;
            if (Image* i = flying.Get()) i->gameObject()->SetActive(false);
            if (Label* l = counter.Get()) l->SetText(BonusText(amount));
            Image* bonus = landing.Get();
            // Icons can land in quick succession; a punch already running is left to finish, so
            // that the scale effects do not pile up.
            if (bonus != nullptr && !Tweens::IsTweening(bonus->transform()))
                Tweens::PunchScale(bonus->transform(), Vec3(kPunch), kPunchSeconds, 10, 1.0f);
        });
}

void EventsRunHudBehaviour::UpdateCoinsBonusLabel(int coinsCollected) {
    // Sets the total directly, without a flight and even downwards; the next
    // UpdateSurvivalEventBars compares against this value.
    _bonusCoinsCollected = coinsCollected;
    SetText(coinsBonusLabel, BonusText(coinsCollected));
}

void EventsRunHudBehaviour::UpdateGemsBonusLabel(int gemsCollected) {
    _bonusGemsCollected = gemsCollected;
    SetText(gemsBonusLabel, BonusText(gemsCollected));
}

// ---- don't die

void EventsRunHudBehaviour::ShowDontDieNotice() {
    if (GameObject* bar = waveBarContainer.Get()) bar->SetActive(false);
    GameObject* notice = timerNotification.Get();
    GameObject* timer = timerContainer.Get();
    if (notice != nullptr) {
        notice->SetActive(true);
        FadeAll(notice, kShownAlpha, kBarFadeSeconds, 0.0f);
    }
    if (timer != nullptr) {
        timer->SetActive(true);
        // The timer is active but fully transparent for now, so it can fade in as the notice fades
        // out.
        FadeAll(timer, 0.0f, 0.0f, 0.0f);
    }
    // Showing the notice again restarts its full display time; the older call would otherwise cut
    // it short.
    _noticeDelay.Kill();
    const Ref<GameObject> noticeRef(notice), timerRef(timer);
    _noticeDelay = Tweens::DelayedCall(
        this, kNoticeSeconds,
        [noticeRef, timerRef] {
            FadeAll(noticeRef.Get(), 0.0f, kNoticeFadeOutSeconds);
            FadeAll(timerRef.Get(), kShownAlpha, kNoticeFadeOutSeconds);
        },
        true);
}

void EventsRunHudBehaviour::SetTimerText(const std::string& text) { SetText(timerLabel, text); }

void EventsRunHudBehaviour::HideDontDieTimer() {
    // Must come first: a pending call would fade the timer back in after it was hidden. Both
    // containers stay active and only become transparent.
    _noticeDelay.Kill();
    FadeAll(timerContainer.Get(), 0.0f, kTimerHideSeconds);
    FadeAll(timerNotification.Get(), 0.0f, kTimerHideSeconds);
}

}  // namespace kestrel
