// The finish line of a character: the classic walk to the loading spot, the suit flying into
// the robot and the arena scene that either wins the level or opens the boss fight; and the PvP
// finish.
#include "game/behaviours/game/character/CharacterLevelEnd.h"

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterCombat.h"
#include "game/behaviours/game/character/CharacterMovement.h"
#include "game/behaviours/game/character/CharacterPickups.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/behaviours/game/level/FightingSpotBehaviour.h"
#include "game/behaviours/game/level/FinalArenaBehaviour.h"
#include "game/behaviours/game/level/LoadingSpotBehaviour.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {
namespace {

constexpr float kTurnToSpotSeconds = 0.31f;
constexpr float kWalkToSpotSeconds = 1.0f;
constexpr float kCameraToSpotSeconds = 1.0f;
constexpr float kTurnToRobotSeconds = 0.2f;
constexpr float kResultDelay = 1.0f;
constexpr float kFightDelay = 1.0f;
// Far enough back that both robots fit whole side by side in the camera's 32-degree width
// (fists and feet inside at 9:16 and 9:19.5), high enough that they stand in the upper two
// thirds, under the bars.
const Vec3 kCameraAtSpot(-1.1f, 5.6f, -13.0f);
const Vec3 kCameraAtSpotEuler(13.0f, -3.61f, 0.0f);
const Vec3 kRobotIntake(0.0f, 0.5f, 0.0f);
// The PvP end stage: the camera tilts and pulls up and back to show the finish.
const Vec3 kPvpEndCameraEuler(40.0f, 0.0f, 0.0f);
constexpr float kPvpEndCameraSeconds = 2.0f;
constexpr float kPvpEndCameraLift = 1.0f;
constexpr float kPvpEndCameraBack = -1.5f;

// The order the pieces leave the character in; the element stays.
constexpr std::array kUnloadOrder = {
    SuitSlot::Helmet,       SuitSlot::HelmetCap, SuitSlot::LeftHand,     SuitSlot::LeftFingers, SuitSlot::LeftElbow,
    SuitSlot::LeftShoulder, SuitSlot::RightHand, SuitSlot::RightFingers, SuitSlot::RightElbow,  SuitSlot::RightShoulder,
    SuitSlot::LeftHip,      SuitSlot::LeftKnee,  SuitSlot::LeftFoot,     SuitSlot::RightHip,    SuitSlot::RightKnee,
    SuitSlot::RightFoot,    SuitSlot::Torso,
};

}  // namespace

void CharacterLevelEnd::ClearAttackFlags(Animator* animator) {
    for (int n = 1; n <= CharacterBehaviour::kAttackVariants; ++n)
        animator->SetBool("Attack" + std::to_string(n), false);
}

void CharacterLevelEnd::SetLevelObjects(CharacterRobotBehaviour* characterRobot, LoadingSpotBehaviour* loadingSpot,
                                        FinalArenaBehaviour* finalArena, FightingSpotBehaviour* fightingSpot,
                                        BossRobotBehaviour* bossRobot) {
    _characterRobot = characterRobot;
    _loadingSpot = loadingSpot;
    _finalArena = finalArena;
    _fightingSpot = fightingSpot;
    _bossRobot = bossRobot;
    _unloadQueue.reserve(kPiecesReserved);
    // The camera is parented to the spot at the finish; the spot has room for it already.
    if (loadingSpot != nullptr) {
        Transform* spot = loadingSpot->transform();
        spot->ReserveChildren(spot->childCount() + 1);
    }
}

void CharacterLevelEnd::UpdateMissionsProgress(bool bossDefeated) {
    const CharacterBehaviour& character = Character();
    MissionsPopupBehaviour* missions = character.missionsPopupBehaviour.Get();
    if (missions == nullptr) return;
    const CharacterCombat& combat = character.Combat();
    const CharacterPickups& pickups = character.Pickups();
    // The combat keeps each wall struck once.
    const int walls = static_cast<int>(combat.wallsDestroyedIds().size());
    missions->UpdateMissionProgress(pickups.CoinsCollected(), 1, combat.EnemiesKilled(), bossDefeated ? 1 : 0, walls,
                                    pickups.RareItemsCollected(), 0, 0);
}

