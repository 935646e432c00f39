#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace kestrel {

// Punches and shakes: a chain of segments through offsets from the value read at start-up,
// ending on that value. Each segment is eased on its own with a fixed ease (OutQuad for a
// punch, Linear for a shake) whatever SetEase says.
class WaypointTweener final : public Tweener {
public:
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale };

    // n = max(2, int(vibrato x duration)) segments; offset 0 is `punch`, then alternately
    // -punch clamped to strength x elasticity and +punch clamped to strength, strength shrinking
    // by |punch| / n per step; the last offset is 0. Segment i lasts in proportion to i + 1.
    static void BuildPunch(const Vec3& punch, float duration, int vibrato, float elasticity, std::vector<Vec3>& offsets,
                           std::vector<float>& durations);
    // Same count; each direction turns from the previous by 180 +- randomness degrees plus a
    // random yaw of +-randomness, drawn from the engine's Random. With `fadeOut` the magnitude
    // falls to 0 and segment i lasts in proportion to i + 1, otherwise all are equal.
    // `vectorBased` limits each axis to its own strength instead of strength.x on all.
    static void BuildShake(float duration, const Vec3& strength, int vibrato, float randomness, bool vectorBased,
                           bool fadeOut, std::vector<Vec3>& offsets, std::vector<float>& durations);

    // The lists of one punch or shake. A finished tween hands its lists back for the next one,
    // so punches and shakes in play reuse warm storage instead of allocating.
    struct Buffers {
        std::vector<Vec3> offsets;
        std::vector<float> durations;
        std::vector<Vec3> starts;
        std::vector<Vec3> ends;
    };
    static Buffers TakeBuffers();
    // Keeps `count` sets of lists of `segments` segments ready (made when the tweens start up).
    static void ReserveBuffers(std::size_t count, std::size_t segments);

    std::size_t segmentCount() const { return offsets_.size(); }
    ~WaypointTweener() override;

protected:
    bool StartupValues() override;
    void Evaluate(float position) override;

private:
    friend class TweenManager;

    WaypointTweener(TweenManager& manager, Transform* transform, Property property, Buffers buffers, Ease segmentEase);
    static float Total(const std::vector<float>& durations);

    Ref<Transform> transform_;
    Property property_;
    std::vector<Vec3> offsets_;
    std::vector<float> durations_;
    std::vector<Vec3> starts_;
    std::vector<Vec3> ends_;
    Ease segmentEase_;
};

}  // namespace kestrel
