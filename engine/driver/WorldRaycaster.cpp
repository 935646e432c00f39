#include "engine/driver/WorldRaycaster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
        if (!Physics::Raycast(ray.origin, ray.direction, camera->farClipPlane(), hit, true)) return nullptr;
        return hit.collider != nullptr ? hit.collider->gameObject() : nullptr;
    });
}

}  // namespace kestrel
