/*
 * Shows one item model on the shop's preview stand and turns it. LoadItem clears the old model and
 * its tweens, sets the ring of locks, creates the new model from the warehouse template and hands
 * over to PlayIdleAnimations. Placement and size depend on words found in the item id. The two
 * spin handles are shared by these steps and are killed before being replaced and on destruction.
 */
#include "game/behaviours/ui/store/ShopBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/managers/GameContext.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {

namespace {

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

// Both branches meet at 0 for an aspect of 2. A 2.2 screen lifts the stand by 0.2 * 0.61 = 0.122,
// and a 1.5 screen lowers it by 0.5 * 0.87 = 0.435.
float ShopBehaviour::OffsetForAspect(float aspect) {
    return aspect > 2.0f ? (aspect - 2.0f) * 0.61f : (2.0f - aspect) * -0.87f;
}

float ShopBehaviour::ScaleForItem(const std::string& itemId) {
    // The words are tried in order and the first match wins. The test for body_32 is a substring
    // match too, so a longer id containing it also gets 0.64.
    if (Contains(itemId, "body")) return Contains(itemId, "body_32") ? 0.64f : 0.8f;
    if (Contains(itemId, "hands")) return 0.75f;
    if (Contains(itemId, "legs")) return 0.58f;
    if (Contains(itemId, "helmet")) return 1.5f;
    if (Contains(itemId, "element")) return 3.0f;
    return 1.0f;
}

GameObject* ShopBehaviour::currentItem() const { return _currentItem.Get(); }

void ShopBehaviour::Start() {
    const float width = static_cast<float>(Screen::width());
    // A screen with no width would make the division below meaningless, so the stand stays where
    // it is.
    if (width <= 0.0f) return;
    const float aspect = static_cast<float>(Screen::height()) / width;
    transform()->Translate(Vec3(0.0f, OffsetForAspect(aspect), 0.0f), Space::World);
}

void ShopBehaviour::OnDestroy() {
    _itemSpin.Kill();
    _lockersSpin.Kill();
}

void ShopBehaviour::LoadItem(const std::string& itemId, bool isUnlocked) {
    // Tweens are stopped before the model they turn is destroyed, so none is left driving a dead
    // transform.
    _itemSpin.Kill();
    _lockersSpin.Kill();
    if (GameObject* shown = _currentItem.Get()) {
        Tweens::Kill(shown->transform());
        Object::Destroy(shown);
    }
    _currentItem.Reset();
    if (Transform* ring = lockers.Get()) {
        Tweens::Kill(ring);
        // The ring is settled before the template lookup, so it matches the lock state even when
        // no model can be shown.
        ring->gameObject()->SetActive(!isUnlocked);
        if (!isUnlocked) {
            _lockersSpin = Tweens::LocalRotate(ring, Vec3(0.0f, 360.0f, 0.0f), kLockersTurnSeconds,
                                               RotateMode::LocalAxisAdd)
                               .SetEase(Ease::Linear)
                               .SetLoops(-1, LoopType::Restart);
        }
    }
    const WarehouseManager::SuitItemTemplate* itemTemplate = GameContext::Current().Warehouse().FindSuitItemTemplate(
        itemId);
    Transform* slot = itemSlot.Get();
    if (itemTemplate == nullptr || slot == nullptr) return;
    DraggableSuitBehaviour* suit = Instantiate(*itemTemplate, slot);
    if (suit == nullptr) return;
    // On the stand the suit serves as a model only, so its dragging behaviour is switched off.
    suit->SetEnabled(false);
    Transform* model = suit->transform();
    model->SetLocalPosition(Vec3(0.0f));
    model->SetLocalScale(Vec3(ScaleForItem(itemId)));
    if (Contains(itemId, "legs")) {
        if (auto* effect = suit->gameObject()->GetComponentInChildren<ParticleSystem>(true))
            effect->transform()->SetLocalPosition(Vec3(0.0f, -0.7f, 0.0f));
    } else if (!Contains(itemId, "body") && !Contains(itemId, "hands") && !Contains(itemId, "helmet") &&
               Contains(itemId, "element")) {
        model->SetLocalPosition(Vec3(0.0f, 0.2f, 0.0f));
    }
    // The reference must be set before the next call, which finds the model to turn through it.
    _currentItem = suit->gameObject();
    PlayIdleAnimations();
}

void ShopBehaviour::PlayIdleAnimations() {
    if (ParticleSystem* glow = glowEffect.Get()) glow->Play();
    GameObject* shown = _currentItem.Get();
    if (shown == nullptr) return;
    if (auto* effect = shown->GetComponentInChildren<ParticleSystem>(true)) effect->Play();
    // Killing the previous spin lets this be called again for the same model without two rotations
    // adding up.
    _itemSpin.Kill();
    // A full turn is added each loop at constant speed, so the restart lands on the starting angle
    // and shows no jump.
    _itemSpin = Tweens::LocalRotate(shown->transform(), Vec3(0.0f, 360.0f, 0.0f), kTurnSeconds,
                                    RotateMode::LocalAxisAdd)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Restart);
}

void ShopBehaviour::PlayUnlockEffect() {
    if (ParticleSystem* confetti = confettiEffect.Get()) confetti->Play();
}

}  // namespace kestrel
