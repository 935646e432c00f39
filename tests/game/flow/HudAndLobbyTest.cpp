/*
 * Checks which mode buttons the lobby offers at each level, and how the HUD and lobby of a running
 * game react to events. The button rule is a static function tested from a table without a scene.
 * The other tests launch level 1, raise an event on the bus and step the engine by fixed times, to
 * look at an animation both before and after its end.
 */
#include "FlowTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel::flowtest {
namespace {

TEST(LobbyButtonsTest, PvpOpensAtTenAndTheEventsAtFifteen) {
    using B = MidUIBehaviour::ModeButtons;
    struct Case {
        int level;
        bool pvpActivated;
        B buttons;  // pvp, pvpLocked, events, eventsLocked
    };
    // Level 1 shows nothing, 2 to 9 both locks, 10 to 14 PvP with the events still locked, and 15
    // both open. An activated PvP hides all four, even at 40.
    const Case cases[] = {
        {1, false, {false, false, false, false}}, {2, false, {false, true, false, true}},
        {9, false, {false, true, false, true}},   {10, false, {true, false, false, true}},
        {14, false, {true, false, false, true}},  {15, false, {true, false, true, false}},
        {40, true, {false, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MidUIBehaviour::ModeButtonsFor(c.level, c.pvpActivated), c.buttons) << c.level;
}

class HudAndLobbyTest : public BootedGame {
protected:
    TopUIBehaviour* Hud() { return GameObject::Find("TopUI")->GetComponent<TopUIBehaviour>(); }
};

TEST_F(HudAndLobbyTest, TheCoinsBarCountsUpToTheProfile) {
    SettingsStore::Current().SetInt("TotalCoins", 1200);
    Launch(1);
    TopUIBehaviour* hud = Hud();
    EXPECT_EQ(hud->coinsLabelVertical->text(), ExtensionMethods::FormatNumber(1200));
    Bus().RaiseMissionRewardReceived(RewardType::Coins, 1300);
    // The number jumps to 1200 + 1300 = 2500 at once. Only the label text counts up, and it needs
    // more than 0.5 s but no more than 1.1 s.
    EXPECT_EQ(hud->currentCoinsNumber(), 2500);
    engine->TickSeconds(0.5f);
    EXPECT_NE(hud->coinsLabelVertical->text(), ExtensionMethods::FormatNumber(2500));
    engine->TickSeconds(0.6f);
    EXPECT_EQ(hud->coinsLabelVertical->text(), ExtensionMethods::FormatNumber(2500));
    EXPECT_EQ(hud->coinsLabelHorizontal->text(), ExtensionMethods::FormatNumber(2500));
}

TEST_F(HudAndLobbyTest, AnEngagedSuitSendsTheLobbyAwayAndBringsTheFog) {
    Launch(1);
    GameObject* lobby = GameObject::Find("Lobby");
    ASSERT_NE(lobby, nullptr);
    Bus().RaiseSuitEngaged();
    engine->TickSeconds(0.25f);
    EXPECT_TRUE(lobby->activeSelf());
    engine->TickSeconds(0.1f);
    EXPECT_FALSE(lobby->activeSelf());
    // The fog comes in after 1.7 s, to 0.8 over 1.5 s, in the theme's colour.
    Image* fog = Hud()->fog.Get();
    EXPECT_FLOAT_EQ(fog->color().a, 0.0f);
    // 0.35 s have passed already, so this reaches 3.85 s, beyond the end of the fade at 1.7 + 1.5
    // = 3.2 s.
    engine->TickSeconds(3.5f);
    EXPECT_NEAR(fog->color().a, TopUIBehaviour::kFogAlpha, 1e-4f);
    const Color theme = game->currentTheme()->fogColor;
    EXPECT_FLOAT_EQ(fog->color().r, theme.r);
}

}  // namespace
}  // namespace kestrel::flowtest
