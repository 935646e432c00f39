#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweener.h"

namespace kestrel {

class Transform;
class TweenManager;

// The builders and global controls of the value-animation library. Every builder registers a
// new tween with the current engine's TweenManager and returns it for chaining options; store
// a TweenHandle (it converts from the returned tween) to reach it later.
//
// A tween dies silently (OnKill, no OnComplete) when its target is destroyed. Transform
// shortcuts target the Transform, graphic fades the graphic, DelayedCall the owner when given;
// To tweens have no target unless SetTarget is used, so their closures keep running.
class Tweens {
public:
    // Animates what `getter` returns (float, int, Vec3 or Color) from its value at start-up to
    // `end`. The kind follows the getter, so a float property with an integer end stays a float;
    // int values round half to even on every write.
    template <class Getter, class Setter, class End>
    static Tweener& To(Getter&& getter, Setter&& setter, const End& end, float duration);
    // Animates only the alpha of a colour, reading the other channels live.
    static Tweener& ToAlpha(TweenFunction<Color()> getter, TweenFunction<void(Color)> setter, float alpha,
                            float duration);

    // World position; the single-axis forms leave the other axes free for other tweens.
    static Tweener& Move(Transform* transform, const Vec3& end, float duration);
    static Tweener& MoveX(Transform* transform, float end, float duration);
    static Tweener& MoveY(Transform* transform, float end, float duration);
    static Tweener& MoveZ(Transform* transform, float end, float duration);
    static Tweener& LocalMove(Transform* transform, const Vec3& end, float duration);
    static Tweener& LocalMoveX(Transform* transform, float end, float duration);
    static Tweener& LocalMoveY(Transform* transform, float end, float duration);
    static Tweener& LocalMoveZ(Transform* transform, float end, float duration);
    // Euler angles in degrees. Fast takes the shortest way, so 360 from 0 does not move; an
    // endless spin is LocalAxisAdd (or relative FastBeyond360) with Linear ease and Restart loops.
    static Tweener& Rotate(Transform* transform, const Vec3& endEuler, float duration,
                           RotateMode mode = RotateMode::Fast);
    static Tweener& LocalRotate(Transform* transform, const Vec3& endEuler, float duration,
                                RotateMode mode = RotateMode::Fast);
    // Local scale.
    static Tweener& Scale(Transform* transform, float end, float duration);
    static Tweener& Scale(Transform* transform, const Vec3& end, float duration);
    static Tweener& ScaleX(Transform* transform, float end, float duration);
    static Tweener& ScaleY(Transform* transform, float end, float duration);
    static Tweener& ScaleZ(Transform* transform, float end, float duration);

