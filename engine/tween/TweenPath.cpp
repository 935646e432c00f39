/*
 * Turns waypoints into a path that can be sampled by share of its length. Build() measures the
 * path and fills the tables, which PointAtLength() then searches: directly for straight segments,
 * and by way of ConstantSpeedParameter() and CurvePoint() for a Catmull-Rom curve. Without
 * waypoints the result is the origin.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace kestrel {

void TweenPath::Build(std::vector<Vec3> waypoints, PathType type, int resolution) {
    waypoints_ = std::move(waypoints);
    type_ = type;
    times_.clear();
    lengths_.clear();
    length_ = 0.0f;
    const std::size_t n = waypoints_.size();
    // The tables stay empty and the length 0, a case PointAtLength() settles before any lookup.
    if (n < 2) return;
    if (type_ == PathType::Linear) {
        // The leading 0 lines entry i up with waypoint i; the curve tables below have no entry for
        // parameter 0.
        lengths_.push_back(0.0f);
        for (std::size_t i = 1; i < n; ++i) {
            length_ += glm::distance(waypoints_[i - 1], waypoints_[i]);
            lengths_.push_back(length_);
        }
        return;
    }
    startControl_ = waypoints_[1];
    endControl_ = waypoints_[n - 1] + (waypoints_[n - 1] - waypoints_[n - 2]);
    const int subdivisions = static_cast<int>(n) * std::clamp(resolution, 1, 1000);
    const float step = 1.0f / static_cast<float>(subdivisions);
    times_.reserve(static_cast<std::size_t>(subdivisions));
    lengths_.reserve(static_cast<std::size_t>(subdivisions));
    Vec3 previous = CurvePoint(0.0f);
    for (int i = 1; i <= subdivisions; ++i) {
        const float t = step * static_cast<float>(i);
        const Vec3 current = CurvePoint(t);
        length_ += glm::distance(current, previous);
        previous = current;
        times_.push_back(t);
        lengths_.push_back(length_);
    }
}

Vec3 TweenPath::CurvePoint(float t) const {
    const int sections = static_cast<int>(waypoints_.size()) - 1;
    // With 4 waypoints there are 3 sections, so t = 0.5 gives 1.5: section 1, u = 0.5. At t = 1
    // the limit picks section 2 with u = 1, keeping waypoint i + 1 in range.
    const int section = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
    const int i = std::max(section, 0);
    const float u = t * static_cast<float>(sections) - static_cast<float>(i);
    const Vec3 a = i == 0 ? startControl_ : waypoints_[static_cast<std::size_t>(i - 1)];
    const Vec3 b = waypoints_[static_cast<std::size_t>(i)];
    const Vec3 c = waypoints_[static_cast<std::size_t>(i + 1)];
    const Vec3 d = i + 2 > sections ? endControl_ : waypoints_[static_cast<std::size_t>(i + 2)];
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                   (-a + c) * u + 2.0f * b);
}

float TweenPath::ConstantSpeedParameter(float percentage) const {
    if (percentage > 0.0f && percentage < 1.0f && length_ > 0.0f) {
        const float target = length_ * percentage;
        // Finds the first sample strictly longer than the target, so the divisor below is above
        // zero even where samples repeat a length. With lengths 1 and 3 at times 0.5 and 1, a
        // percentage of 0.5 targets 1.5 and gives 0.5 + 0.5 / 2 * 0.5 = 0.625.
        const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
        if (it == lengths_.end()) return 1.0f;
        const std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
        const float t0 = i > 0 ? times_[i - 1] : 0.0f;
        const float l0 = i > 0 ? lengths_[i - 1] : 0.0f;
        percentage = t0 + (target - l0) / (lengths_[i] - l0) * (times_[i] - t0);
    }
    return std::clamp(percentage, 0.0f, 1.0f);
}

Vec3 TweenPath::PointAtLength(float percentage) const {
    const std::size_t n = waypoints_.size();
    if (n == 0) return Vec3(0.0f);
    if (n == 1 || !(length_ > 0.0f)) return percentage >= 1.0f ? waypoints_.back() : waypoints_.front();
    if (type_ == PathType::CatmullRom) return CurvePoint(ConstantSpeedParameter(percentage));
    const float target = length_ * std::clamp(percentage, 0.0f, 1.0f);
    // Starting at the second entry keeps i - 1 valid for target 0. With lengths 0, 2, 6 and
    // percentage 0.5, the target 3 gives i = 2 and f = 0.25.
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), target);
    if (it == lengths_.end()) return waypoints_.back();
    const std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
    const float segment = lengths_[i] - lengths_[i - 1];
    const float f = segment > 0.0f ? (target - lengths_[i - 1]) / segment : 1.0f;
    return glm::mix(waypoints_[i - 1], waypoints_[i], f);
}

}  // namespace kestrel
