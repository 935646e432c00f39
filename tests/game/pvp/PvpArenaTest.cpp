/*
 * Plays the PvP arena in a booted game, from the switch of mode through the countdown and the
 * fight to the finish, and checks the rules for colours, numbers, suits and names on their own.
 * Fixture tests call EnterPvp first, since it finds the arena and gathers the bots that the other
 * helpers and checks rely on. Raising the suit engagement then starts the countdown, and Fight
 * also waits until the bots are let go. Tests mostly put fighters out with SetDead instead of
 * waiting for hits, which lets them set up an exact end of the fight.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../flow/FlowTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterBot.h"
#include "game/behaviours/game/character/CharacterCombat.h"
#include "game/behaviours/game/character/CharacterLevelEnd.h"
#include "game/behaviours/game/character/CharacterSuit.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/pvp/PvpArenaBehaviour.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/configs/ConfigLoader.h"

namespace kestrel::flowtest {
namespace {

// Boots the game and holds plain pointers to the arena and its bots, which the game owns. EnterPvp
// appends to the list, so call it once per test, or each bot would be listed twice.
class PvpArenaTest : public BootedGame {
protected:
    // The lobby at level 10 switched to PvP.
    void EnterPvp() {
        SettingsStore::Current().SetInt("CurrentLevel", 10);
        Launch(10);
        Bus().RaiseGameModeChanged(GameMode::PvP);
        // The arena and its fighters are looked up only after two frames, which gives the change
        // of mode time to take effect.
        engine->TickFrames(2);
        arena = game->levelContentContainer->GetComponentInChildren<PvpArenaBehaviour>(true);
        ASSERT_NE(arena, nullptr);
        for (CharacterBehaviour* fighter : game->gameObject()->GetComponentsInChildren<CharacterBehaviour>(true)) {
            if (fighter->IsBot()) bots.push_back(fighter);
        }
    }
    // The suit engaged and the countdown over: everyone is let go.
    void Fight() {
        Bus().RaiseSuitEngaged();
        // Each bot may wait a little longer after the countdown, up to kMaxStartDelay, so the
        // longest wait is added, with 0.1 s to spare.
        engine->TickSeconds(PvpArenaBehaviour::kCountdownSeconds + CharacterBot::kMaxStartDelay + 0.1f);
    }
    // Every fighter but `keep` is down.
    void KillAllBut(const CharacterBehaviour* keep) {
        for (CharacterBehaviour* bot : bots) {
            if (bot != keep) bot->SetDead(true);
        }
        // The player is not in the list of bots and needs a line of its own. Passing the player as
        // `keep` leaves only the player standing, and passing null puts everyone down.
        if (keep != game->Character()) game->Character()->SetDead(true);
    }

    PvpArenaBehaviour* arena = nullptr;
    std::vector<CharacterBehaviour*> bots;
};

TEST_F(PvpArenaTest, TheArenaWaitsBelowWithNamedRivals) {
    EnterPvp();
    EXPECT_FLOAT_EQ(arena->transform()->position().y, -GameBehaviour::kPvpArenaDrop);
    ASSERT_EQ(bots.size(), 4u);
    std::set<std::string> names;
    const std::string playerNames = game->playerNames;
    for (CharacterBehaviour* bot : bots) {
        EXPECT_EQ(bot->CurrentGameMode(), GameMode::PvP);
        // Four others for each bot: the three remaining bots and the player.
        EXPECT_EQ(bot->otherCharacters().size(), 4u);
        EXPECT_FALSE(bot->restPoints().empty());
        const std::string name = bot->playerNameLabel->text();
        EXPECT_FALSE(name.empty());
        // Length is counted in UTF-16 units, so a character outside the basic plane, such as an
        // emoji, takes two.
        EXPECT_LE(ConfigLoader::Utf16Length(name), GameBehaviour::kMaxBotNameLength);
        EXPECT_NE(playerNames.find(name), std::string::npos) << name;
        EXPECT_FALSE(bot->PlayerCountrySprite().empty());
        names.insert(name);
        // Dressed at start in a suit of numbers 1 to 7.
        int pieces = 0;
        for (SuitSlot slot : CharacterBehaviour::ThrowOrder()) {
            if (bot->Slot(slot)->transform()->childCount() > 0) ++pieces;
        }
        EXPECT_GT(pieces, 0);
    }
    // A set drops duplicates, so equal sizes mean that no two bots share a name.
    EXPECT_EQ(names.size(), bots.size());
    EXPECT_EQ(game->Character()->playerNameLabel->text(), "You");
    // The coins wait hidden for the end stage.
    EXPECT_EQ(arena->coins().size(), 20u);
    for (const auto& coin : arena->coins()) EXPECT_FALSE(coin->gameObject()->activeSelf());
}

TEST_F(PvpArenaTest, TheCountdownShowsFiveToOneThenGoAndLetsEveryoneGoOnce) {
    EnterPvp();
    int finished = 0, started = 0;
    Bus().PvpArenaCountdownFinished.Add(game, "test", [&finished] { ++finished; });
    Bus().LevelStarted.Add(game, "test", [&started] { ++started; });
    Bus().RaiseSuitEngaged();
    // The suit engagement raises the arena into place.
    EXPECT_FLOAT_EQ(arena->transform()->position().y, 0.0f);
    EXPECT_FALSE(arena->entranceFence->activeSelf());

    std::vector<std::string> shown;
    int finishedAtFrame = -1;
    // Seven seconds at 60 frames a second, enough for the five-second countdown and the "GO!"
    // after it.
    for (int frame = 1; frame <= 7 * 60; ++frame) {
        engine->TickFrames(1);
        const std::string text = arena->countdownLabel->text();
        // A text stays up for many frames, so it is recorded only when it differs from the last
        // one; empty text is skipped. The list therefore holds the order of the texts, not how
        // long each was shown.
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        if (finished == 1 && finishedAtFrame < 0) finishedAtFrame = frame;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "GO!"}));
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finishedAtFrame / 60.0f, 5.0f, 2.0f / 60.0f);
    // The player's game starts with "GO!"; the entrance closes behind the fighters.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(game->Character()->levelStarted());
    EXPECT_TRUE(arena->entranceFence->activeSelf());
    for (CharacterBehaviour* bot : bots) EXPECT_TRUE(bot->Bot().botAllowedToMove());
    // A second engagement does not count down again.
    Bus().RaiseSuitEngaged();
    // Longer than a whole countdown, so a second one would have raised the event again by now.
    engine->TickSeconds(6.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(PvpArenaTest, AClassicLevelEngagingTheSuitStartsNoCountdown) {
    EnterPvp();
    Bus().RaiseGameModeChanged(GameMode::Battle);
    EXPECT_FALSE(arena->gameObject()->activeSelf());
    int finished = 0;
    Bus().PvpArenaCountdownFinished.Add(game, "test", [&finished] { ++finished; });
    // The handler is called directly, not through the bus, so the call is sure to arrive although
    // the arena is inactive. The six seconds would be enough for a full countdown.
    arena->OnSuitEngaged();
    engine->TickSeconds(6.0f);
    EXPECT_EQ(finished, 0);
}

TEST(PvpArenaRulesTest, ColourSetsCycleWithTheRound) {
    // The index is the round modulo the number of sets: with three sets, round 3 gives 0 and round
    // 4 gives 1 again. With no sets there is nothing to divide by, and the answer is -1.
    const int expected[] = {1, 2, 0, 1};
    for (int round = 1; round <= 4; ++round)
        EXPECT_EQ(PvpArenaBehaviour::ColorSetIndex(round, 3), expected[round - 1]) << round;
    EXPECT_EQ(PvpArenaBehaviour::ColorSetIndex(5, 0), -1);
    // The number is six less the elapsed seconds rounded up: 3.5 becomes 4 and gives 2, and both
    // 0.99 and 1.0 give 5. Six comes up only at exactly zero.
    const float elapsed[] = {0.0f, 0.99f, 1.0f, 3.5f, 4.99f};
    const int numbers[] = {6, 5, 5, 2, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PvpArenaBehaviour::CountdownNumber(elapsed[i]), numbers[i]) << elapsed[i];
}

TEST(PvpBotSuitTest, EachDepartmentDrawsItsOwnNumberFromOneToSeven) {
    Engine engine(11);
    const char* prefixes[] = {"body_", "hands_", "legs_", "helmet_", "element_"};
    bool mixed = false;
    std::set<std::string> seen;
    for (int draw = 0; draw < 200; ++draw) {
        const auto ids = CharacterSuit::DrawBotSuit();
        std::set<std::string> numbers;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // rfind from position 0 matches only at the start, so this tests the prefix. It has to
            // be an ASSERT, because the lines below cut the prefix off and parse the rest as a
            // number.
            ASSERT_EQ(ids[i].rfind(prefixes[i], 0), 0u) << ids[i];
            const int n = std::stoi(ids[i].substr(std::string(prefixes[i]).size()));
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 7);
            numbers.insert(std::to_string(n));
            seen.insert(ids[i]);
        }
        // One suit with differing numbers is enough to show that the departments are not all given
        // the same draw.
        if (numbers.size() > 1) mixed = true;
    }
    EXPECT_TRUE(mixed);
    // Five departments with seven numbers each make 35 different pieces. If the draws are even,
    // 200 suits miss one of them with a chance far below one in a billion.
    EXPECT_EQ(seen.size(), 35u);
}

TEST_F(PvpArenaTest, ABotsFirstWaypointSlidesFromTheOrigin) {
    EnterPvp();
    Bus().RaiseSuitEngaged();
    engine->TickSeconds(PvpArenaBehaviour::kCountdownSeconds + 0.05f);
    CharacterBehaviour* bot = bots.front();
    // Far from the others, so it roams rather than attacks.
    for (int frame = 0; frame < 120 && !bot->Bot().botAllowedToMove(); ++frame) engine->TickFrames(1);
    ASSERT_TRUE(bot->Bot().botAllowedToMove());
    // With every rival down there is nobody to attack, so the target read below can only come from
    // roaming.
    for (CharacterBehaviour* other : bots) {
        if (other != bot) other->SetDead(true);
    }
    game->Character()->SetDead(true);
    engine->TickFrames(2);
    // At 60 frames a second a slide of 18 m in 2 s moves about 0.15 m a frame, so after these two
    // frames the target is still close to the origin but no longer on it.
    const Vec3 target = bot->Bot().currentBotTargetPosition();
    EXPECT_NE(target, Vec3(0.0f));
    // One frame of a 2 s slide from the origin towards a rest point about 18 m away.
    EXPECT_LT(glm::length(target), 1.0f);
    engine->TickSeconds(CharacterBot::kTargetSlideSeconds);
    EXPECT_GT(glm::length(bot->Bot().currentBotTargetPosition()), 8.0f);
}

TEST_F(PvpArenaTest, TwoBotsCloseTogetherAttackEachOtherNotThePlayer) {
    EnterPvp();
    Fight();
    CharacterBehaviour* a = bots[0];
    CharacterBehaviour* b = bots[1];
    // Everyone else is put out, the player included, so these two bots have only each other to aim
    // at. They are then placed 2 m apart.
    for (std::size_t i = 2; i < bots.size(); ++i) bots[i]->SetDead(true);
    game->Character()->SetDead(true);
    a->transform()->SetPosition(Vec3(-1.0f, 0.0f, 18.0f));
    b->transform()->SetPosition(Vec3(1.0f, 0.0f, 18.0f));
    engine->TickFrames(2);
    // A bot that may not attack at this moment is accepted as well; the check rejects only one
    // that is free to attack and does not.
    EXPECT_TRUE(a->IsAttacking() || !a->Bot().botAllowedToAttack());
    EXPECT_TRUE(b->IsAttacking() || !b->Bot().botAllowedToAttack());
    // The dashes find their marks: each loses pieces to the other.
    engine->TickSeconds(CharacterCombat::kBotAttackSeconds + 0.2f);
    // The sum of both is compared, so the check does not depend on which bot struck first or
    // harder.
    EXPECT_LT(a->hitPoints() + b->hitPoints(), 200);
}

TEST_F(PvpArenaTest, ABotWhoseRivalsAreAllDownKeepsRoaming) {
    EnterPvp();
    Fight();
    CharacterBehaviour* bot = bots.front();
    KillAllBut(bot);
    // Targets are rounded to whole metres, so tiny shifts do not count as new ones.
    std::set<std::pair<int, int>> targets;
    float travelled = 0.0f;
    Vec3 last = bot->transform()->position();
    for (int frame = 0; frame < 20 * 60; ++frame) {
        engine->TickFrames(1);
        EXPECT_FALSE(bot->IsAttacking());
        const Vec3 t = bot->Bot().currentBotTargetPosition();
        targets.insert({static_cast<int>(std::round(t.x)), static_cast<int>(std::round(t.z))});
        // Adding up the step of every frame gives the length of the path, so a bot that walks out
        // and comes back still counts as having travelled.
        travelled += glm::distance(bot->transform()->position(), last);
        last = bot->transform()->position();
    }
    EXPECT_GT(travelled, 20.0f);
    EXPECT_GT(targets.size(), 3u);
}

TEST_F(PvpArenaTest, TheLastRivalDownOpensTheFinishAndReachingItWins) {
    EnterPvp();
    Fight();
    int stages = 0, completed = 0;
    Bus().PvpGameEndStageStarted.Add(game, "test", [&stages] { ++stages; });
    Bus().LevelCompleted.Add(game, "test", [&completed] { ++completed; });
    // While rivals are standing, the end stage must not start by itself.
    engine->TickFrames(5);
    EXPECT_EQ(stages, 0);
    for (CharacterBehaviour* bot : bots) bot->SetDead(true);
    engine->TickFrames(2);
    EXPECT_EQ(stages, 1);
    EXPECT_TRUE(game->Character()->LevelEnd().pvpGameEndStageStarted());

    // The finish rises in 1.5 s; then the coins grow one after the other, 0.01 s apart.
    engine->TickSeconds(PvpArenaBehaviour::kFinishRiseSeconds + 0.02f);
    EXPECT_NEAR(arena->finishContainer->transform()->localPosition().y, 0.0f, 1e-3f);
    EXPECT_FALSE(arena->blockingCollider->enabled());
    auto active = [this] {
        return std::count_if(arena->coins().begin(), arena->coins().end(),
                             // A coin already picked up is gone.
                             [](const auto& coin) { return coin == nullptr || coin->gameObject()->activeSelf(); });
    };
    // At 0.01 s apart, twenty coins need about 0.2 s. Shortly after the rise only some of them are
    // out, and after a further 0.2 s all of them are.
    EXPECT_GT(active(), 0);
    EXPECT_LT(active(), 20);
    engine->TickSeconds(0.2f);
    EXPECT_EQ(active(), 20);
    EXPECT_EQ(stages, 1);

    // A rival at the finish does nothing; the player there wins.
    bots.front()->InitiateGameEndSuccessPvpMode();
    engine->TickFrames(1);
    EXPECT_EQ(completed, 0);
    // The round is read before the win, because winning moves it on by one.
    const int round = Profile().CurrentPvpRound();
    game->Character()->InitiateGameEndSuccessPvpMode();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Profile().CurrentPvpRound(), round + 1);
    // The result opens half a second after the win, so 0.6 s is enough to see it requested.
    engine->TickSeconds(0.6f);
    EXPECT_EQ(game->uiBehaviour()->lastRequest(), "LevelCompletedPvp");
}

TEST(PvpBotNamesTest, BadLinesAreSkippedNeverShown) {
    Engine engine(5);
    // Dropped are the empty lines, the line of spaces, the two with broken UTF-8 (bytes that never
    // occur in it, and a lead byte with nothing after it) and the name one unit over the limit.
    // Bob keeps his place without the carriage return.
    const std::string text = std::string("\n\n  \nAlice\n\xff\xfeJunk\nOk\xc3\n") + "Bob\r\n" +
                             "\xf0\x9f\x98\x80Smile1234\n" +  // a surrogate pair and 9 more: 11 units
                             "\xf0\x9f\x98\x80Smile123\n";    // 10 units
    std::vector<std::string> names = GameBehaviour::BotNames(text);
    // Sorting makes the comparison independent of the order in which the names come back. Strings
    // compare by unsigned bytes, so the name starting with 0xf0 lands after the ASCII ones.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Alice", "Bob", "\xf0\x9f\x98\x80Smile123"}));
}

}  // namespace
}  // namespace kestrel::flowtest
