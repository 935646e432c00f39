/*
 * Dresses one mannequin and plays its part when a game starts. Start draws a random suit for the
 * mannequin's price, and ApplySuit turns the five ids into parts by copying each item's warehouse
 * template and putting the copy on the figure. The element part is remembered, because its effect
 * has to be started again whenever the figure is shown.
 */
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
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/character/UnderwearColor.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"
#include "game/behaviours/modes/events/EventSuits.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {

void MannequinForEventsLobbyBehaviour::Awake() {
    _transform = transform();
    _animator = GetComponentInChildren<Animator>(true);
    if (GameObject* effects = selectedEffects.Get()) effects->SetActive(isSelected);
}

void MannequinForEventsLobbyBehaviour::Start() {
    // A game-end figure draws no suit of its own; it is dressed only when ApplySuit is called on
    // it.
    if (isForGameEnd) return;
    const EventSuits::Suit suit = EventSuits::ForPrice(suitPrice, shopItemConfigs, &EventSuits::RandomDraw);
    ApplySuit(suit[0], suit[1], suit[2], suit[3], suit[4]);
}

void MannequinForEventsLobbyBehaviour::PlayStartAnimation() {
    if (Animator* animator = _animator.Get()) animator->SetBool("Victory", true);
    // The pose and the move begin at once and the sound follows after the delay. The game context
    // is looked up when the sound is due, not captured now.
    Tweens::DelayedCall(this, kFightSoundDelay, [] {
        if (GameContext* game = GameContext::Find()) game->Audio().PlayFightSfx();
    });
    Tweens::LocalMove(transform(), kStartMoveTarget, kStartMoveSeconds).SetLink(this);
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
    // The stored animator is empty until Awake has run, so the search is repeated; with no
    // animator the mannequin's own transform stands in.
    if (animator == nullptr) animator = GetComponentInChildren<Animator>(true);
    return animator != nullptr ? animator->transform() : transform();
}

void MannequinForEventsLobbyBehaviour::ApplySuit(const std::string& bodyId, const std::string& handsId,
                                                 const std::string& legsId, const std::string& helmetId,
                                                 const std::string& elementId) {
    // Stored before the context check, so the ids are kept even when nothing can be put on.
    _selectedSuit = {bodyId, handsId, legsId, helmetId, elementId};
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    const WarehouseManager& warehouse = game->Warehouse();
    for (const std::string& id : _selectedSuit) {
        const WarehouseManager::SuitItemTemplate* itemTemplate = warehouse.FindSuitItemTemplate(id);
        // A missing template costs only its own part; the loop goes on with the remaining ids.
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
            // Kept for OnEnable, which does nothing while _element is empty.
            _element = dressing.element;
            _elementType = dressing.element->Type();
        }
        Object::Destroy(copy->gameObject(), kShellLifetime);
    }
}

void MannequinForEventsLobbyBehaviour::ApplyUnderwearColor(const std::string& itemId, TorsoBehaviour* torso) {
    // The kestrel:: is needed because this member has the same name as the free function and hides
    // it.
    kestrel::ApplyUnderwearColor(skinnedMeshRenderer.Get(), itemId, torso);
}

}  // namespace kestrel
