/*
 * Converts points between world, viewport and screen space and builds the matrices for rendering.
 * The screen functions only scale by the pixel size and leave the projection to their viewport
 * counterparts. World to viewport goes through the matrices, while the way back is computed
 * directly from the field of view or orthographic size, so a change to the projection has to be
 * made in both. Enabling and disabling the component adds it to and removes it from the
 * RenderWorld list that main() searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/internal/RenderList.h"

namespace kestrel {

namespace {
constexpr float kMinNear = 1e-4f;
}  // namespace

Camera::Camera() : serial_(NextRenderSerial()) {}

Camera* Camera::main() {
    RenderWorld* world = RenderWorld::Find();
    if (world == nullptr) return nullptr;
    for (Camera* c : world->cameras()) {
        if (c->gameObject() && c->gameObject()->tag == "MainCamera") return c;
    }
    return world->cameras().empty() ? nullptr : world->cameras().front();
}

void Camera::SetFieldOfView(float degrees) {
    // A NaN or infinite value is ignored and the old one kept, as in the other setters here.
    if (std::isfinite(degrees)) fieldOfView_ = std::clamp(degrees, 0.00001f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    if (std::isfinite(distance)) near_ = std::max(distance, kMinNear);
}

void Camera::SetFarClipPlane(float distance) {
    if (std::isfinite(distance)) far_ = distance;
}

void Camera::SetOrthographicSize(float size) {
    if (std::isfinite(size) && size > 0.0f) orthographicSize_ = size;
}

// The far plane is stored unchecked and corrected here, so the two planes can be set in either
// order. With near 0.3 and far 0.1 this gives about 0.3004.
float Camera::Far() const { return std::max(far_, near_ * 1.001f + kMinNear); }

void Camera::SetAspect(float aspect) {
    if (std::isfinite(aspect) && aspect > 0.0f) aspect_ = aspect;
}

float Camera::aspect() const {
    // Zero means unset, which is what ResetAspect() stores.
    if (aspect_ > 0.0f) return aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    const Quat r = t ? glm::normalize(t->rotation()) : Quat(1, 0, 0, 0);
    const Vec3 p = t ? t->position() : Vec3(0.0f);
    // Built from rotation and position alone, so the object's scale doesn't affect the view.
    const Mat4 worldToCamera = glm::mat4_cast(glm::conjugate(r)) * glm::translate(Mat4(1.0f), -p);
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_) {
        const float h = orthographicSize_;
        return glm::orthoRH_NO(-h * a, h * a, -h, h, near_, Far());
    }
    return glm::perspectiveRH_NO(glm::radians(fieldOfView_), a, near_, Far());
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 eye = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * eye;
    float w = clip.w;
    // A point in the camera's own plane has no projection; keep the result finite.
    if (std::fabs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
    // Eye space looks down -Z, so the negated z is positive in front of the camera.
    return Vec3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return Vec3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    const float d = viewport.z;
    // In perspective the view grows with distance: at 60 degrees and d = 10, half the height is 10
    // * tan(30°), about 5.77.
    const float halfHeight = orthographic_ ? orthographicSize_ : d * std::tan(glm::radians(fieldOfView_) * 0.5f);
    const Vec3 local(nx * halfHeight * aspect(), ny * halfHeight, d);
    const Transform* t = transform();
    if (t == nullptr) return local;
    return t->position() + glm::normalize(t->rotation()) * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(
        Vec3(screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    const Vec3 origin = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, near_));
    const Transform* t = transform();
    const Vec3 forward = t ? glm::normalize(t->rotation()) * Vec3(0, 0, 1) : Vec3(0, 0, 1);
    // Orthographic rays are all parallel to the view axis; perspective ones fan out from the
    // camera's position through the point on the near plane.
    if (orthographic_ || t == nullptr) return Ray{origin, forward};
    const Vec3 through = origin - t->position();
    const float len = glm::length(through);
    return Ray{origin, len > 0.0f ? through / len : forward};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    return ViewportPointToRay(
        Vec3(screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0.0f));
}

void Camera::OnEnable() {
    if (RenderWorld* w = RenderWorld::Get()) w->Add(this);
}

void Camera::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

}  // namespace kestrel
