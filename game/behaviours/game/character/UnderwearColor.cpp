/*
 * Recolours the underwear to match the torso piece being worn, by replacing the second material of
 * the body. The material normally comes from the torso's renderer, at an index chosen by item id;
 * three ids use a fixed colour instead.
 */
#include "game/behaviours/game/character/UnderwearColor.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"

namespace kestrel {

namespace {

// Compares whole ids, so "body_2" does not match "body_20".
bool OneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
    for (std::string_view candidate : ids) {
        if (id == candidate) return true;
    }
    return false;
}

}  // namespace

void ApplyUnderwearColor(SkinnedMeshRenderer* body, const std::string& itemId, TorsoBehaviour* torso) {
    if (body == nullptr || torso == nullptr) return;
    const MeshRenderer* torsoRenderer = torso->GetComponent<MeshRenderer>();
    if (torsoRenderer == nullptr) torsoRenderer = torso->GetComponentInChildren<MeshRenderer>(true);

    std::vector<std::shared_ptr<Material>> m;
    if (torsoRenderer != nullptr) m = torsoRenderer->sharedMaterials();
    // The first material is the default, and also the fallback when a listed id's torso has too
    // few: body_2 with two materials still gets m[0].
    std::shared_ptr<Material> chosen = m.empty() ? nullptr : m[0];
    if (m.size() > 2 && OneOf(itemId, {"body_2", "body_3", "body_4", "body_9", "body_10", "body_12"})) chosen = m[2];
    if (m.size() > 1 && OneOf(itemId, {"body_8", "body_15", "body_17", "body_18", "body_20", "body_22", "body_26"})) {
        chosen = m[1];
    }
    std::optional<Color> ownColor;
    if (itemId == "body_30") ownColor = Color(0.44f, 0.44f, 0.6f, 1.0f);
    if (itemId == "body_31") ownColor = Color(0.43f, 0.266f, 0.16f, 1.0f);
    if (itemId == "body_32") ownColor = Color(0.47f, 0.0f, 0.06f, 1.0f);
    if (ownColor) {
        // Fixed colours go on the body's own second material, or a new one if it has none, leaving
        // the torso's materials untouched.
        std::shared_ptr<Material> own = body->material(1);
        if (own == nullptr) own = Material::Create("Underwear");
        own->SetColor(*ownColor);
        chosen = own;
    }
    // A torso without materials leaves the underwear as it was.
    if (chosen == nullptr) return;
    // The first material is passed back in because the call sets the whole list.
    body->SetSharedMaterials({body->sharedMaterial(0), chosen});
}

}  // namespace kestrel
