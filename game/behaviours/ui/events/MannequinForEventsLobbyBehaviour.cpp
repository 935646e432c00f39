#include "game/behaviours/ui/events/MannequinForEventsLobbyBehaviour.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/managers/GameManager.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {

namespace {

bool OneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
    for (std::string_view candidate : ids) {
        if (id == candidate) return true;
    }
    return false;
}

}  // namespace

void MannequinForEventsLobbyBehaviour::Awake() {
    _transform = transform();
    _animator = GetComponentInChildren<Animator>(true);
    if (GameObject* effects = selectedEffects.Get()) effects->SetActive(isSelected);
}

void MannequinForEventsLobbyBehaviour::OnEnable() {
    // An element's effect stops while its figure is hidden.
    if (ElementBehaviour* element = _element.Get()) element->ActivateEffect();
}

void MannequinForEventsLobbyBehaviour::SetIsSelected(bool value) {
    isSelected = value;
    if (GameObject* effects = selectedEffects.Get()) effects->SetActive(value);
}

Transform* MannequinForEventsLobbyBehaviour::AnimatedModel() const {
    Animator* animator = _animator.Get();
    if (animator == nullptr) animator = GetComponentInChildren<Animator>(true);
    return animator != nullptr ? animator->transform() : transform();
}

void MannequinForEventsLobbyBehaviour::ApplySuit(const std::string& bodyId, const std::string& handsId,
                                                 const std::string& legsId, const std::string& helmetId,
                                                 const std::string& elementId) {
    _selectedSuit = {bodyId, handsId, legsId, helmetId, elementId};
    if (GameManager::Instance() == nullptr) return;
    const WarehouseManager& warehouse = GameManager::Warehouse();
    for (const std::string& id : _selectedSuit) {
        const WarehouseManager::SuitItemTemplate* itemTemplate = warehouse.FindSuitItemTemplate(id);
        if (itemTemplate == nullptr) {
            Log::Error("mannequin: no suit item template '{}'", id);
            continue;
        }
        DraggableSuitBehaviour* copy = Instantiate(*itemTemplate, transform());
        if (copy == nullptr) continue;
        const Dressing dressing = PutOn(copy->gameObject(), id);
        if (dressing.department == ShopDepartment::Body && dressing.torso != nullptr)
            ApplyUnderwearColor(id, dressing.torso);
        if (dressing.department == ShopDepartment::Element && dressing.element != nullptr) {
            dressing.element->ActivateEffect();
            _element = dressing.element;
            _elementType = dressing.element->Type();
        }
        Object::Destroy(copy->gameObject(), kShellLifetime);
    }
}

// The character's rule: most bodies take the underwear colour from their torso's materials,
// three bring their own.
void MannequinForEventsLobbyBehaviour::ApplyUnderwearColor(const std::string& itemId, TorsoBehaviour* torso) {
    SkinnedMeshRenderer* body = skinnedMeshRenderer.Get();
    if (body == nullptr || torso == nullptr) return;
    const MeshRenderer* torsoRenderer = torso->GetComponent<MeshRenderer>();
    if (torsoRenderer == nullptr) torsoRenderer = torso->GetComponentInChildren<MeshRenderer>(true);

    std::vector<std::shared_ptr<Material>> m;
    if (torsoRenderer != nullptr) m = torsoRenderer->sharedMaterials();
    std::shared_ptr<Material> chosen = m.empty() ? nullptr : m[0];
    if (m.size() > 2 && OneOf(itemId, {"body_2", "body_3", "body_4", "body_9", "body_10", "body_12"}))
        chosen = m[2];
    if (m.size() > 1 &&
        OneOf(itemId, {"body_8", "body_15", "body_17", "body_18", "body_20", "body_22", "body_26"})) {
        chosen = m[1];
    }
    std::optional<Color> ownColor;
    if (itemId == "body_30") ownColor = Color(0.44f, 0.44f, 0.6f, 1.0f);
    if (itemId == "body_31") ownColor = Color(0.43f, 0.266f, 0.16f, 1.0f);
    if (itemId == "body_32") ownColor = Color(0.47f, 0.0f, 0.06f, 1.0f);
    if (ownColor) {
        std::shared_ptr<Material> own = body->material(1);
        if (own == nullptr) own = Material::Create("Underwear");
        own->SetColor(*ownColor);
        chosen = own;
    }
    if (chosen == nullptr) return;
    body->SetSharedMaterials({body->sharedMaterial(0), chosen});
}

}  // namespace kestrel
