#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/behaviours/game/character/SuitSlots.h"
#include "game/configs/ElementType.h"
#include "game/configs/ShopItemConfigs.h"
#include "game/configs/SuitPrice.h"

namespace kestrel {

class Animator;
class ElementBehaviour;
class GameObject;
class SkinnedMeshRenderer;
class TorsoBehaviour;
class Transform;

// A figure that wears a suit put together from the warehouse's suit item templates: the events
// lobby shows the suits to take into an event on three of them, the classic result screen the
// suit it offers. The eighteen slots come from SuitSlots. In the lobby it dresses itself by its
// price when it starts (see EventSuits).
class MannequinForEventsLobbyBehaviour final : public Behaviour, public SuitSlots {
public:
    // A copy's remains (what its pieces leave behind) go this long after dressing.
    static constexpr float kShellLifetime = 0.1f;
    // The start move: the victory pose, the fight sound a moment later and a step ahead.
    static constexpr float kFightSoundDelay = 0.3f;
    static constexpr float kStartMoveSeconds = 0.5f;
    static constexpr Vec3 kStartMoveTarget{0.0f, -1.15f, 0.95f};

    bool isSelected = false;
    // Dressed by the result screen only.
    bool isForGameEnd = false;
    ShopItemConfigs shopItemConfigs;
    SuitPrice suitPrice = SuitPrice::Free;
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    Ref<GameObject> selectedEffects;

    // Puts the five items on, in the order body, hands, legs, helmet, element; an id without a
    // template is skipped.
    void ApplySuit(const std::string& bodyId, const std::string& handsId, const std::string& legsId,
                   const std::string& helmetId, const std::string& elementId);
    // The five ids last applied: body, hands, legs, helmet, element.
    const std::array<std::string, 5>& GetSuit() const { return _selectedSuit; }
    // The selected mannequin goes into the game.
    void PlayStartAnimation();

    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);
    SuitPrice GetSuitPrice() const { return suitPrice; }
    ElementType elementType() const { return _elementType; }

    // The animated figure (the object with the animator), or the mannequin itself.
    Transform* AnimatedModel() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void ApplyUnderwearColor(const std::string& itemId, TorsoBehaviour* torso);

    Ref<Transform> _transform;
    Ref<Animator> _animator;
    ElementType _elementType = ElementType::Gem;
    std::array<std::string, 5> _selectedSuit;
    Ref<ElementBehaviour> _element;
};

}  // namespace kestrel
