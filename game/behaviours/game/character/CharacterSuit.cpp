/*
 * Dresses a character, repairs its suit and plays the way out of the garage. ApplySuitItem lets
 * the character put an item on and adds the effects, sound and events for the result; the methods
 * for whole suits create the items from warehouse templates and pass them to the character one by
 * one. OnSuitEngaged then settles a bot in place, or runs the player's timeline of delayed calls
 * that ends in WalkOut. WalkOut moves the figure, garage and camera side by side, and in a classic
 * level it raises the start event. FindGarage has to run first for the garage, door and border to
 * take part.
 */
#include "game/behaviours/game/character/CharacterSuit.h"

#include <string_view>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterMovement.h"
#include "game/behaviours/game/character/RivalColors.h"
#include "game/behaviours/game/character/UnderwearColor.h"
#include "game/behaviours/game/garage/GarageBehaviour.h"
#include "game/behaviours/game/garage/GarageDoorBehaviour.h"
#include "game/behaviours/game/level/StartBorderBehaviour.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {
namespace {

constexpr float kShellLifetime = 3.0f;

// There is no default case, so a compiler can warn when a new department is missing. The last
// return covers values outside the enum.
AudioId DressingSound(ShopDepartment department) {
    switch (department) {
        case ShopDepartment::Body: return AudioId::ApplyBody;
        case ShopDepartment::Hands: return AudioId::ApplyHands;
        case ShopDepartment::Legs: return AudioId::ApplyLegs;
        case ShopDepartment::Helmet: return AudioId::ApplyHelmet;
        case ShopDepartment::Element: return AudioId::ApplyElement;
    }
    return AudioId::ApplyBody;
}

}  // namespace

// Also hides the start border it finds; WalkOut shows it again, in a classic level only.
void CharacterSuit::FindGarage() {
    _garage = FindObjectOfType<GarageBehaviour>(true);
    if (GarageBehaviour* garage = _garage.Get())
        _garageDoor = garage->GetComponentInChildren<GarageDoorBehaviour>(true);
    _startBorder = FindObjectOfType<StartBorderBehaviour>(true);
    ShowStartBorder(false);
}

void CharacterSuit::ShowStartBorder(bool visible) const {
    if (StartBorderBehaviour* border = _startBorder.Get()) border->gameObject()->SetActive(visible);
}

// PutOn reports which department the item belonged to and which parts were really dressed, and
// everything after it depends on that report. The department may be empty; in that case there is
// neither a part effect nor a sound.
void CharacterSuit::ApplySuitItem(GameObject* item, const std::string& itemId) {
    if (item == nullptr) return;
    CharacterBehaviour& character = Character();
    const SuitSlots::Dressing dressing = character.PutOn(item, itemId);
    const bool isBody = dressing.department == ShopDepartment::Body;
    if (isBody && dressing.torso != nullptr) ApplyUnderwearColor(itemId, dressing.torso);
    if (dressing.department == ShopDepartment::Element && dressing.element != nullptr) {
        dressing.element->ActivateEffect();
        _elementType = dressing.element->Type();
        character.SetAttackEffects();
    }

    // Each case also checks that its part was actually dressed, so an item that changed nothing
    // gives no burst on the figure.
    if (!character.isBot && dressing.department) {
        switch (*dressing.department) {
            case ShopDepartment::Body:
                if (dressing.torso != nullptr) character.PlayEffect(character.activationEffectTorso.Get());
                break;
            case ShopDepartment::Hands:
                if (dressing.hands) character.PlayEffect(character.activationEffectHands.Get());
                break;
            case ShopDepartment::Legs:
                if (dressing.feet) character.PlayEffect(character.activationEffectLegs.Get());
                break;
            case ShopDepartment::Helmet:
                if (dressing.helmetBase) character.PlayEffect(character.activationEffectHelmet.Get());
                break;
            case ShopDepartment::Element: break;
        }
    }

    // The events modes dress silently and do not count dressing steps.
    const bool counted = !character.isBot && RulesOf(character.CurrentGameMode()).countsDressingSteps;
    GameContext* game = GameContext::Find();
    if (counted && game != nullptr) {
        // A body without a torso stays silent. The step below is still reported, so the count of
        // dressing steps goes on even if an item had no sound.
        if (dressing.department && !(isBody && dressing.torso == nullptr)) {
            game->Audio().Play(DressingSound(*dressing.department));
        }
        game->Events().RaiseDressingStepFinished();
        character.LightVibrationWithMinDelay(CharacterBehaviour::kVibrationGap);
    }
    // PutOn has already run, so only the leftover item is removed, three seconds later. This
    // applies to bots and to uncounted modes as well.
    Object::Destroy(item, kShellLifetime);
}

