/*
 * Builds the ready-made tweens and forwards the global kill, complete and query calls to the
 * current engine's TweenManager. Each factory creates a tweener through Manager().Create, which
 * registers it before returning, so the reference is to a tween the manager owns and the caller
 * must not delete. Transform shortcuts then pass through Targeted, which ties the tween to its
 * Transform. The value, punch and shake shortcuts share the file-local helpers, and the public
 * overloads mostly choose a property, axis or flag.
 */
#include "engine/tween/Tweens.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"
#include "engine/tween/WaypointTweener.h"

namespace kestrel {

namespace {

// Selects the Transform property that ReadVector and WriteVector use. Both switches need a case
// for every value added here.
enum class VectorProperty { Position, LocalPosition, LocalScale };

// Getter behind the move and scale tweens. The Ref is looked up on each call, so a destroyed
// Transform reads as zero instead of being dereferenced.
Vec3 ReadVector(const Ref<Transform>& ref, VectorProperty property) {
    const Transform* t = ref.Get();
    if (t == nullptr) return Vec3(0.0f);
    switch (property) {
        case VectorProperty::Position: return t->position();
        case VectorProperty::LocalPosition: return t->localPosition();
        case VectorProperty::LocalScale: return t->localScale();
    }
    return Vec3(0.0f);
}

// Setter counterpart of ReadVector; a write to a destroyed Transform is dropped.
void WriteVector(const Ref<Transform>& ref, VectorProperty property, const Vec3& v) {
    Transform* t = ref.Get();
    if (t == nullptr) return;
    switch (property) {
        case VectorProperty::Position: t->SetPosition(v); break;
        case VectorProperty::LocalPosition: t->SetLocalPosition(v); break;
        case VectorProperty::LocalScale: t->SetLocalScale(v); break;
    }
}

// Puts `value` on one axis and zero on the others: Y with 3 gives (0, 3, 0). The axis is compared
// for equality, so a combined mask such as TweenAxes::All is not a valid argument. Callers pass
// the same axis on as the tween's mask, because the zeros are filler and not end values.
Vec3 AxisVector(unsigned axis, float value) {
    Vec3 v(0.0f);
    if (axis == TweenAxes::X) v.x = value;
    if (axis == TweenAxes::Y) v.y = value;
    if (axis == TweenAxes::Z) v.z = value;
    return v;
}

}  // namespace

// Every factory and global call in this file needs a current Engine, even a plain query. Code that
// may run without one can use a TweenHandle, which treats a missing engine as a dead tween.
TweenManager& Tweens::Manager() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "tweens need a running Engine");
    return engine->Module<TweenManager>();
}

// The four typed factories and ToAlpha attach no target, since they see only a getter and a
// setter. Kill(target) finds such a tween only after SetTarget, and closures that capture an
// object depend on that object outliving the tween unless a target or link ends it first.
Tweener& Tweens::ToFloat(TweenFunction<float()> getter, TweenFunction<void(float)> setter, float end, float duration) {
    return Manager().Create<ValueTweener<float>>(std::move(getter), std::move(setter), end, duration);
}

Tweener& Tweens::ToInt(TweenFunction<int()> getter, TweenFunction<void(int)> setter, int end, float duration) {
    return Manager().Create<ValueTweener<int>>(std::move(getter), std::move(setter), end, duration);
}

Tweener& Tweens::ToVec3(TweenFunction<Vec3()> getter, TweenFunction<void(Vec3)> setter, const Vec3& end,
                        float duration) {
    return Manager().Create<ValueTweener<Vec3>>(std::move(getter), std::move(setter), end, duration);
}

Tweener& Tweens::ToColor(TweenFunction<Color()> getter, TweenFunction<void(Color)> setter, const Color& end,
                         float duration) {
    return Manager().Create<ValueTweener<Color>>(std::move(getter), std::move(setter), end, duration);
}

Tweener& Tweens::ToAlpha(TweenFunction<Color()> getter, TweenFunction<void(Color)> setter, float alpha,
                         float duration) {
    // Only alpha is meant to change. The W mask goes with the colour, so the black RGB is filler
    // and not a colour to fade to.
    return Manager().Create<ValueTweener<Color>>(std::move(getter), std::move(setter), Color(0, 0, 0, alpha), duration,
                                                 TweenAxes::W);
}