void CharacterLevelEnd::InitiateGameEndSuccess() {
    // A character that died on the line has already lost.
    CharacterBehaviour& character = Character();
    if (character.isBot || character.levelCompleted() || character.IsDead()) return;
    character.SetLevelCompleted(true);
    character.SetDead(true);
    if (Animator* animator = character.animator()) {
        animator->SetBool("Running", true);
        ClearAttackFlags(animator);
    }
    // The follow glides of the run would pull the camera away from the spot.
    character.Movement().StopFollowing();

    Transform* root = transform();
    Vec3 target = root->position();
    if (LoadingSpotBehaviour* spot = _loadingSpot.Get()) {
        const Vec3 at = spot->transform()->position();
        target = Vec3(at.x, target.y, at.z);
        if (Camera* camera = character.MainCamera()) {
            Transform* cameraTransform = camera->transform();
            cameraTransform->SetParent(spot->transform(), true);
            Tweens::LocalMove(cameraTransform, kCameraAtSpot, kCameraToSpotSeconds).SetEase(Ease::InOutSine);
            Tweens::LocalRotate(cameraTransform, kCameraAtSpotEuler, kCameraToSpotSeconds).SetEase(Ease::InOutSine);
        }
    }
    _turnTween = Tweens::LookAt(character.Model(), target, kTurnToSpotSeconds, AxisConstraint::Y).SetLink(this);
    if (GameContext* game = GameContext::Find()) game->Events().RaiseBonusLevelStarted();

    Tweens::Move(root, target, kWalkToSpotSeconds).SetEase(Ease::Linear).SetLink(this).OnComplete([this] {
        CharacterBehaviour& figure = Character();
        if (Animator* animator = figure.animator()) animator->SetBool("Running", false);
        if (TopUIBehaviour* top = figure.TopUI()) top->ShowAssemblyBar();
        CharacterRobotBehaviour* robot = _characterRobot.Get();
        if (robot == nullptr) {
            UnloadSuitParts();
            return;
        }
        Transform* model = figure.Model();
        const Vec3 at = robot->transform()->position();
        const Vec3 facing(at.x, model->position().y, at.z);
        _turnTween.Kill();
        _turnTween =
            Tweens::LookAt(model, facing, kTurnToRobotSeconds, AxisConstraint::Y).SetLink(this).OnComplete([this] {
                UnloadSuitParts();
            });
    });
}

void CharacterLevelEnd::UnloadablePieces(std::vector<GameObject*>& pieces) const {
    // A piece is what was put on a slot: a child of the slot that shows a mesh.
    pieces.clear();
    for (SuitSlot slot : kUnloadOrder) {
        GameObject* slotObject = Character().Slot(slot);
        if (slotObject == nullptr || !slotObject->activeInHierarchy()) continue;
        Transform* slotTransform = slotObject->transform();
        for (std::size_t i = 0; i < slotTransform->childCount(); ++i) {
            GameObject* piece = slotTransform->GetChild(i)->gameObject();
            if (piece->IsDestroyPending() || piece->GetComponentInChildren<MeshRenderer>() == nullptr) continue;
            pieces.push_back(piece);
        }
    }
}

void CharacterLevelEnd::UnloadSuitParts() {
    CharacterRobotBehaviour* robot = _characterRobot.Get();
    UnloadablePieces(_unloadQueue);
    float delay = 0.0f;
    _piecesToUnload = 0;
    for (GameObject* piece : _unloadQueue) {
        // A robot that is complete already (or missing) takes nothing more.
        if (robot == nullptr || robot->IsFullyAssembled()) {
            StartArenaScene();
            break;
        }
        ++_piecesToUnload;
        const Ref<GameObject> pieceRef(piece);
        Tweens::DelayedCall(this, delay, [this, pieceRef] { FlyPieceToRobot(pieceRef); });
        delay += CharacterBehaviour::kUnloadSpacing;
    }
    // With nothing to fly the scene follows after one spacing; otherwise the last piece to
    // come down starts it (see FlyPieceToRobot).
    if (_piecesToUnload == 0)
        Tweens::DelayedCall(this, CharacterBehaviour::kUnloadSpacing, [this] { StartArenaScene(); });
}

