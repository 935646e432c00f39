#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace kestrel {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the world through its object's transform, looking along the transform's +Z with
// +Y up. Screen points are pixels with the origin at the bottom-left of the screen (the
// same space as UI positions) and z the distance along the view axis, negative behind.
//
// Matrices for a GL backend: viewMatrix() maps the left-handed world into a right-handed eye
// space looking down -Z, which is a mirror of Z (scale (1, 1, -1)) after the inverse of the
// camera's rotation and position; projectionMatrix() is then a standard OpenGL projection
// with clip z in -1..1 (glm::perspectiveRH_NO / orthoRH_NO). projection x view x world is
// ready for gl_Position. The mirror keeps the picture the same, so faces that wind clockwise
// on screen are the front ones (see Mesh).
class Camera final : public Component {
public:
    Camera();

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when
    // there is none. Cameras are taken in creation order.
    static Camera* main();

    // Vertical, in degrees (kept within 0.00001 .. 179).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Half the view's height in world units, for an orthographic camera.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);

    // Width / height: the screen's unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspect_ = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;

    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // Cameras draw in ascending depth; later ones over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // `screen.z` is the distance along the view axis.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // Viewport points run 0..1 across the screen; z as for screen points.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    // From the near plane through the pixel (z ignored).
    Ray ScreenPointToRay(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const { return ScreenPointToRay(Vec3(screen, 0.0f)); }
    Ray ViewportPointToRay(const Vec3& viewport) const;

    std::uint64_t serial() const { return serial_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The usable far plane, always beyond the near one.
    float Far() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float aspect_ = 0.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    float depth_ = 0.0f;
    std::uint64_t serial_;
};

}  // namespace kestrel
