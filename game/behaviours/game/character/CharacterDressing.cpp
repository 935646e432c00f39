// Dressing, effects, repairs and the walk-out of CharacterBehaviour.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/UnderwearColor.h"
#include "game/behaviours/game/garage/GarageBehaviour.h"
#include "game/behaviours/game/garage/GarageDoorBehaviour.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {
namespace {

// Seconds between dressing and the removal of the item object handed to ApplySuitItem.
constexpr float kShellLifetime = 3.0f;

AudioId DressingSound(ShopDepartment department) {
    switch (department) {
        case ShopDepartment::Body:
            return AudioId::ApplyBody;
        case ShopDepartment::Hands:
            return AudioId::ApplyHands;
        case ShopDepartment::Legs:
            return AudioId::ApplyLegs;
        case ShopDepartment::Helmet:
            return AudioId::ApplyHelmet;
        case ShopDepartment::Element:
            return AudioId::ApplyElement;
    }
    // Reached only by a value that matches none of the cases above; it falls back to the body
    // sound.
    return AudioId::ApplyBody;
}

}  // namespace

// Takes over the item: after dressing it is scheduled for destruction, so a caller must not hold
// on to it. A null item returns before any effect, sound or event. Bots get the underwear colour
// and the element effects, but no activation burst, sound, step event or vibration.
void CharacterBehaviour::ApplySuitItem(GameObject* item, const std::string& itemId) {
    if (item == nullptr) return;
    const Dressing dressing = PutOn(item, itemId);
    const bool isBody = dressing.department == ShopDepartment::Body;
    if (isBody && dressing.torso != nullptr) ApplyUnderwearColor(itemId, dressing.torso);
    if (dressing.department == ShopDepartment::Element && dressing.element != nullptr) {
        dressing.element->ActivateEffect();
        // The type has to be stored before SetAttackEffects, which looks up both the attack and
        // the trail template by it.
        _elementType = dressing.element->Type();
        SetAttackEffects();
    }

    // The department is optional, so it is tested before it is dereferenced. Each burst then also
    // needs its matching piece to have been reported by PutOn.
    if (!isBot && dressing.department) {
        switch (*dressing.department) {
            case ShopDepartment::Body:
                if (dressing.torso != nullptr) PlayEffect(activationEffectTorso.Get());
                break;
            case ShopDepartment::Hands:
                if (dressing.hands) PlayEffect(activationEffectHands.Get());
                break;
            case ShopDepartment::Legs:
                if (dressing.feet) PlayEffect(activationEffectLegs.Get());
                break;
            case ShopDepartment::Helmet:
                if (dressing.helmetBase) PlayEffect(activationEffectHelmet.Get());
                break;
            // The element has already started its own effect above, for bots as well.
            case ShopDepartment::Element:
                break;
        }
    }

    // The events modes dress silently and do not count dressing steps.
    const bool counted = !isBot && RulesOf(_currentGameMode).countsDressingSteps;
    if (counted && GameContext::Find() != nullptr) {
        // A body item without a torso, or an item without a department, makes no sound, yet the
        // step below is still raised for it.
        if (dressing.department && !(isBody && dressing.torso == nullptr)) {
            GameContext::Current().Audio().Play(DressingSound(*dressing.department));
        }
        GameContext::Current().Events().RaiseDressingStepFinished();
        LightVibrationWithMinDelay(kVibrationGap);
    }
    Object::Destroy(item, kShellLifetime);
}

// Dresses in a fixed order: body, hands, legs, helmet, element. An id without a template is logged
// and skipped, so the remaining pieces still go on. The game context must exist, as it is used
// here without a check.
void CharacterBehaviour::ApplySpecificSuit(const std::string& bodyId, const std::string& handsId,
                                           const std::string& legsId, const std::string& helmetId,
                                           const std::string& elementId) {
    const WarehouseManager& warehouse = GameContext::Current().Warehouse();
    // The list holds pointers because a braced list of strings would copy all five.
    for (const std::string* id : {&bodyId, &handsId, &legsId, &helmetId, &elementId}) {
        const WarehouseManager::SuitItemTemplate* itemTemplate = warehouse.FindSuitItemTemplate(*id);
        if (itemTemplate == nullptr) {
            Log::Error("character: no suit item template '{}'", *id);
            continue;
        }
        ApplySuit(Instantiate(*itemTemplate, transform()));
    }
}