void CharacterLevelEnd::FlyPieceToRobot(const Ref<GameObject>& pieceRef) {
    CharacterRobotBehaviour* robot = _characterRobot.Get();
    GameObject* piece = pieceRef.Get();
    // The robot became complete with an earlier piece: the rest stay on the character.
    if (robot == nullptr || robot->IsFullyAssembled() || piece == nullptr) {
        PieceUnloaded();
        return;
    }
    const Vec3 destination = robot->transform()->position() + kRobotIntake;
    // Killed with its piece, the flight still counts as over, so the arena scene cannot be
    // left waiting for it.
    const Ref<CharacterLevelEnd> self(this);
    Tweens::Move(piece->transform(), destination, CharacterBehaviour::kPieceFlightSeconds)
        .SetLink(this)
        .OnComplete([this, pieceRef] {
            CharacterRobotBehaviour* target = _characterRobot.Get();
            if (target != nullptr) {
                target->AddAssemblyProgress(CharacterBehaviour::kProgressPerPiece);
                if (TopUIBehaviour* top = Character().TopUI()) top->UpdateAssemblyBar(true);
            }
            if (GameObject* go = pieceRef.Get()) Object::Destroy(go);
            if (target != nullptr && target->IsFullyAssembled()) StartArenaScene();
        })
        .OnKill([self] {
            if (CharacterLevelEnd* levelEnd = self.Get()) levelEnd->PieceUnloaded();
        });
}

void CharacterLevelEnd::PieceUnloaded() {
    if (_piecesToUnload > 0 && --_piecesToUnload == 0) StartArenaScene();
}

void CharacterLevelEnd::StartArenaScene() {
    if (_arenaSceneStarted) return;
    _arenaSceneStarted = true;
    CharacterRobotBehaviour* robot = _characterRobot.Get();
    // A level without a boss has no fight to open: a complete robot wins it as an incomplete
    // one would, and keeps its progress for the next arena.
    if (robot != nullptr && robot->IsFullyAssembled() && _bossRobot != nullptr) {
        if (Animator* animator = robot->GetAnimator()) animator->SetBool("Victory", true);
        if (AudioManager* audio = GameContext::FindAudio()) {
            audio->Play(AudioId::RobotCompleted);
            audio->Play(AudioId::RobotCompletedBg);
        }
        Tweens::DelayedCall(this, kFightDelay, [this] { StartArenaFighting(); });
        return;
    }
    // The level is won; the robot keeps its progress for the next one.
    Character().ShowJoystick(false);
    Tweens::DelayedCall(this, kResultDelay, [this] {
        UpdateMissionsProgress(false);
        if (GameContext* game = GameContext::Find()) game->Events().RaiseLevelCompleted();
    });
}

void CharacterLevelEnd::CheckForPvpSuccessGameEnd() {
    if (_pvpGameEndStageStarted) return;
    CharacterBehaviour& character = Character();
    for (const Ref<CharacterBehaviour>& other : character.otherCharacters()) {
        if (const CharacterBehaviour* rival = other.Get(); rival != nullptr && !rival->IsDead()) return;
    }
    _pvpGameEndStageStarted = true;
    if (GameContext* game = GameContext::Find()) game->Events().RaisePvpGameEndStageStarted();
    if (Camera* camera = character.MainCamera())
        Tweens::Rotate(camera->transform(), kPvpEndCameraEuler, kPvpEndCameraSeconds).SetLink(this);
    character.Movement().AddCameraCorrection(kPvpEndCameraLift, kPvpEndCameraBack);
}

void CharacterLevelEnd::InitiateGameEndSuccessPvpMode() {
    CharacterBehaviour& character = Character();
    if (character.isBot || character.levelCompleted() || character.IsDead()) return;
    character.SetLevelCompleted(true);
    character.SetDead(true);
    character.ShowJoystick(false);
    if (Animator* animator = character.animator()) animator->SetBool("Running", false);
    UpdateMissionsProgress(false);
    if (GameContext* game = GameContext::Find()) game->Events().RaiseLevelCompleted();
}

}  // namespace kestrel