namespace {

Tweener& VectorTween(TweenManager& manager, Transform* transform, VectorProperty property, const Vec3& end,
                     float duration, unsigned axes) {
    // Both closures hold the Ref and not the raw pointer, since they run on later frames when the
    // Transform may be gone.
    const Ref<Transform> ref(transform);
    return manager.Create<ValueTweener<Vec3>>([ref, property] { return ReadVector(ref, property); },
                                              [ref, property](Vec3 v) { WriteVector(ref, property, v); }, end, duration,
                                              axes);
}

}  // namespace

// Moves in world space on all three axes; LocalMove does the same relative to the parent.
Tweener& Tweens::Move(Transform* transform, const Vec3& end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::Position, end, duration, TweenAxes::All),
                    transform);
}
// The single-axis moves give the axis twice, once to place the end value and once as the mask. The
// two must agree, or the tween would head for a filler zero.
Tweener& Tweens::MoveX(Transform* transform, float end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::Position, AxisVector(TweenAxes::X, end), duration,
                                TweenAxes::X),
                    transform);
}
Tweener& Tweens::MoveY(Transform* transform, float end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::Position, AxisVector(TweenAxes::Y, end), duration,
                                TweenAxes::Y),
                    transform);
}
Tweener& Tweens::MoveZ(Transform* transform, float end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::Position, AxisVector(TweenAxes::Z, end), duration,
                                TweenAxes::Z),
                    transform);
}
// The local variants differ from the world ones only in the property, so start and end are both in
// the parent's space.
Tweener& Tweens::LocalMove(Transform* transform, const Vec3& end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::LocalPosition, end, duration, TweenAxes::All),
                    transform);
}
Tweener& Tweens::LocalMoveX(Transform* transform, float end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::LocalPosition, AxisVector(TweenAxes::X, end),
                                duration, TweenAxes::X),
                    transform);
}
Tweener& Tweens::LocalMoveY(Transform* transform, float end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::LocalPosition, AxisVector(TweenAxes::Y, end),
                                duration, TweenAxes::Y),
                    transform);
}
Tweener& Tweens::LocalMoveZ(Transform* transform, float end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::LocalPosition, AxisVector(TweenAxes::Z, end),
                                duration, TweenAxes::Z),
                    transform);
}

Tweener& Tweens::Rotate(Transform* transform, const Vec3& endEuler, float duration, RotateMode mode) {
    // The second argument chooses the space: false for world angles here, true for local ones in
    // LocalRotate.
    return Targeted(Manager().Create<RotationTweener>(transform, false, endEuler, duration, mode), transform);
}
Tweener& Tweens::LocalRotate(Transform* transform, const Vec3& endEuler, float duration, RotateMode mode) {
    return Targeted(Manager().Create<RotationTweener>(transform, true, endEuler, duration, mode), transform);
}

Tweener& Tweens::Scale(Transform* transform, float end, float duration) {
    // A single number means a uniform scale: 2 becomes (2, 2, 2) and goes to the vector overload.
    return Scale(transform, Vec3(end), duration);
}
Tweener& Tweens::Scale(Transform* transform, const Vec3& end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::LocalScale, end, duration, TweenAxes::All),
                    transform);
}
// Stretches along one local axis under the X mask, leaving the other two to whoever else animates
// them.
Tweener& Tweens::ScaleX(Transform* transform, float end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::LocalScale, AxisVector(TweenAxes::X, end),
                                duration, TweenAxes::X),
                    transform);
}
Tweener& Tweens::ScaleY(Transform* transform, float end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::LocalScale, AxisVector(TweenAxes::Y, end),
                                duration, TweenAxes::Y),
                    transform);
}
Tweener& Tweens::ScaleZ(Transform* transform, float end, float duration) {
    return Targeted(VectorTween(Manager(), transform, VectorProperty::LocalScale, AxisVector(TweenAxes::Z, end),
                                duration, TweenAxes::Z),
                    transform);
}

