#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace kestrel {

// Turns a transform (world or local rotation) to Euler angles in degrees, in one of the
// RotateMode ways. Start angles are the current ones in [0, 360).
class RotationTweener final : public Tweener {
public:
    RotateMode mode() const { return mode_; }

protected:
    bool StartupValues() override;
    void Evaluate(float position) override;
    bool SetFrom(bool relative) override;
    // A look-at tween takes the new point to face, the others new Euler angles.
    bool RetargetEnd(const Vec3& end) override;

private:
    friend class TweenManager;
    friend class Tweens;

    RotationTweener(TweenManager& manager, Transform* transform, bool local, const Vec3& endEuler, float duration,
                    RotateMode mode);
    // The end rotation is computed at start-up to face `towards` (a world point).
    void SetLookAt(const Vec3& towards, AxisConstraint axis, const Vec3& up);
    Quat Read(const Transform& t) const { return local_ ? t.localRotation() : t.rotation(); }
    void Write(Transform& t, const Quat& q) const;

    Ref<Transform> transform_;
    bool local_;
    RotateMode mode_;
    Vec3 start_{0.0f};
    Vec3 end_;
    Vec3 change_{0.0f};
    Quat startRotation_{1, 0, 0, 0};
    bool lookAt_ = false;
    AxisConstraint axis_ = AxisConstraint::None;
    Vec3 up_{0, 1, 0};
};

}  // namespace kestrel
