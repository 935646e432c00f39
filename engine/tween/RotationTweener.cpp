/*
 * Works out a rotation's start and change once, then writes the start plus a scaled change for
 * each position. StartupValues turns the options (look-at point, relative offset, shortest way)
 * into change_, which Evaluate scales by finished cycles plus eased progress. SetFrom swaps the
 * ends before that, and RetargetEnd rewinds the tween so that StartupValues runs again with the
 * new end.
 */
#include "engine/tween/RotationTweener.h"

#include <cmath>

namespace kestrel {

RotationTweener::RotationTweener(TweenManager& manager, Transform* transform, bool local, const Vec3& endEuler,
                                 float duration, RotateMode mode)
    : Tweener(manager, duration), transform_(transform), local_(local), mode_(mode), end_(endEuler) {}

void RotationTweener::SetLookAt(const Vec3& towards, AxisConstraint axis, const Vec3& up) {
    lookAt_ = true;
    end_ = towards;
    axis_ = axis;
    up_ = up;
}

bool RotationTweener::RetargetEnd(const Vec3& end) {
    if (!RewindForRetarget()) return false;
    end_ = end;
    return true;
}

void RotationTweener::Write(Transform& t, const Quat& q) const {
    if (local_) {
        t.SetLocalRotation(q);
    } else {
        t.SetRotation(q);
    }
}

bool RotationTweener::StartupValues() {
    Transform* t = transform_.Get();
    if (t == nullptr) return false;
    startRotation_ = Read(*t);
    if (!hasManualStart_) start_ = QuatToEuler(startRotation_);
    if (lookAt_) {
        Vec3 direction = end_ - t->position();
        if (axis_ == AxisConstraint::X) direction.x = 0.0f;
        if (axis_ == AxisConstraint::Y) direction.y = 0.0f;
        if (axis_ == AxisConstraint::Z) direction.z = 0.0f;
        // Nothing to face: stay as it is.
        end_ = glm::dot(direction, direction) > 1e-12f ? QuatToEuler(LookRotation(direction, up_)) : start_;
    }
    const bool eulerMode = mode_ == RotateMode::Fast || mode_ == RotateMode::FastBeyond360;
    if (!eulerMode) {
        // The axis-add modes take end_ as the turn itself, so neither start_ nor the relative flag
        // matters here.
        change_ = end_;
        return true;
    }
    // SetFrom has already added the offset to the start, so a from tween must not get it twice.
    if (isRelative_ && !isFrom_) end_ += start_;
    if (mode_ == RotateMode::Fast && !isRelative_) {
        // Shortest way round to the end angles taken modulo 360.
        for (int c = 0; c < 3; ++c) {
            float target = end_[c];
            if (target > 360.0f) target = std::fmod(target, 360.0f);
            float delta = target - start_[c];
            const float magnitude = std::fabs(delta);
            // From 350 to 10 the delta is -340, which becomes +20, passing through 360.
            if (magnitude > 180.0f) delta = delta > 0.0f ? -(360.0f - magnitude) : 360.0f - magnitude;
            change_[c] = delta;
        }
    } else {
        change_ = end_ - start_;
    }
    return true;
}

void RotationTweener::Evaluate(float position) {
    Transform* t = transform_.Get();
    if (t == nullptr) return;
    // Halfway through the third incremental cycle with a linear ease, amount is 2.5.
    const float amount = static_cast<float>(IncrementalCycles()) + EaseAt(position);
    switch (mode_) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: Write(*t, EulerToQuat(start_ + change_ * amount)); break;
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the outer ones.
        case RotateMode::LocalAxisAdd: Write(*t, startRotation_ * EulerToQuat(change_ * amount)); break;
        case RotateMode::WorldAxisAdd: Write(*t, EulerToQuat(change_ * amount) * startRotation_); break;
    }
}

bool RotationTweener::SetFrom(bool relative) {
    if (lookAt_ || (mode_ != RotateMode::Fast && mode_ != RotateMode::FastBeyond360)) return false;
    Transform* t = transform_.Get();
    if (t == nullptr) return false;
    const Vec3 current = QuatToEuler(Read(*t));
    // Must precede the next line, which overwrites end_. Relative, with current 30 and end 90:
    // start 120, end 30.
    start_ = relative ? current + end_ : end_;
    end_ = current;
    Write(*t, EulerToQuat(start_));
    return true;
}

}  // namespace kestrel