    // Punches (local position, local Euler angles, local scale) swing around the value read at
    // start-up and come back to it, each swing OutQuad.
    static Tweener& PunchPosition(Transform* transform, const Vec3& punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    static Tweener& PunchRotation(Transform* transform, const Vec3& punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    static Tweener& PunchScale(Transform* transform, const Vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Shakes draw their directions from the engine's Random and come back to the start value,
    // each segment Linear.
    static Tweener& ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);
    static Tweener& ShakePosition(Transform* transform, float duration, const Vec3& strength, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);
    static Tweener& ShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);
    static Tweener& ShakeRotation(Transform* transform, float duration, const Vec3& strength, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);
    static Tweener& ShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tweener& ShakeScale(Transform* transform, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // Through the waypoints (world or local positions) at constant speed, `resolution` samples
    // per waypoint measuring the curve. The current position is prepended unless it is already
    // the first waypoint.
    static Tweener& Path(Transform* transform, std::vector<Vec3> waypoints, float duration,
                         PathType type = PathType::CatmullRom, int resolution = 10);
    static Tweener& LocalPath(Transform* transform, std::vector<Vec3> waypoints, float duration,
                              PathType type = PathType::CatmullRom, int resolution = 10);
    // Turns to face a world point, fixed when the tween starts; AxisConstraint::Y only yaws.
    static Tweener& LookAt(Transform* transform, const Vec3& towards, float duration,
                           AxisConstraint axis = AxisConstraint::None, const Vec3& up = Vec3(0, 1, 0));

    // Graphics: any object with `Color color() const` and `void SetColor(const Color&)`.
    // Fade changes the alpha only; ColorTo all four channels.
    template <class Graphic>
    static Tweener& Fade(Graphic* graphic, float alpha, float duration);
    template <class Graphic>
    static Tweener& ColorTo(Graphic* graphic, const Color& color, float duration);

    // Calls back after `seconds`, by default on real time so that it fires at time scale 0 too.
    // SetLoops(-1) repeats it. Kill(true) does not call back; Complete(true) does.
    static kestrel::Sequence& DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale = true);
    // The same, killed when `owner` is destroyed and found by Kill(owner).
    static kestrel::Sequence& DelayedCall(Object* owner, float seconds, TweenCallback callback,
                                          bool ignoreTimeScale = true);
    static kestrel::Sequence& Sequence();

    // Top-level tweens only (not those nested in sequences); each returns how many matched.
    static int KillAll(bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false);
    static bool IsTweening(int id, bool alsoCheckIfPlaying = false);
    static bool IsTweening(std::string_view id, bool alsoCheckIfPlaying = false);
    static int Complete(const Object* target);
    static int Complete(int id);
    static int Complete(std::string_view id);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

    // To with the kind of value spelled out.
    static Tweener& ToFloat(TweenFunction<float()> getter, TweenFunction<void(float)> setter, float end,
                            float duration);
    static Tweener& ToInt(TweenFunction<int()> getter, TweenFunction<void(int)> setter, int end, float duration);
    static Tweener& ToVec3(TweenFunction<Vec3()> getter, TweenFunction<void(Vec3)> setter, const Vec3& end,
                           float duration);
    static Tweener& ToColor(TweenFunction<Color()> getter, TweenFunction<void(Color)> setter, const Color& end,
                            float duration);

private:
    static TweenManager& Manager();
    static Tweener& Targeted(Tweener& tween, Object* target) {
        tween.AttachTarget(target);
        return tween;
    }
};

template <class Getter, class Setter, class End>
Tweener& Tweens::To(Getter&& getter, Setter&& setter, const End& end, float duration) {
    using Value = std::decay_t<std::invoke_result_t<Getter&>>;
    auto wholeEnd = [&end] {
        // Only the integer branches below call this; other end types must still compile here.
        if constexpr (std::is_floating_point_v<End>) {
            return Mathf::RoundToInt(static_cast<float>(end));
        } else if constexpr (std::is_arithmetic_v<End>) {
            return static_cast<int>(end);
        } else {
            return 0;
        }
    };
    if constexpr (std::is_same_v<Value, float>) {
        return ToFloat(std::forward<Getter>(getter), std::forward<Setter>(setter), static_cast<float>(end), duration);
    } else if constexpr (std::is_floating_point_v<Value>) {
        return ToFloat([g = std::forward<Getter>(getter)]() mutable { return static_cast<float>(g()); },
                       std::forward<Setter>(setter), static_cast<float>(end), duration);
    } else if constexpr (std::is_same_v<Value, int>) {
        return ToInt(std::forward<Getter>(getter), std::forward<Setter>(setter), wholeEnd(), duration);
    } else if constexpr (std::is_integral_v<Value>) {
        return ToInt([g = std::forward<Getter>(getter)]() mutable { return static_cast<int>(g()); },
                     std::forward<Setter>(setter), wholeEnd(), duration);
    } else if constexpr (std::is_same_v<Value, Vec3>) {
        return ToVec3(std::forward<Getter>(getter), std::forward<Setter>(setter), Vec3(end), duration);
    } else {
        static_assert(std::is_same_v<Value, Color>, "Tweens::To animates float, int, Vec3 or Color values");
        return ToColor(std::forward<Getter>(getter), std::forward<Setter>(setter), Color(end), duration);
    }
}

template <class Graphic>
Tweener& Tweens::Fade(Graphic* graphic, float alpha, float duration) {
    static_assert(std::is_base_of_v<Object, Graphic>, "a faded graphic must be an engine object");
    const Ref<Graphic> ref(graphic);
    return Targeted(ToAlpha(
                        [ref] {
                            const Graphic* g = ref.Get();
                            return g != nullptr ? Color(g->color()) : Color(0.0f);
                        },
                        [ref](Color c) {
                            if (Graphic* g = ref.Get()) g->SetColor(c);
                        },
                        alpha, duration),
                    graphic);
}

template <class Graphic>
Tweener& Tweens::ColorTo(Graphic* graphic, const Color& color, float duration) {
    static_assert(std::is_base_of_v<Object, Graphic>, "a coloured graphic must be an engine object");
    const Ref<Graphic> ref(graphic);
    return Targeted(ToColor(
                        [ref] {
                            const Graphic* g = ref.Get();
                            return g != nullptr ? Color(g->color()) : Color(0.0f);
                        },
                        [ref](Color c) {
                            if (Graphic* g = ref.Get()) g->SetColor(c);
                        },
                        color, duration),
                    graphic);
}

}  // namespace kestrel