// Works from _elementType, so that must be set first. A missing attack template does not prevent
// the trails, and a missing foot slot only costs that foot its trail.
void CharacterBehaviour::SetAttackEffects() {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    const WarehouseManager& warehouse = game->Warehouse();
    if (const auto* attack = warehouse.AttackEffectTemplate(_elementType)) {
        _currentAttackEffect = Instantiate(*attack, Model());
    }
    const auto* trail = warehouse.TrailEffectTemplate(_elementType);
    if (trail == nullptr) return;
    if (GameObject* left = leftFootSlot.Get()) {
        ParticleSystem* effect = Instantiate(*trail, left->transform());
        // The negative x scale mirrors the trail for the left foot; the right foot uses the
        // template's own scale.
        if (effect != nullptr) effect->transform()->SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
        _currentAttackTrails[0] = effect;
    }
    if (GameObject* right = rightFootSlot.Get())
        _currentAttackTrails[1] = Instantiate(*trail, right->transform());
}

void CharacterBehaviour::ApplyUnderwearColor(const std::string& itemId, TorsoBehaviour* torso) {
    // The namespace qualifier is required: unqualified, the name would resolve to this
    // two-argument member and hide the free function.
    kestrel::ApplyUnderwearColor(skinnedMeshRenderer.Get(), itemId, torso);
}

void CharacterBehaviour::RepairSuitPart() {
    PlayEffect(pickupWrenchEffect.Get());
    LightVibrationWithMinDelay(kVibrationGap);
    RepairOne();
}

void CharacterBehaviour::RepairWholeSuit() {
    RepairAll();
}

// A bot only goes idle and returns. For the player three delays are scheduled together and all
// count from this call: fight sound at 0.3 s, level content at 1 s, walk-out at 1.5 s.
void CharacterBehaviour::OnSuitEngaged() {
    const GameModeRules& rules = RulesOf(_currentGameMode);
    const bool pvp = rules.scene == ModeScene::PvpArena;
    if (pvp) {
        if (Transform* arena = _pvpArena.Get()) {
            Vec3 position = arena->position();
            position.y = 0.0f;
            arena->SetPosition(position);
        }
    }
    Animator* animator = _animator.Get();
    if (isBot) {
        if (GameObject* hud = hudContainer.Get()) hud->SetActive(rules.showsNameplates);
        PositionHUD();
        if (animator != nullptr) animator->SetBool("Idle", true);
        // A bot does not walk out from here, so its height is recorded now; the player's is
        // recorded when WalkOut ends its move.
        _characterPositionY = transform()->position().y;
        return;
    }

    PlayEffect(suitEngagedEffect.Get());
    if (animator != nullptr) animator->SetBool("Victory", true);
    if (Camera* camera = _mainCamera.Get()) {
        Transform* cameraTransform = camera->transform();
        // The target is relative to the camera's present z: from -6 it glides to -4.5. It takes
        // 0.5 s and so is over before WalkOut starts its own camera move.
        Tweens::MoveZ(cameraTransform, cameraTransform->position().z + 1.5f, 0.5f);
    }
    Tweens::DelayedCall(this, 0.3f, [] {
        if (GameContext* game = GameContext::Find()) game->Audio().PlayFightSfx();
    });
    Tweens::DelayedCall(this, 1.0f, [this] {
        // The mode is read when the delay fires, not when it was scheduled.
        if (RulesOf(_currentGameMode).scene != ModeScene::ClassicLevel) return;
        if (GameObject* content = _levelContent.Get()) content->SetActive(true);
    });
    Tweens::DelayedCall(this, 1.5f, [this] { WalkOut(); });
}

