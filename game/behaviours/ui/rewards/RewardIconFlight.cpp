/*
 * Spawns short-lived icons that scatter from a start point and then destroy themselves. Burst
 * fades them where they stop, while ToTarget waits out the scatter and bends each one into the
 * destination. Both begin with Launch, and the last callback of an icon's animation frees its
 * object.
 */
#include "game/behaviours/ui/rewards/RewardIconFlight.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

constexpr float kFadeDelaySeconds = 0.5f;
constexpr float kFadeSeconds = 1.0f;
// Not below kBurstSeconds, so the scatter's time is up before the path takes over the same
// transform.
constexpr float kMinSendDelay = 0.5f;
constexpr float kMaxSendDelay = 0.8f;
constexpr float kSendSeconds = 0.3f;
constexpr int kSpread = 150;
constexpr float kPunch = 0.2f;
constexpr float kPunchSeconds = 0.2f;

// One icon at `from`, scaled 0.8 to 1, moving out by a random whole offset; its image.
Image* Launch(const std::string& sprite, Transform* parent, const Transform* from, const Vec2& size) {
    Image* icon = UiFactory::CreateImage("FlyingIcon", parent, Colors::White, Anchors::Center(), Vec2(0.0f), size);
    icon->SetSprite(sprite);
    // The icons are decoration and must not catch taps meant for the controls under them.
    icon->SetRaycastTarget(false);
    Transform* t = icon->transform();
    t->SetLocalScale(Vec3(Random::Range(0.8f, 1.0f)));
    const Vec3 start = from->position();
    t->SetPosition(start);
    const float dx = static_cast<float>(Random::Range(-kSpread, kSpread));
    const float dy = static_cast<float>(Random::Range(-kSpread, kSpread));
    Tweens::Move(t, start + Vec3(dx, dy, 0.0f), RewardIconFlight::kBurstSeconds).SetEase(Ease::OutQuad);
    return icon;
}

}  // namespace

void RewardIconFlight::Burst(const std::string& sprite, Transform* parent, const Transform* from, const Vec2& size) {
    if (parent == nullptr || from == nullptr) return;
    for (int i = 0; i < kIconCount; ++i) {
        Image* icon = Launch(sprite, parent, from, size);
        GameObject* go = icon->gameObject();
        Tweens::Fade(icon, 0.0f, kFadeSeconds).SetDelay(kFadeDelaySeconds).OnComplete([go] { Object::Destroy(go); });
    }
}

void RewardIconFlight::ToTarget(const std::string& sprite, Transform* parent, const Transform* from,
                                Transform* destination, const Vec2& size) {
    if (parent == nullptr || from == nullptr) return;
    // Without a destination the payment is still shown, as a plain burst.
    if (destination == nullptr) {
        Burst(sprite, parent, from, size);
        return;
    }
    const Vec3 start = from->position();
    // The destination can be gone before an icon is sent or lands, so the callbacks hold a Ref and
    // test it each time.
    const Ref<Transform> target(destination);
    for (int i = 0; i < kIconCount; ++i) {
        Image* icon = Launch(sprite, parent, from, size);
        GameObject* go = icon->gameObject();
        Tweens::DelayedCall(
            go, Random::Range(kMinSendDelay, kMaxSendDelay),
            [go, start, target] {
                Transform* end = target.Get();
                if (end == nullptr) {
                    Object::Destroy(go);
                    return;
                }
                const Vec3 d = end->position();
                // The curve passes the middle of the screen's width, half the vertical distance
                // below the destination. On a 1080 wide screen, from y 400 to y 1800, the bend is
                // at x 540 and y 1800 - 700 = 1100.
                const Vec3 bend(Screen::width() * 0.5f, d.y - std::abs(d.y - start.y) * 0.5f, d.z);
                Tweens::Path(go->transform(), {bend, d}, kSendSeconds, PathType::CatmullRom, 10)
                    .SetEase(Ease::Linear)
                    .OnComplete([go, target] {
                        Object::Destroy(go);
                        Transform* landed = target.Get();
                        // Icons land close together, so a punch starts only when no tween runs on
                        // the destination; overlapping ones would disturb its scale.
                        if (landed != nullptr && !Tweens::IsTweening(landed))
                            Tweens::PunchScale(landed, Vec3(kPunch), kPunchSeconds, 10, 1.0f);
                    });
            },
            false);
    }
}

}  // namespace kestrel
