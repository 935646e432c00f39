/*
 * Moves a Transform's local position, Euler angles or scale through a chain of timed segments that
 * ends back at its starting value. BuildPunch and BuildShake fill parallel lists of offsets and
 * durations, and the constructor takes such lists over as Buffers. StartupValues turns the offsets
 * into absolute start and end values around the property's current value, so it has to run before
 * Evaluate, which finds the segment for a position and writes the eased result. The destructor
 * returns the lists to a shared pool that TakeBuffers draws from, so their storage is reused.
 */
#include "engine/tween/WaypointTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace kestrel {

namespace {

// More segments than frames would be wasted; this also bounds absurd vibrato values.
constexpr int kMaxSegments = 1000;

// Vibrato is swings per second, so 10 over 0.5 s gives 5 segments. The negated comparison also
// sends NaN to the minimum of 2: one swing out and one back.
int SegmentCount(int vibrato, float duration) {
    const float n = static_cast<float>(vibrato) * duration;
    if (!(n >= 2.0f)) return 2;
    return n >= static_cast<float>(kMaxSegments) ? kMaxSegments : static_cast<int>(n);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float sq = glm::dot(v, v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

// A zero vector stays zero instead of turning into NaN.
Vec3 Normalized(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

Vec3 FromAngle(float degrees, float magnitude) {
    const float radians = degrees * Mathf::Deg2Rad;
    return Vec3(magnitude * std::cos(radians), magnitude * std::sin(radians), 0.0f);
}

// Growing segments are weighted 1 to n before scaling: n = 4 over 1 s gives 0.25, 0.5, 0.75 and 1,
// which sum to 2.5 and scale by 0.4 to 0.1, 0.2, 0.3 and 0.4.
void SegmentDurations(int n, float duration, bool growing, std::vector<float>& durations) {
    durations.assign(static_cast<std::size_t>(n), 0.0f);
    // The durations stay zero here, which also avoids dividing by a zero sum below.
    if (!(duration > 0.0f)) return;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float d = growing ? duration * (static_cast<float>(i + 1) / static_cast<float>(n)) : duration / n;
        durations[static_cast<std::size_t>(i)] = d;
        sum += d;
    }
    // Scale so that the segments add up to the whole duration.
    const float scale = duration / sum;
    for (float& d : durations) d *= scale;
}

}  // namespace

void WaypointTweener::BuildPunch(const Vec3& punch, float duration, int vibrato, float elasticity,
                                 std::vector<Vec3>& offsets, std::vector<float>& durations) {
    elasticity = Mathf::Clamp(elasticity, 0.0f, 1.0f);
    float strength = glm::length(punch);
    const int n = SegmentCount(vibrato, duration);
    const float decay = strength / static_cast<float>(n);
    SegmentDurations(n, duration, true, durations);
    offsets.assign(static_cast<std::size_t>(n), Vec3(0.0f));
    // The last offset is left at zero, which brings the property back to its base. With a punch of
    // length 1, elasticity 1 and n = 5, the offsets measure 1, -0.8, 0.6, -0.4 and 0 along the
    // punch.
    for (int i = 0; i < n - 1; ++i) {
        Vec3& o = offsets[static_cast<std::size_t>(i)];
        if (i == 0) {
            o = punch;
        } else if (i % 2 != 0) {
            // Elasticity scales only the backward swings; at 0 they stop at the base instead of
            // passing it.
            o = -ClampMagnitude(punch, strength * elasticity);
        } else {
            o = ClampMagnitude(punch, strength);
        }
        strength -= decay;
    }
}

void WaypointTweener::BuildShake(float duration, const Vec3& strengthIn, int vibrato, float randomness,
                                 bool vectorBased, bool fadeOut, std::vector<Vec3>& offsets,
                                 std::vector<float>& durations) {
    Vec3 strength = strengthIn;
    // Without vectorBased only strength.x counts, as the radius for all directions.
    float magnitude = vectorBased ? glm::length(strength) : strength.x;
    const int n = SegmentCount(vibrato, duration);
    const float decay = magnitude / static_cast<float>(n);
    SegmentDurations(n, duration, fadeOut, durations);
    offsets.assign(static_cast<std::size_t>(n), Vec3(0.0f));
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        // Each swing heads roughly opposite the last one: a randomness of 90 turns the angle by 90
        // to 270 degrees.
        if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
        // FromAngle stays in the XY plane; this turn about Y is what gives the shake its Z part.
        const Quat yaw = glm::angleAxis(Random::Range(-randomness, randomness) * Mathf::Deg2Rad, Vec3(0, 1, 0));
        Vec3& o = offsets[static_cast<std::size_t>(i)];
        if (vectorBased) {
            Vec3 to = yaw * FromAngle(angle, magnitude);
            // Each axis is limited by its own strength, so an axis with strength 0 stays still.
            // Rescaling to the full magnitude afterwards keeps the swing's length but can lift an
            // axis above its limit again.
            to.x = ClampMagnitude(to, strength.x).x;
            to.y = ClampMagnitude(to, strength.y).y;
            to.z = ClampMagnitude(to, strength.z).z;
            o = Normalized(to) * magnitude;
            if (fadeOut) magnitude -= decay;
            // The axis limits shrink along with the fading magnitude.
            strength = ClampMagnitude(strength, magnitude);
        } else {
            o = yaw * FromAngle(angle, magnitude);
            if (fadeOut) magnitude -= decay;
        }
    }
}

float WaypointTweener::Total(const std::vector<float>& durations) {
    float sum = 0.0f;
    for (float d : durations) sum += d;
    return sum;
}

namespace {

// Lists handed back by finished punches and shakes, at most kKeptBuffers sets.
constexpr std::size_t kKeptBuffers = 64;

// Never destroyed: a tween living in a static engine may hand its lists back at exit.
std::vector<WaypointTweener::Buffers>& SpareBuffers() {
    static auto* spare = [] {
        auto* lists = new std::vector<WaypointTweener::Buffers>();
        lists->reserve(kKeptBuffers);
        return lists;
    }();
    return *spare;
}

}  // namespace

WaypointTweener::Buffers WaypointTweener::TakeBuffers() {
    std::vector<Buffers>& spare = SpareBuffers();
    if (spare.empty()) return {};
    Buffers taken = std::move(spare.back());
    spare.pop_back();
    return taken;
}

// Here count is the pool size to reach, not a number to add; sets already in the pool are not
// enlarged.
void WaypointTweener::ReserveBuffers(std::size_t count, std::size_t segments) {
    std::vector<Buffers>& spare = SpareBuffers();
    count = std::min(count, kKeptBuffers);
    while (spare.size() < count) {
        Buffers& b = spare.emplace_back();
        b.offsets.reserve(segments);
        b.durations.reserve(segments);
        b.starts.reserve(segments);
        b.ends.reserve(segments);
    }
}

// The base class is initialised first, so Total reads the durations before they are moved out.
WaypointTweener::WaypointTweener(TweenManager& manager, Transform* transform, Property property, Buffers buffers,
                                 Ease segmentEase)
    : Tweener(manager, Total(buffers.durations)),
      transform_(transform),
      property_(property),
      offsets_(std::move(buffers.offsets)),
      durations_(std::move(buffers.durations)),
      starts_(std::move(buffers.starts)),
      ends_(std::move(buffers.ends)),
      segmentEase_(segmentEase) {
    // Evaluate uses one index for durations and ends, so both lists need the same length.
    durations_.resize(offsets_.size(), 0.0f);
    starts_.clear();
    ends_.clear();
}

WaypointTweener::~WaypointTweener() {
    std::vector<Buffers>& spare = SpareBuffers();
    if (spare.size() >= kKeptBuffers || offsets_.capacity() == 0) return;
    offsets_.clear();
    durations_.clear();
    starts_.clear();
    ends_.clear();
    // Clearing keeps the capacity, and the pool reserved its full size up front, so this push does
    // not reallocate.
    spare.push_back({std::move(offsets_), std::move(durations_), std::move(starts_), std::move(ends_)});
}

bool WaypointTweener::StartupValues() {
    Transform* t = transform_.Get();
    if (t == nullptr) return false;
    Vec3 base;
    switch (property_) {
        case Property::LocalPosition: base = t->localPosition(); break;
        case Property::LocalEulerAngles: base = t->localEulerAngles(); break;
        case Property::LocalScale: base = t->localScale(); break;
    }
    const std::size_t n = offsets_.size();
    starts_.resize(n);
    ends_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Offsets are relative to the base, not to each other: base 5 with offsets 1, -0.8 and 0
        // runs 5 to 6, 6 to 4.2, 4.2 to 5.
        starts_[i] = i == 0 ? base : ends_[i - 1];
        ends_[i] = base + offsets_[i];
    }
    // Replaces any ease set earlier, because Evaluate applies ease_ to each segment separately.
    ease_ = segmentEase_;
    return true;
}

void WaypointTweener::Evaluate(float position) {
    Transform* t = transform_.Get();
    if (t == nullptr || ends_.empty()) return;
    Vec3 value = ends_.back();
    if (duration_ > 0.0f) {
        float segmentEnd = 0.0f;
        for (std::size_t i = 0; i < durations_.size(); ++i) {
            segmentEnd += durations_[i];
            // The last segment takes any position left over, since the summed durations may round
            // to slightly less than the total. With durations 0.1, 0.2, 0.3 and 0.4, position 0.25
            // falls halfway through the second.
            if (position > segmentEnd && i + 1 < durations_.size()) continue;
            const float segmentStart = segmentEnd - durations_[i];
            const float local = std::min(position - segmentStart, durations_[i]);
            const float e = EvaluateEase(ease_, local, durations_[i], overshoot_, period_);
            value = starts_[i] + (ends_[i] - starts_[i]) * e;
            break;
        }
    }
    switch (property_) {
        case Property::LocalPosition: t->SetLocalPosition(value); break;
        case Property::LocalEulerAngles: t->SetLocalRotation(EulerToQuat(value)); break;
        case Property::LocalScale: t->SetLocalScale(value); break;
    }
}

}  // namespace kestrel
