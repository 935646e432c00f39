#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace kestrel::test {

// A stand-in for the UI image, label, sprite renderer and material colour models.
class FakeGraphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

private:
    Color color_{1, 1, 1, 1};
};

class TweenTest : public ::testing::Test {
protected:
    Engine engine{3};
    std::vector<std::string> calls;

    Transform* MakeTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }
    // Records "name" in `calls` when called.
    TweenCallback Note(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
    TweenManager& manager() { return engine.Module<TweenManager>(); }
    // Frames of a quarter of a second keep the arithmetic exact.
    void Quarters(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.25f);
    }
};

inline void ExpectVec3Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace kestrel::test