// Starts the door, the walk, the garage slide and the camera in parallel. The end of the walk
// hands over the controls; the end of the camera turn hides the garage and, in a classic level,
// raises the level start.
void CharacterBehaviour::WalkOut() {
    const GameModeRules& rules = RulesOf(_currentGameMode);
    const bool pvp = rules.scene == ModeScene::PvpArena;
    // A classic level starts at the end of the walk-out; the arenas start on their own.
    const bool battle = rules.scene == ModeScene::ClassicLevel;
    // Kept as a plain value, like battle, so the completion callback can capture it and use the
    // mode the walk began with.
    const bool nameplates = rules.showsNameplates;
    if (ParticleSystem* effect = suitEngagedEffect.Get()) effect->gameObject()->SetActive(false);

    if (GarageDoorBehaviour* door = _garageDoor.Get()) {
        Transform* doorTransform = door->transform();
        Tweens::MoveX(doorTransform, doorTransform->position().x - 3.5f, 1.0f).SetEase(Ease::Linear);
    }
    if (GameContext* game = GameContext::Find()) game->Audio().Play(AudioId::DoorOpen);

    Tweens::Rotate(Model(), Vec3(0.0f), 0.5f);
    if (Animator* animator = _animator.Get()) {
        animator->SetBool("Running", true);
        animator->SetBool("Victory", false);
    }

    Transform* root = transform();
    // Computed once from the pose at the start. From (0, 0.25, 0) facing +z, a classic walk ends
    // at (0, 0, 13) and a PvP walk at (0, 0, 9).
    const Vec3 end = root->position() + (pvp ? 9.0f : 13.0f) * root->forward() + Vec3(0.0f, -0.25f, 0.0f);
    Tweens::Move(root, end, 2.0f).SetEase(Ease::InSine).OnComplete([this, battle, nameplates] {
        // Read on arrival because the walk ends 0.25 lower than it began.
        _characterPositionY = transform()->position().y;
        if (battle) ShowStartBorder(true);
        if (Animator* animator = _animator.Get()) animator->SetBool("Running", false);
        if (GameContext* game = GameContext::Find()) game->Audio().Stop(AudioId::Music, true);
        if (GameObject* hud = hudContainer.Get()) hud->SetActive(nameplates);
        ShowJoystick(true);
    });

    if (GarageBehaviour* garage = _garage.Get()) {
        // Same duration and easing as the walk and the camera, so the three move in step.
        Tweens::LocalMoveZ(garage->transform(), -1.2f, 2.0f).SetEase(Ease::InSine);
    }

    Camera* camera = _mainCamera.Get();
    if (camera == nullptr) {
        // Without a camera there is no turn whose completion could raise the level start, so it is
        // raised here at once, while the walk is still running.
        if (battle && GameContext::Find() != nullptr) GameContext::Current().Events().RaiseLevelStarted();
        return;
    }
    Transform* cameraTransform = camera->transform();
    Tweens::Move(cameraTransform, pvp ? Vec3(0.0f, 10.35f, -0.5f) : Vec3(0.0f, 10.5f, 2.2f), 2.0f)
        .SetEase(Ease::InSine);
    Tweens::Rotate(cameraTransform, pvp ? Vec3(44.0f, 0.0f, 0.0f) : Vec3(40.0f, 0.0f, 0.0f), 2.0f)
        .SetEase(Ease::InSine)
        .SetLink(this)
        .OnUpdate([this, pvp] {
            // Camera and character both move during the turn, so the HUD is placed anew on each
            // update.
            if (pvp) PositionHUD();
        })
        .OnComplete([this, battle] {
            if (GarageBehaviour* garage = _garage.Get()) garage->gameObject()->SetActive(false);
            if (Camera* main = _mainCamera.Get()) {
                _cameraDefaultPosition = main->transform()->position();
                // Offset from character to camera, taken once the turn is over. With the camera at
                // (0, 10.5, 2.2) and the character at (0, 0, 13) it is (0, 10.5, -10.8).
                _cameraDelta = _cameraDefaultPosition - transform()->position();
            }
            // Raised last, so listeners find the garage hidden and the camera offset already
            // stored.
            if (battle && GameContext::Find() != nullptr) GameContext::Current().Events().RaiseLevelStarted();
        });
}

}  // namespace kestrel
