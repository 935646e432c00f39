/*
 * Builds a TweenPath from the waypoints when the tween starts, then places the transform at the
 * eased progress along it on each evaluation; a transform that is gone makes start-up fail and
 * evaluation do nothing.
 */
#include "engine/tween/PathTweener.h"

namespace kestrel {

PathTweener::PathTweener(TweenManager& manager, Transform* transform, bool local, std::vector<Vec3> waypoints,
                         float duration, PathType type, int resolution)
    : Tweener(manager, duration),
      transform_(transform),
      local_(local),
      waypoints_(std::move(waypoints)),
      type_(type),
      resolution_(resolution) {}

bool PathTweener::StartupValues() {
    Transform* t = transform_.Get();
    if (t == nullptr) return false;
    const Vec3 current = local_ ? t->localPosition() : t->position();
    std::vector<Vec3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(current);
    // Relative waypoints are offsets from the starting position, not from the waypoint before.
    for (const Vec3& w : waypoints_) points.push_back(isRelative_ ? current + w : w);
    // The same test as a vector equality: within 1e-5.
    if (points.size() > 1) {
        const Vec3 gap = points[1] - current;
        if (glm::dot(gap, gap) < 1e-10f) points.erase(points.begin());
    }
    path_.Build(std::move(points), type_, resolution_);
    return true;
}

void PathTweener::Evaluate(float position) {
    Transform* t = transform_.Get();
    if (t == nullptr) return;
    Vec3 p = path_.PointAtLength(EaseAt(position));
    const int cycles = IncrementalCycles();
    const auto& w = path_.waypoints();
    // Each finished incremental cycle shifts the path by its first-to-last offset: with a path
    // from x = 0 to 3 and two cycles done, 6 is added.
    if (cycles != 0 && w.size() > 1) p += (w.back() - w.front()) * static_cast<float>(cycles);
    if (local_) {
        t->SetLocalPosition(p);
    } else {
        t->SetPosition(p);
    }
}

}  // namespace kestrel
