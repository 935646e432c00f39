/*
 * Assembles the stand as a small object tree and returns pointers to the parts a caller works
 * with. Camera, backdrop and podium hang under one switchable object; the item slot sits beside it
 * under the stage. Heights, sizes and sprite come from the look, while clip planes and depth
 * offsets are fixed here.
 */
#include "game/content/screens/ItemStageContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace kestrel {

ItemStage ItemStageContent::Build(const ItemStageLook& look) {
    ItemStage built;
    built.stage = GameObject::Create(look.name);
    built.stage->transform()->SetPosition(look.position);

    built.backgrounds = GameObject::Create("BgForItem", built.stage->transform());
    GameObject* cameraObject = GameObject::Create("ItemCamera", built.backgrounds->transform());
    // The camera stands at -cameraDistance, the podium at 0 and the backdrop at 3, so with the far
    // plane at 20 a cameraDistance of 17 or more clips the backdrop.
    cameraObject->transform()->SetLocalPosition(Vec3(0.0f, look.cameraHeight, -look.cameraDistance));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::Depth);
    camera->SetDepth(5.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(20.0f);

    GameObject* backdrop = GameObject::Create("Backdrop", built.backgrounds->transform());
    backdrop->transform()->SetLocalPosition(Vec3(0.0f, look.backdropHeight, 3.0f));
    built.backdrop = backdrop->AddComponent<SpriteRenderer>(look.backdropSprite);
    built.backdrop->SetSize(look.backdropSize);

    GameObject* podium = GameObject::Create("Podium", built.backgrounds->transform());
    podium->transform()->SetLocalPosition(Vec3(0.0f, look.podiumHeight, 0.0f));
    podium->AddComponent<MeshRenderer>(Mesh::Cylinder(look.podiumRadius, 0.12f, 32),
                                       Material::Create(look.podiumMaterial, Color(0.95f, 0.75f, 0.25f, 1.0f)));
    built.backgrounds->SetActive(false);

    // A sibling of the backgrounds, so switching those on leaves the slot off.
    built.slot = GameObject::Create("ItemSlot", built.stage->transform());
    built.slot->transform()->SetLocalPosition(Vec3(0.0f, look.slotHeight, 0.0f));
    built.slot->SetActive(false);
    return built;
}

}  // namespace kestrel