// An id without a template is logged and skipped, and the remaining items are still put on,
// leaving a partly dressed figure. This needs a current GameContext; ApplyBotSuit, by contrast,
// gives up quietly without a warehouse.
void CharacterSuit::ApplySpecificSuit(const std::string& bodyId, const std::string& handsId, const std::string& legsId,
                                      const std::string& helmetId, const std::string& elementId) {
    const WarehouseManager& warehouse = GameContext::Current().Warehouse();
    for (const std::string* id : {&bodyId, &handsId, &legsId, &helmetId, &elementId}) {
        const WarehouseManager::SuitItemTemplate* itemTemplate = warehouse.FindSuitItemTemplate(*id);
        if (itemTemplate == nullptr) {
            Log::Error("character: no suit item template '{}'", *id);
            continue;
        }
        Character().ApplySuit(Instantiate(*itemTemplate, transform()));
    }
}

// Draws a number for each part separately, so suits come out mixed, for instance body_3 with
// hands_1. fmt::runtime is needed because the format is picked from the array in a loop and is no
// compile-time constant.
std::array<std::string, 5> CharacterSuit::DrawBotSuit() {
    std::array<std::string, 5> ids;
    constexpr std::array<const char*, 5> kFormats = {"body_{}", "hands_{}", "legs_{}", "helmet_{}", "element_{}"};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = fmt::format(fmt::runtime(kFormats[i]), Random::Range(1, kBotSuitNumbers + 1));
    return ids;
}

void CharacterSuit::ApplyBotSuit() {
    const WarehouseManager* warehouse = GameContext::FindWarehouse();
    if (warehouse == nullptr) return;
    // Ids that have no template are passed over without a message, so a rival may go without that
    // part.
    for (const std::string& id : DrawBotSuit()) {
        if (const WarehouseManager::SuitItemTemplate* itemTemplate = warehouse->FindSuitItemTemplate(id))
            Character().ApplySuit(Instantiate(*itemTemplate, transform()));
    }
    // Rivals read as one hostile family (the renderer gives their figures the outline and rim
    // light of every figure).
    for (SuitSlot slot : SuitSlots::ThrowOrder()) {
        // The tint comes after the dressing loop because it reads the parts from the slots; a slot
        // left empty is skipped.
        GameObject* slotObject = Character().Slot(slot);
        if (slotObject == nullptr) continue;
        for (MeshRenderer* renderer : slotObject->GetComponentsInChildren<MeshRenderer>(true)) {
            // A renderer can carry several materials, and each gets a new colour worked out from
            // its present one. A second pass over the same parts would start from the already
            // changed colours.
            for (std::size_t i = 0; i < renderer->materialCount(); ++i) {
                if (const std::shared_ptr<Material> own = renderer->material(i))
                    own->SetColor(RivalColor(own->color()));
            }
        }
    }
}

// The kestrel:: prefix picks the free function. Without it the name would find this member, which
// takes other arguments.
void CharacterSuit::ApplyUnderwearColor(const std::string& itemId, TorsoBehaviour* torso) {
    kestrel::ApplyUnderwearColor(Character().skinnedMeshRenderer.Get(), itemId, torso);
}

void CharacterSuit::RepairSuitPart() {
    CharacterBehaviour& character = Character();
    character.PlayEffect(character.pickupWrenchEffect.Get());
    character.LightVibrationWithMinDelay(CharacterBehaviour::kVibrationGap);
    character.RepairOne();
}

void CharacterSuit::RepairWholeSuit() { Character().RepairAll(); }

// For the player the times count from this call: fight sounds at 0.3 s, level content at 1.0 s,
// the walk-out at 1.5 s. A bot takes none of these steps and returns early.
void CharacterSuit::OnSuitEngaged() {
    CharacterBehaviour& character = Character();
    const GameModeRules& rules = RulesOf(character.CurrentGameMode());
    const bool pvp = rules.scene == ModeScene::PvpArena;
    // Brings the arena to height 0. It stands before the bot branch, so each character that
    // engages in PvP does it; repeating it leaves the same height.
    if (pvp) {
        if (Transform* arena = character.PvpArena()) {
            Vec3 position = arena->position();
            position.y = 0.0f;
            arena->SetPosition(position);
        }
    }
    Animator* animator = character.animator();
    if (character.isBot) {
        if (GameObject* hud = character.hudContainer.Get()) hud->SetActive(rules.showsNameplates);
        character.Movement().PositionHUD();
        if (animator != nullptr) animator->SetBool("Idle", true);
        // Follow holds the figure at this height once the level runs. A bot does not walk out, so
        // its present height is already the right one.
        character.Movement().SetCharacterPositionY(transform()->position().y);
        return;
    }

    character.PlayEffect(character.suitEngagedEffect.Get());
    if (animator != nullptr) animator->SetBool("Victory", true);
    if (Camera* camera = character.MainCamera()) {
        Transform* cameraTransform = camera->transform();
        // Done after 0.5 s, well before the walk-out at 1.5 s begins its own camera moves.
        Tweens::MoveZ(cameraTransform, cameraTransform->position().z + 1.5f, 0.5f);
    }
    Tweens::DelayedCall(this, 0.3f, [] {
        if (GameContext* game = GameContext::Find()) game->Audio().PlayFightSfx();
    });
    // Switched on half a second before the door opens. The mode is looked up when the call fires;
    // other scenes leave the content untouched.
    Tweens::DelayedCall(this, 1.0f, [this] {
        const CharacterBehaviour& figure = Character();
        if (RulesOf(figure.CurrentGameMode()).scene != ModeScene::ClassicLevel) return;
        if (GameObject* content = figure.LevelContent()) content->SetActive(true);
    });
    Tweens::DelayedCall(this, 1.5f, [this] { WalkOut(); });
}

