/*
 * Builds the whole end of a level in one object, so that a test can start the finish, step time by
 * hand and read the result from public pointers and two counters. The constructor installs the
 * clock, settings and haptics, then creates the game manager, the HUD, the level content and the
 * dressed character, in that order, because later steps use the earlier ones. Tests usually call
 * InitiateGameEndSuccess or RunToFight next and advance with Frames, Seconds or FramesUntil. Two
 * small animator controllers can replace the level's own, so that attacks last a known time.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../combat/CombatRig.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEventData.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/behaviours/game/level/FightingSpotBehaviour.h"
#include "game/behaviours/game/level/FinalArenaBehaviour.h"
#include "game/behaviours/game/level/LoadingSpotBehaviour.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/configs/levels/LevelLayoutLoader.h"
#include "game/content/hud/HudContent.h"
#include "game/content/levels/LevelContent.h"
#include "game/content/levels/LevelPalette.h"

namespace kestrel::testing {

// Robots' state machines with known clip lengths, so that the fight's timing can be tested
// whatever the level's robots play. Both use the state and parameter names the fight relies on.
inline std::shared_ptr<const AnimatorController> TestRobotController(float attackSeconds = 0.4f) {
    // Attacks can be entered only from IdleFight and return to it by exit time, so a robot that is
    // walking or celebrating cannot punch. Fall has no transition out: a fallen robot stays down.
    AnimatorControllerBuilder b("TestCharacterRobot");
    b.Bool("Victory").Bool("Walking").Bool("IdleFight");
    b.Trigger("Punch").Trigger("Punch2").Trigger("Kick").Trigger("Fall");
    b.State("Idle", 1.0f).State("Victory", 1.0f).State("Walking", 1.0f).State("IdleFight", 1.0f);
    b.State("Fall", 1.0f, false);
    for (const char* from : {"Idle", "Victory", "Walking"}) b.Transition(from, "IdleFight").If("IdleFight");
    b.Transition("Idle", "Victory").If("Victory");
    for (const char* from : {"Idle", "Victory"}) b.Transition(from, "Walking").If("Walking");
    for (const char* attack : {"Punch", "Punch2", "Kick"}) {
        b.State(attack, attackSeconds, false);
        b.Transition("IdleFight", attack).If(attack);
        // Exit time 1.0 means the clip plays through once: with 0.4 s an attack gives way to the
        // stance after about 24 ticks.
        b.Transition(attack, "IdleFight").ExitTime(1.0f);
    }
    b.AnyState("Fall").If("Fall");
    return b.Build();
}

// The boss has a second kick, and a Dance in place of the robot's Victory, Walking and Fall.
// Nothing leads out of Dance, so a boss that starts dancing no longer attacks.
inline std::shared_ptr<const AnimatorController> TestBossController(float attackSeconds = 0.4f) {
    AnimatorControllerBuilder b("TestBossRobot");
    b.Trigger("Punch").Trigger("Punch2").Trigger("Kick").Trigger("Kick2").Trigger("Dance");
    b.State("IdleFight", 1.0f).State("Dance", 2.0f);
    for (const char* attack : {"Punch", "Punch2", "Kick", "Kick2"}) {
        b.State(attack, attackSeconds, false);
        b.Transition("IdleFight", attack).If(attack);
        b.Transition(attack, "IdleFight").ExitTime(1.0f);
    }
    b.AnyState("Dance").If("Dance");
    return b.Build();
}

// The end of level 1 as the game builds it, the HUD with its joystick, a missions popup and
// the player's character standing a few metres before the loading spot, dressed with a box
// on each of the seventeen slots that unload. Frames are fixed 1/60 s ticks.
class FinishRig {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Tests count down from this number, for example 17 - 3 = 14 pieces left after three landings,
    // so it has to match what DressWithBoxes puts on.
    static constexpr int kUnloadablePieces = 17;

    // Tests fill this with designated initialisers, which must follow the declaration order;
    // moving a field breaks them.
    struct Options {
        float robotProgress = 0.0f;
        bool dressed = true;
        // Goes into the profile only. The layout built below is that of level 1 whatever this
        // says.
        int currentLevel = 1;
        // Robots playing TestRobotController / TestBossController (0: the level's own).
        float testAttackSeconds = 0.0f;
        float testBossAttackSeconds = 0.0f;
    };

    // Delegates instead of giving the other constructor a default argument, because Options{}
    // would need the nested member initialisers before FinishRig is a complete class.
    FinishRig() : FinishRig(Options{}) {}
    explicit FinishRig(Options options) {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), 60));
        Screen::SetSize(1080, 1920);
        haptics = Services::Install(std::make_unique<LocalHaptics>());
        engine.Module<GameProcessState>().numberOfGamesStarted = 1;
        game = BootstrapScene::CreateGameManager();
        engine.TickFrames(1);
        // As after loading: the loading screen no longer covers the game.
        if (Canvas* loading = game->loadingScreen.Get()) loading->gameObject()->SetActive(false);
        // The profile is written before the level content and the character are built, so neither
        // is created against the old values.
        data().SetRobotAssemblyProgress(options.robotProgress);
        data().SetCurrentLevel(options.currentLevel);

        EventsManager& bus = events();
        // Both handlers capture the rig's address, so a rig must stay where it was built.
        // Counting, rather than setting a flag, lets tests catch a result raised twice.
        bus.LevelCompleted.Add(game, "test", [this] { ++completed; });
        bus.LevelFailed.Add(game, "test", [this] { ++failed; });

        {
            Engine::ConstructionScope scope;
            GameObject* cameraObject = GameObject::Create("Main Camera");
            cameraObject->tag = "MainCamera";
            camera = cameraObject->AddComponent<Camera>();
            top = HudContent::Build(10, stick);
            missions = GameObject::Create("MissionsPopup")->AddComponent<MissionsPopupBehaviour>();
        }
        // A layout that fails to load is replaced by the fallback one, so the finish tests still
        // get a level to run in.
        auto layout = LevelLayoutLoader::Load(1);
        palette = LevelPalette::Create();
        content = LevelContent::Build(layout.ok() ? layout.value() : LevelLayoutLoader::Fallback(1), nullptr, *palette)
                      ->gameObject();
        robot = content->GetComponentInChildren<CharacterRobotBehaviour>(true);
        boss = content->GetComponentInChildren<BossRobotBehaviour>(true);
        spot = content->GetComponentInChildren<LoadingSpotBehaviour>(true);

        character = CharacterContent::Build(nullptr);
        const Vec3 at = spot->transform()->position();
        // Three units short of the loading spot along z, at the same x and height, so the finish
        // begins with a straight walk.
        character->transform()->SetPosition(Vec3(at.x, at.y, at.z - 3.0f));
        character->joystick = stick;
        character->missionsPopupBehaviour = missions;
        character->InitReferences(content, robot, spot, content->GetComponentInChildren<FinalArenaBehaviour>(true),
                                  content->GetComponentInChildren<FightingSpotBehaviour>(true), boss);
        // The boxes go on before the tick and the level start, so the character is already dressed
        // when it begins to run.
        if (options.dressed) DressWithBoxes(character);
        engine.TickFrames(1);
        // Running: the joystick shows.
        character->OnLevelStarted();
        // The controllers are swapped last, once the figures have had a tick in the scene. Zero
        // keeps the level's own controller, and robot and boss are chosen separately.
        if (options.testAttackSeconds > 0.0f) UseController(robot, TestRobotController(options.testAttackSeconds));
        if (options.testBossAttackSeconds > 0.0f)
            UseController(boss, TestBossController(options.testBossAttackSeconds));
    }

    // The body runs before the members are destroyed, so the global services, clock and settings
    // are reset while the engine still exists.
    ~FinishRig() {
        Services::Reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    EventsManager& events() { return *game->eventsManager; }
    PlayerDataManager& data() { return *game->playerDataManager; }

    void Frames(int n) { engine.TickFrames(n, kFrame); }
    // Rounds to the nearest tick: 1.45 s gives 87. Adding the half keeps a product such as 86.9999
    // from being cut to 86.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Tests the condition before each tick, so one that already holds costs no time, and once more
    // after the last tick. The tick limit is cut down, not rounded.
    template <class Pred>
    bool FramesUntil(Pred done, float timeoutSeconds) {
        for (int i = 0; i < static_cast<int>(timeoutSeconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    Animator* robotAnimator() const { return robot->GetAnimator(); }
    Animator* bossAnimator() const { return boss->GetAnimator(); }

    // The box pieces still on the character.
    int PiecesOnCharacter() const {
        int pieces = 0;
        for (const MeshRenderer* mesh : character->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
            // A destroyed piece can still hang in the hierarchy until its destruction is carried
            // out, so pending ones are left out of the count.
            if (mesh->gameObject()->name() == "Piece" && !mesh->gameObject()->IsDestroyPending()) ++pieces;
        }
        return pieces;
    }

    // From the finish line to the moment the robot takes its fighting stance.
    bool RunToFight() {
        character->InitiateGameEndSuccess();
        return FramesUntil([this] { return robotAnimator() != nullptr && robotAnimator()->IsInState("IdleFight"); },
                           15.0f);
    }

    // A finger coming down on the joystick area and lifting again.
    void TapJoystick() {
        PointerEventData down;
        down.pointerId = 0;
        // 540 is the middle of the 1080 wide screen set in the constructor. Down and up are sent
        // without a tick between them, so the tap falls within one frame.
        down.position = Vec2(540.0f, 400.0f);
        stick->OnPointerDown(down);
        stick->OnPointerUp(down);
    }

    // Keeps a robot in `state` (not its fighting stance) until Release.
    static void Hold(Animator* animator, const char* state) {
        animator->Play(state);
        // With the speed at zero the clip makes no headway, so an exit time cannot carry the
        // figure back to its stance.
        animator->SetSpeed(0.0f);
    }
    // Goes straight to IdleFight without using a transition, and must restore the speed or the
    // figure would stay frozen there.
    static void Release(Animator* animator) {
        animator->Play("IdleFight");
        animator->SetSpeed(1.0f);
    }

    // Declared first, so it is built before everything that needs it and destroyed after the other
    // members. The raw pointers below own nothing and point to objects living in this engine; they
    // dangle once a test destroys those objects.
    Engine engine{1};
    GameManager* game = nullptr;
    LocalHaptics* haptics = nullptr;
    Camera* camera = nullptr;
    Joystick* stick = nullptr;
    TopUIBehaviour* top = nullptr;
    MissionsPopupBehaviour* missions = nullptr;
    std::shared_ptr<const LevelPalette> palette;
    GameObject* content = nullptr;
    CharacterRobotBehaviour* robot = nullptr;
    BossRobotBehaviour* boss = nullptr;
    LoadingSpotBehaviour* spot = nullptr;
    CharacterBehaviour* character = nullptr;
    int completed = 0;
    int failed = 0;

private:
    template <class Robot>
    static void UseController(Robot* figure, std::shared_ptr<const AnimatorController> controller) {
        Animator* animator = figure->GetAnimator();
        // A figure may come without an animator, and one is added then. The word template is
        // needed because the type of figure depends on Robot.
        if (animator == nullptr) animator = figure->gameObject()->template AddComponent<Animator>();
        animator->SetController(std::move(controller));
    }
};

}  // namespace kestrel::testing
