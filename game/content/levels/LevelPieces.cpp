/*
 * Creates the game objects, meshes and colliders that the level, robot and arena builders are put
 * together from. The helpers stack: Shape makes a Child and calls Draw on it, and SolidBox makes a
 * Shape and calls AddBox. Nothing is kept between calls, and each returns the object or component
 * it made so that the caller can go on setting it up.
 */
#include "game/content/levels/LevelPieces.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace kestrel {

GameObject* LevelPieces::Child(const std::string& name, Transform* parent, const Vec3& localPosition, float rotationY) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    // A zero angle is skipped, which leaves the new transform with the rotation it was created
    // with.
    if (rotationY != 0.0f) go->transform()->SetLocalEulerAngles(Vec3(0.0f, rotationY, 0.0f));
    return go;
}

MeshRenderer* LevelPieces::Draw(GameObject* object, std::shared_ptr<const Mesh> mesh,
                                std::shared_ptr<Material> material) {
    return object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

GameObject* LevelPieces::Shape(const std::string& name, Transform* parent, std::shared_ptr<const Mesh> mesh,
                               std::shared_ptr<Material> material, const Vec3& localPosition, const Vec3& localEuler) {
    // Child gets no turn here, so localEuler is the only rotation the shape receives.
    GameObject* go = Child(name, parent, localPosition);
    if (localEuler != Vec3(0.0f)) go->transform()->SetLocalEulerAngles(localEuler);
    Draw(go, std::move(mesh), std::move(material));
    return go;
}

GameObject* LevelPieces::SolidBox(const std::string& name, Transform* parent, const Vec3& localPosition,
                                  const Vec3& size, std::shared_ptr<Material> material) {
    // The same size goes to the mesh and to the collider, whose centre stays at the object's
    // origin, so localPosition is the middle of the box and not its foot.
    GameObject* go = Shape(name, parent, Mesh::Box(size), std::move(material), localPosition);
    AddBox(go, size);
    return go;
}

BoxCollider* LevelPieces::AddBox(GameObject* object, const Vec3& size, const Vec3& center, bool trigger) {
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetIsTrigger(trigger);
    return box;
}

SphereCollider* LevelPieces::AddSphere(GameObject* object, float radius, const Vec3& center, bool trigger) {
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetCenter(center);
    sphere->SetIsTrigger(trigger);
    return sphere;
}

}  // namespace kestrel
