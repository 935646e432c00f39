#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweener.h"

namespace kestrel {

// Moves a transform along waypoints at constant speed, the ease applied to the overall
// progress. The current position is prepended unless it already is the first waypoint.
class PathTweener final : public Tweener {
public:
    const TweenPath& path() const { return path_; }

protected:
    bool StartupValues() override;
    void Evaluate(float position) override;

private:
    friend class TweenManager;

    PathTweener(TweenManager& manager, Transform* transform, bool local, std::vector<Vec3> waypoints, float duration,
                PathType type, int resolution);

    Ref<Transform> transform_;
    bool local_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    int resolution_;
    TweenPath path_;
};

}  // namespace kestrel
