/*
 * Keeps a light listed in the render world while it is enabled, which is how the main light is
 * found, and guards its intensity against unusable values.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/internal/RenderList.h"

namespace kestrel {

Light::Light() : serial_(NextRenderSerial()) {}

void Light::SetIntensity(float value) {
    // NaN and infinity leave the old intensity in place; -2 becomes 0.
    if (std::isfinite(value)) intensity_ = std::max(value, 0.0f);
}

Vec3 Light::direction() const { return transform() ? transform()->forward() : Vec3(0, 0, 1); }

Light* Light::main() {
    RenderWorld* world = RenderWorld::Find();
    return world && !world->lights().empty() ? world->lights().front() : nullptr;
}

void Light::OnEnable() {
    if (RenderWorld* w = RenderWorld::Get()) w->Add(this);
}

void Light::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

}  // namespace kestrel
