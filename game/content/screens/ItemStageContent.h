#pragma once

#include <string>

#include "engine/core/Math.h"

namespace kestrel {

class GameObject;
class SpriteRenderer;

// The stand a won item turns on behind a result screen: far below the world, its own camera
// (depth only, over the main one) looks at a backdrop and a gold podium. Only `backgrounds`
// (camera, backdrop, podium) switches the stand on; `slot` holds the model.
struct ItemStageLook {
    std::string name;
    Vec3 position;
    float cameraHeight = 0.0f;
    float cameraDistance = 0.0f;
    float backdropHeight = 0.0f;
    const char* backdropSprite = nullptr;
    Vec2 backdropSize;
    float podiumHeight = 0.0f;
    float podiumRadius = 0.0f;
    std::string podiumMaterial;
    float slotHeight = 0.0f;
};

struct ItemStage {
    GameObject* stage = nullptr;
    GameObject* backgrounds = nullptr;
    SpriteRenderer* backdrop = nullptr;
    GameObject* slot = nullptr;
};

class ItemStageContent {
public:
    // The backgrounds and the slot start switched off.
    static ItemStage Build(const ItemStageLook& look);
};

}  // namespace kestrel