// The figure, the garage and the camera move for 2 s each and in parallel. Their completions
// divide the work: the figure's sets the floor height and brings up the controls, the camera's
// ends the garage scene.
void CharacterSuit::WalkOut() {
    CharacterBehaviour& character = Character();
    const GameModeRules& rules = RulesOf(character.CurrentGameMode());
    const bool pvp = rules.scene == ModeScene::PvpArena;
    // A classic level starts at the end of the walk-out; the arenas start on their own.
    const bool battle = rules.scene == ModeScene::ClassicLevel;
    const bool nameplates = rules.showsNameplates;
    if (ParticleSystem* effect = character.suitEngagedEffect.Get()) effect->gameObject()->SetActive(false);

    if (GarageDoorBehaviour* door = _garageDoor.Get()) {
        Transform* doorTransform = door->transform();
        // The door is out of the way after 1 s, half the time of the walk.
        Tweens::MoveX(doorTransform, doorTransform->position().x - 3.5f, 1.0f).SetEase(Ease::Linear);
    }
    if (GameContext* game = GameContext::Find()) game->Audio().Play(AudioId::DoorOpen);

    Tweens::Rotate(character.Model(), Vec3(0.0f), 0.5f);
    if (Animator* animator = character.animator()) {
        animator->SetBool("Running", true);
        animator->SetBool("Victory", false);
    }

    Transform* root = transform();
    // Walks 13 units along the figure's forward axis, or 9 in PvP, and ends 0.25 lower. From (0,
    // 0.25, 0) facing along z a classic walk ends at (0, 0, 13).
    const Vec3 end = root->position() + (pvp ? 9.0f : 13.0f) * root->forward() + Vec3(0.0f, -0.25f, 0.0f);
    Tweens::Move(root, end, 2.0f).SetEase(Ease::InSine).OnComplete([this, battle, nameplates] {
        CharacterBehaviour& figure = Character();
        // The walk ends lower than it began, so the floor height is taken only now. With the old
        // height Follow would lift the figure back up.
        figure.Movement().SetCharacterPositionY(transform()->position().y);
        if (battle) ShowStartBorder(true);
        if (Animator* animator = figure.animator()) animator->SetBool("Running", false);
        if (GameContext* game = GameContext::Find()) game->Audio().Stop(AudioId::Music, true);
        if (GameObject* hud = figure.hudContainer.Get()) hud->SetActive(nameplates);
        // The stick appears at the end of the walk, so the player cannot steer against the tween.
        figure.ShowJoystick(true);
    });

    if (GarageBehaviour* garage = _garage.Get()) {
        Tweens::LocalMoveZ(garage->transform(), -1.2f, 2.0f).SetEase(Ease::InSine);
    }

    Camera* camera = character.MainCamera();
    if (camera == nullptr) {
        // The start event normally comes from the completion of the camera's turn. With no camera
        // there is no such tween, so it is raised here or the level would not start.
        if (EventsManager* events = GameContext::FindEvents(); battle && events != nullptr) events->RaiseLevelStarted();
        return;
    }
    Transform* cameraTransform = camera->transform();
    // The camera goes to a fixed place, not to one relative to the figure.
    Tweens::Move(cameraTransform, pvp ? Vec3(0.0f, 10.35f, -0.5f) : Vec3(0.0f, 10.5f, 2.2f), 2.0f)
        .SetEase(Ease::InSine);
    Tweens::Rotate(cameraTransform, pvp ? Vec3(44.0f, 0.0f, 0.0f) : Vec3(40.0f, 0.0f, 0.0f), 2.0f)
        .SetEase(Ease::InSine)
        .SetLink(this)
        .OnUpdate([this, pvp] {
            // The HUD copies the camera's tilt, which changes during this turn. ProcessMovement
            // does not update it before the level has started, so it is done here.
            if (pvp) Character().Movement().PositionHUD();
        })
        .OnComplete([this, battle] {
            if (GarageBehaviour* garage = _garage.Get()) garage->gameObject()->SetActive(false);
            // The offset has to be taken from the final pose and before the level starts, because
            // Follow begins to use it then. Raising the event first would let the camera follow
            // with an outdated offset.
            Character().Movement().RememberCameraPose();
            if (EventsManager* events = GameContext::FindEvents(); battle && events != nullptr)
                events->RaiseLevelStarted();
        });
}

}  // namespace kestrel