namespace {

// Shared by the three punches. The duration goes to BuildPunch, which fills the lists, and not to
// the tweener, so the timing is carried by lists.durations. The lists are taken, filled and then
// moved into the tween, in that order; after the move they must not be used here.
Tweener& Punch(TweenManager& manager, Transform* transform, WaypointTweener::Property property, const Vec3& punch,
               float duration, int vibrato, float elasticity) {
    // Callers evaluate Manager() as an argument, so the manager and the buffers its constructor
    // reserves exist before this first take.
    WaypointTweener::Buffers lists = WaypointTweener::TakeBuffers();
    WaypointTweener::BuildPunch(punch, duration, vibrato, elasticity, lists.offsets, lists.durations);
    return manager.Create<WaypointTweener>(transform, property, std::move(lists), Ease::OutQuad);
}

// Shared by the six shakes, and built like Punch but with a linear ease. `vectorBased` tells
// BuildShake whether the strength came as one number or per axis.
Tweener& Shake(TweenManager& manager, Transform* transform, WaypointTweener::Property property, float duration,
               const Vec3& strength, bool vectorBased, int vibrato, float randomness, bool fadeOut) {
    WaypointTweener::Buffers lists = WaypointTweener::TakeBuffers();
    WaypointTweener::BuildShake(duration, strength, vibrato, randomness, vectorBased, fadeOut, lists.offsets,
                                lists.durations);
    return manager.Create<WaypointTweener>(transform, property, std::move(lists), Ease::Linear);
}

}  // namespace

Tweener& Tweens::PunchPosition(Transform* transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Targeted(
        Punch(Manager(), transform, WaypointTweener::Property::LocalPosition, punch, duration, vibrato, elasticity),
        transform);
}
// The punch vector is in Euler degrees here, while for PunchPosition it is a distance and for
// PunchScale a change of scale.
Tweener& Tweens::PunchRotation(Transform* transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Targeted(
        Punch(Manager(), transform, WaypointTweener::Property::LocalEulerAngles, punch, duration, vibrato, elasticity),
        transform);
}
Tweener& Tweens::PunchScale(Transform* transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Targeted(
        Punch(Manager(), transform, WaypointTweener::Property::LocalScale, punch, duration, vibrato, elasticity),
        transform);
}

// The number overloads widen the strength to a vector and pass false for `vectorBased`. A strength
// of 2 and a strength of Vec3(2) thus hand over the same vector and differ only in that flag, so
// the two calls are not interchangeable.
Tweener& Tweens::ShakePosition(Transform* transform, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
    return Targeted(Shake(Manager(), transform, WaypointTweener::Property::LocalPosition, duration, Vec3(strength),
                          false, vibrato, randomness, fadeOut),
                    transform);
}
Tweener& Tweens::ShakePosition(Transform* transform, float duration, const Vec3& strength, int vibrato,
                               float randomness, bool fadeOut) {
    return Targeted(Shake(Manager(), transform, WaypointTweener::Property::LocalPosition, duration, strength, true,
                          vibrato, randomness, fadeOut),
                    transform);
}
// Shakes the local Euler angles, so the strength is in degrees.
Tweener& Tweens::ShakeRotation(Transform* transform, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
    return Targeted(Shake(Manager(), transform, WaypointTweener::Property::LocalEulerAngles, duration, Vec3(strength),
                          false, vibrato, randomness, fadeOut),
                    transform);
}
Tweener& Tweens::ShakeRotation(Transform* transform, float duration, const Vec3& strength, int vibrato,
                               float randomness, bool fadeOut) {
    return Targeted(Shake(Manager(), transform, WaypointTweener::Property::LocalEulerAngles, duration, strength, true,
                          vibrato, randomness, fadeOut),
                    transform);
}
// Shakes the local scale, so the strength is in scale units: 0.5 is large for an object of scale
// 1.
Tweener& Tweens::ShakeScale(Transform* transform, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Targeted(Shake(Manager(), transform, WaypointTweener::Property::LocalScale, duration, Vec3(strength), false,
                          vibrato, randomness, fadeOut),
                    transform);
}
Tweener& Tweens::ShakeScale(Transform* transform, float duration, const Vec3& strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Targeted(Shake(Manager(), transform, WaypointTweener::Property::LocalScale, duration, strength, true,
                          vibrato, randomness, fadeOut),
                    transform);
}

