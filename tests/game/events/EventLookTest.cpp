// What an event run shows, in the booted game: the result shows the prize the stage paid, the
// kills' bonuses fly into the wave bar, and a won game fires the arena's fireworks over the
// player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/EventsDontDieArenaBehaviour.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/EventsRunHudBehaviour.h"
#include "game/behaviours/ui/screens/GameEndEventsUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/behaviours/ui/screens/ResultScreenSteps.h"
#include "game/content/levels/EventsArenaContent.h"
#include "game/events/EventArenaGame.h"
#include "game/flow/FlowTestSupport.h"
#include "game/managers/EventsManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::flowtest {
namespace {

class EventLookTest : public EventArenaGame {
protected:
    // Into the event with the developer's short clocks; the run, its arena and its HUD.
    void Enter(GameMode mode) {
        EventArenaGame::Enter(mode);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(run->hud, nullptr);
    }
    // Plays the don't-die stage through, every enemy struck down as it comes, and on to its
    // result screen.
    GameEndEventsUIBehaviour* WinTheStage() {
        for (int frame = 0; frame < 60 * 20 && run->running(); ++frame) {
            for (EnemyBehaviour* enemy : arena->gameObject()->GetComponentsInChildren<EnemyBehaviour>())
                if (!enemy->IsDead()) enemy->ApplyDamage(Vec3(0.0f, 0.0f, 1.0f));
            engine->TickFrames(1);
        }
        engine->TickFrames(40);  // the result opens half a second after the win
        return FindObjectOfType<GameEndEventsUIBehaviour>();
    }
    static std::string Text(const Ref<Label>& label) { return label != nullptr ? label->text() : "<none>"; }
};

TEST_F(EventLookTest, TheDontDieResultShowsTheCoinsTheStagePaid) {
    Launch(15);
    Profile().SetEventDontDieCurrentStage(1);
    Profile().SetEventDontDiePaid(true);
    Profile().SetCurrentEventPrizeIndex(0);
    Profile().SetTotalTickets(0);
    const int coins = Profile().TotalCoins();
    Enter(GameMode::EventsDontDie);
    GameEndEventsUIBehaviour* screen = WinTheStage();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isOpen());
    const int paid = Profile().TotalCoins() - coins;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(screen->prizeType(), PrizeType::Coins);
    EXPECT_EQ(screen->coinsOrGemsCollected(), paid);
    EXPECT_TRUE(screen->coinIcon->gameObject()->activeInHierarchy());
    EXPECT_FALSE(screen->gemIcon->gameObject()->activeInHierarchy());
    engine->TickFrames(100);
    EXPECT_EQ(Text(screen->coinsCollectedLabel),
              ResultScreenSteps::CountText(paid, ResultScreenSteps::CountStyle::PlusFormatted));
    // The player never moved, so the play hint was still up: it is gone from over the result.
    GameObject* hint = GameObject::Find("Screens/CallToAction/StartHint");
    ASSERT_NE(hint, nullptr);
    for (const Graphic* graphic : hint->GetComponentsInChildren<Graphic>(true)) EXPECT_EQ(graphic->color().a, 0.0f);
}

// The fifth stage pays a suit item: the stand shows that item, and it cannot be dragged.
TEST_F(EventLookTest, TheFifthStageShowsTheItemItUnlocked) {
    Launch(15);
    Profile().SetEventDontDieCurrentStage(5);
    Profile().SetEventDontDiePaid(true);
    Profile().SetCurrentEventPrizeIndex(0);
    const std::string unlockedBefore = Profile().UnlockedItems();
    Enter(GameMode::EventsDontDie);
    GameEndEventsUIBehaviour* screen = WinTheStage();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->prizeType(), PrizeType::Item);
    GameObject* shown = screen->shownItem();
    ASSERT_NE(shown, nullptr);
    const auto* item = shown->GetComponent<DraggableSuitBehaviour>();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->enabled());
    EXPECT_EQ(Profile().UnlockedItems().find(item->Id()), unlockedBefore.size()) << Profile().UnlockedItems();
    EXPECT_TRUE(screen->itemContainer->activeInHierarchy());
    EXPECT_FALSE(screen->coinsCollectedContainer->activeInHierarchy());
    EXPECT_FALSE(screen->multiplierRewardButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(screen->getButton->gameObject()->activeInHierarchy());
}

// Each kill that raises a bonus sends a coin or a gem to its counter; the counter changes as
// it lands, 0.3 s later, and a kill that raises nothing sends nothing.
TEST_F(EventLookTest, KillBonusesFlyIntoTheWaveBar) {
    Launch(15);
    Profile().SetEventEndlessSurvivalPaid(true);
    Enter(GameMode::EventsSurvival);
    EventsRunHudBehaviour* hud = run->hud.Get();
    EXPECT_TRUE(hud->waveBarContainer->activeSelf());
    EXPECT_EQ(Text(hud->coinsBonusLabel), "+0");
    const Vec3 kill = game->Character()->transform()->position() + Vec3(0.0f, 1.0f, 3.0f);
    run->UpdateSurvivalEventBars(3, 1, kill);
    EXPECT_EQ(hud->flyingIcons(), 2);
    EXPECT_EQ(Text(hud->coinsBonusLabel), "+0");
    run->UpdateSurvivalEventBars(3, 1, kill);
    EXPECT_EQ(hud->flyingIcons(), 2);
    engine->TickFrames(20);
    EXPECT_EQ(hud->flyingIcons(), 0);
    EXPECT_EQ(Text(hud->coinsBonusLabel), "+3");
    EXPECT_EQ(Text(hud->gemsBonusLabel), "+1");
    run->UpdateSurvivalEventBars(4, 1, kill);
    EXPECT_EQ(hud->flyingIcons(), 1);
}

// The show is made with the arena, its sparks' storage taken up front, and plays over the
// player when the game is won.
TEST_F(EventLookTest, AWonStageFiresTheFireworksOverThePlayer) {
    Launch(15);
    Profile().SetEventDontDieCurrentStage(2);
    Profile().SetEventDontDiePaid(true);
    Enter(GameMode::EventsDontDie);
    ParticleSystem* show = arena->fireworks.Get();
    ASSERT_NE(show, nullptr);
    std::vector<ParticleSystem*> shells;
    for (ParticleSystem* system : show->gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (system != show) shells.push_back(system);
    ASSERT_EQ(shells.size(), 5u);
    for (const ParticleSystem* shell : shells) {
        EXPECT_FALSE(shell->isPlaying());
        EXPECT_GE(shell->particles().capacity(), static_cast<std::size_t>(EventsArenaContent::kSparksPerShell));
    }
    CharacterBehaviour* character = game->Character();
    character->transform()->SetPosition(character->transform()->position() + Vec3(2.0f, 0.0f, 1.5f));
    const float height = show->transform()->position().y;
    Bus().RaiseLevelCompleted();
    const Vec3 at = character->transform()->position();
    EXPECT_FLOAT_EQ(show->transform()->position().x, at.x);
    EXPECT_FLOAT_EQ(show->transform()->position().z, at.z);
    EXPECT_FLOAT_EQ(show->transform()->position().y, height);
    for (const ParticleSystem* shell : shells) EXPECT_TRUE(shell->isPlaying());
}

}  // namespace
}  // namespace kestrel::flowtest
