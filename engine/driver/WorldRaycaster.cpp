/*
 * Gives the event system a callback that turns a screen point into the 3D object under it. The
 * main camera is looked up on each call, so a change of camera needs no reinstall.
 */
#include "engine/driver/WorldRaycaster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace kestrel {

void InstallWorldRaycaster(Engine& engine) {
    engine.Module<EventSystem>().SetWorldRaycaster([](Vec2 screen) -> GameObject* {
        Camera* camera = Camera::main();
        if (camera == nullptr) return nullptr;
        const Ray ray = camera->ScreenPointToRay(screen);
        RaycastHit hit;
        // Sets every layer bit except the ignored one.
        constexpr int kPointerLayers = ~(1 << Layers::IgnoreRaycast);
        // The far clip plane is the ray's length, so objects beyond it are not hit.
        if (!Physics::Raycast(ray.origin, ray.direction, camera->farClipPlane(), hit, true, kPointerLayers)) {
            return nullptr;
        }
        return hit.collider != nullptr ? hit.collider->gameObject() : nullptr;
    });
}

}  // namespace kestrel