// The waypoints are taken by value and moved into the tween, so a caller that passes a temporary
// or a moved vector pays for no copy. False selects world-space points; LocalPath passes true.
Tweener& Tweens::Path(Transform* transform, std::vector<Vec3> waypoints, float duration, PathType type,
                      int resolution) {
    return Targeted(Manager().Create<PathTweener>(transform, false, std::move(waypoints), duration, type, resolution),
                    transform);
}
Tweener& Tweens::LocalPath(Transform* transform, std::vector<Vec3> waypoints, float duration, PathType type,
                           int resolution) {
    return Targeted(Manager().Create<PathTweener>(transform, true, std::move(waypoints), duration, type, resolution),
                    transform);
}

Tweener& Tweens::LookAt(Transform* transform, const Vec3& towards, float duration, AxisConstraint axis,
                        const Vec3& up) {
    // The zero angles and Fast mode only satisfy the constructor; SetLookAt supplies the real
    // goal. The concrete type is kept because Tweener has no SetLookAt. The tween is already
    // registered at this point, but the goal is set before control returns to the caller.
    auto& tween = Manager().Create<RotationTweener>(transform, false, Vec3(0.0f), duration, RotateMode::Fast);
    tween.SetLookAt(towards, axis, up);
    return Targeted(tween, transform);
}

// A sequence holding nothing but an interval, whose end of cycle runs the callback. Because it
// hangs on OnStepComplete, it runs once per cycle: 2 seconds with SetLoops(3) added by the caller
// fires at 2, 4 and 6 seconds. Killing the sequence before then cancels the call.
kestrel::Sequence& Tweens::DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale) {
    // Inside this class the name Sequence means the factory method, which is why the type is
    // written kestrel::Sequence.
    return Sequence()
        .AppendInterval(seconds)
        .OnStepComplete(std::move(callback))
        .SetUpdate(ignoreTimeScale)
        .SetAutoKill(true);
}

// Ties the call to `owner`, for callbacks that use that object. A call made without an owner has
// no target to be found by, so cancelling it takes an id, a handle or KillAll.
kestrel::Sequence& Tweens::DelayedCall(Object* owner, float seconds, TweenCallback callback, bool ignoreTimeScale) {
    kestrel::Sequence& call = DelayedCall(seconds, std::move(callback), ignoreTimeScale);
    call.AttachTarget(owner);
    return call;
}

kestrel::Sequence& Tweens::Sequence() { return Manager().Create<kestrel::Sequence>(); }

// The int results count the top-level tweens that matched, so 0 means nothing was found. A
// sequence counts as one, however many tweens it holds.
int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }
int Tweens::Kill(const Object* target, bool complete) { return Manager().Kill(target, complete); }
int Tweens::Kill(int id, bool complete) { return Manager().Kill(id, complete); }
int Tweens::Kill(std::string_view id, bool complete) { return Manager().Kill(id, complete); }
// False for a null target, and also for a tween that has completed but is kept alive.
bool Tweens::IsTweening(const Object* target, bool alsoCheckIfPlaying) {
    return Manager().IsTweening(target, alsoCheckIfPlaying);
}
bool Tweens::IsTweening(int id, bool alsoCheckIfPlaying) { return Manager().IsTweening(id, alsoCheckIfPlaying); }
bool Tweens::IsTweening(std::string_view id, bool alsoCheckIfPlaying) {
    return Manager().IsTweening(id, alsoCheckIfPlaying);
}
// Endless tweens are skipped and not counted; ending those takes Kill.
int Tweens::Complete(const Object* target) { return Manager().Complete(target); }
int Tweens::Complete(int id) { return Manager().Complete(id); }
int Tweens::Complete(std::string_view id) { return Manager().Complete(id); }
// Includes paused tweens, which TotalPlayingTweens is there to leave out.
int Tweens::TotalActiveTweens() { return static_cast<int>(Manager().ActiveCount()); }
int Tweens::TotalPlayingTweens() { return static_cast<int>(Manager().PlayingCount()); }

}  // namespace kestrel
