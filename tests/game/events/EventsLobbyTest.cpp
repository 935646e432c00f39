// The events lobby in the booted game: the mannequins' suits, the carousel, the start buttons
// with their prices and the fade into the arena in the selected suit.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterLevelEnd.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"
#include "game/behaviours/modes/events/EventSuits.h"
#include "game/behaviours/ui/events/EventPrizeUIBehaviour.h"
#include "game/behaviours/ui/events/EventsLobbyUIBehaviour.h"
#include "game/behaviours/ui/events/MannequinForEventsLobbyBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/lobby/LobbyTestSupport.h"
#include "game/managers/EventsManager.h"

namespace kestrel::lobbytest {
namespace {

// ---- the suits on the mannequins

EventSuits::Draw Draws(std::deque<int> numbers) {
    // Copies of the returned function share this queue, so a draw made through any copy takes the
    // next number. The requested range is ignored: numbers come out in call order. A test must
    // supply at least as many numbers as the suit draws, because front() on an empty deque is
    // undefined.
    auto left = std::make_shared<std::deque<int>>(std::move(numbers));
    return [left](int, int) {
        const int n = left->front();
        left->pop_front();
        return n;
    };
}

// The tests vary two things: the number at the end of the id and the exclusive flag. A record
// without the flag serves the coin suit, one with it serves the video suit.
ShopItemConfig Vip(const std::string& id, bool exclusive) {
    ShopItemConfig item;
    item.id = id;
    item.type = ShopItemType::Vip;
    item.isExclusiveItem = exclusive;
    return item;
}

// The order of the numbers is the order of the slots: body, hands, legs, helmet, element. A free
// suit needs no shop records, so the list passed in is empty.
TEST(EventSuitsTest, AFreeMannequinWearsOneDrawnNumberPerItem) {
    const EventSuits::Suit suit = EventSuits::ForPrice(SuitPrice::Free, {}, Draws({3, 7, 1, 5, 2}));
    EXPECT_EQ(suit, (EventSuits::Suit{"body_3", "hands_7", "legs_1", "helmet_5", "element_2"}));
}

// The number in the chosen record's id dresses all four parts, whichever part the record itself is
// for: helmet_30 gives body_30, hands_30, legs_30 and helmet_30. Each queue holds a single number,
// which goes to the element, so picking the lone matching record must not draw.
TEST(EventSuitsTest, ABoughtSuitTakesOneVipRecordsNumberAndADrawnElement) {
    ShopItemConfigs items;
    items.configs = {Vip("body_12", false), Vip("helmet_30", true)};
    // This record is not exclusive either, so only its type keeps it out of the coin suits.
    // Without the type check, 3 would compete with 12.
    ShopItemConfig rare = Vip("legs_3", false);
    rare.type = ShopItemType::Rare;
    items.configs.push_back(rare);
    EXPECT_EQ(EventSuits::ForPrice(SuitPrice::Coins, items, Draws({9})),
              (EventSuits::Suit{"body_12", "hands_12", "legs_12", "helmet_12", "element_9"}));
    EXPECT_EQ(EventSuits::ForPrice(SuitPrice::RewardedVideo, items, Draws({13})),
              (EventSuits::Suit{"body_30", "hands_30", "legs_30", "helmet_30", "element_13"}));
    // No number in the id, or no record at all: the fallback suits.
    items.configs = {Vip("body_x", false)};
    // One list covers both fallbacks. The coin suit finds a record whose id has no number and
    // falls back to 8; the video suit finds no exclusive record and falls back to 28.
    EXPECT_EQ(EventSuits::ForPrice(SuitPrice::Coins, items, Draws({1}))[0], "body_8");
    EXPECT_EQ(EventSuits::ForPrice(SuitPrice::RewardedVideo, items, Draws({1}))[0], "body_28");
}

// ---- the lobby

class EventsLobbyTest : public LobbyGame {
protected:
    // The installed services are shared by the whole process, so the network put in by Boot is
    // removed here and does not reach the next test.
    void TearDown() override {
        LobbyGame::TearDown();
        Services::Reset();
    }
    // The game with a simulated ad network that fills every load in a tenth of a second
    // (none at all with `videos` false) and whose viewer acts as `mode` says.
    void Boot(AdViewerMode mode, bool videos = true) {
        SimulatedAdNetwork::Options options;
        options.mode = mode;
        options.fillRate = videos ? 1.0 : 0.0;
        options.loadLatency = 0.1;
        options.videoSeconds = 0.5;
        // The network goes in before Launch so that the game boots with it. Services takes
        // ownership, and the pointer kept here is valid only until Services::Reset.
        ads = Services::Install(std::make_unique<SimulatedAdNetwork>(options));
        Launch(15);
        Profile().SetFastEventsCheatEnabled(true);
        // Half a second at 60 frames a second, well past the 0.1 s load latency, so a video is
        // ready before a test opens the lobby, unless the fill rate is zero.
        engine->TickFrames(30);
    }
    // Takes the player's route: the selection screen opens, Enter pays the entry or passes on a
    // paid cycle, and the lobby follows. Boot must have run, and the profile needs 500 gems or a
    // paid cycle beforehand. The frames between the steps let each screen settle. It also fills
    // `lobby`, which the helpers and tests read.
    EventsLobbyUIBehaviour* Open(GameMode mode) {
        auto* selection = ScreenOf<EventsPopupBehaviour>();
        selection->Open(false);
        engine->TickFrames(1);
        selection->Enter(mode);
        engine->TickFrames(2);
        lobby = ScreenOf<EventsLobbyUIBehaviour>();
        return lobby;
    }
    // The values follow the order of the mannequins list, not the order on screen, so two
    // snapshots compared index by index tell where each mannequin went.
    std::vector<float> MannequinXs() const {
        std::vector<float> xs;
        for (const auto& m : lobby->mannequins) xs.push_back(m->transform()->localPosition().x);
        return xs;
    }
    // Asks for activity in the hierarchy, so an object under a hidden parent counts as hidden. A
    // null reference also counts as not shown.
    static bool Shown(const Ref<GameObject>& object) { return object != nullptr && object->activeInHierarchy(); }
    template <class T>
    static bool Shown(const Ref<T>& component) {
        return component != nullptr && component->gameObject()->activeInHierarchy();
    }

    SimulatedAdNetwork* ads = nullptr;
    // Null until Open has run. MannequinXs dereferences it unchecked, so a test opens the lobby
    // first.
    EventsLobbyUIBehaviour* lobby = nullptr;
};

TEST_F(EventsLobbyTest, OpensOnTheFreeMannequinWithThePrizeRowOfTheStage) {
    Boot(AdViewerMode::Watch);
    Profile().SetTotalGems(500);
    // Stages count from 1 and prize cells from 0. At stage 3 the cells 0 and 1 are received and
    // cell 2 carries the selector. The stage is set before Open because the prize row is laid out
    // as the lobby opens.
    Profile().SetEventDontDieCurrentStage(3);
    Profile().SetEventDontDiePaid(true);
    ASSERT_NE(Open(GameMode::EventsDontDie), nullptr);
    EXPECT_TRUE(lobby->IsOpened());
    EXPECT_EQ(Profile().TotalGems(), 500);  // a paid cycle goes on for nothing
    // The level behind the lobby is switched off while the lobby is open. Going back to the
    // selection switches it on again, as the coin suit test checks.
    EXPECT_FALSE(Active("LevelController/LevelContent"));
    ASSERT_NE(lobby->SelectedMannequin(), nullptr);
    EXPECT_EQ(lobby->SelectedMannequin()->GetSuitPrice(), SuitPrice::Free);
    EXPECT_TRUE(Shown(lobby->startForFreeButton));
    EXPECT_FALSE(Shown(lobby->startForCoinsButton));
    for (const std::string& id : lobby->GetSelectedSuit()) EXPECT_FALSE(id.empty());
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const EventPrizeUIBehaviour* cell = lobby->prizesUIBehaviours[i].Get();
        EXPECT_EQ(cell->IsReceived(), i < 2);
        EXPECT_EQ(Shown(cell->prizeReceivedContainer), i < 2);
        EXPECT_EQ(Shown(cell->selector), i == 2);
    }
    // The current prize must agree with the cell under the selector, since both are derived from
    // the same stage.
    EXPECT_EQ(lobby->GetCurrentPrize().amount, lobby->prizesUIBehaviours[2]->PrizeAmount());
    EXPECT_TRUE(Shown(lobby->prizesContainerDontDieMode));
    EXPECT_FALSE(Shown(lobby->prizesContainerSurvivalMode));
}

TEST_F(EventsLobbyTest, TheFifthPrizeIsAThousandGemsOnceTheItemsAreUsedUp) {
    Boot(AdViewerMode::Watch);
    Profile().SetTotalGems(500);
    ASSERT_NE(Open(GameMode::EventsDontDie), nullptr);
    // The lobby has to be open once before this, because the item list is read from it. An index
    // equal to the list's size points one past the last item, which means that every item has been
    // given out.
    Profile().SetCurrentEventPrizeIndex(static_cast<int>(lobby->eventPrizeConfigs.itemsIds.size()));
    Profile().SetEventDontDieCurrentStage(5);
    // Opening again makes the lobby read the changed index and stage. Stage 5 selects cell 4, so
    // the thousand gems are also the current prize.
    lobby->Open(GameMode::EventsDontDie, nullptr, nullptr);
    const EventPrizeUIBehaviour* fifth = lobby->prizesUIBehaviours[4].Get();
    EXPECT_EQ(fifth->GetPrizeType(), PrizeType::Gems);
    EXPECT_EQ(fifth->PrizeAmount(), 1000);
    EXPECT_EQ(fifth->label->text(), "1000");
    EXPECT_FALSE(Shown(fifth->itemPrize));
    EXPECT_EQ(lobby->GetCurrentPrize().amount, 1000);
}

TEST_F(EventsLobbyTest, TheArrowsTurnTheCarouselAndPickThePriceOfTheNewMannequin) {
    // No video ever loads in this test, which keeps the reward button on its loader until the
    // ticket arrives.
    Boot(AdViewerMode::Watch, false);
    Profile().SetTotalGems(500);
    // One coin short of the price of 500, to check the boundary from below. The coin suit test
    // checks it with exactly 500.
    Profile().SetTotalCoins(499);
    ASSERT_NE(Open(GameMode::EventsSurvival), nullptr);
    const std::vector<float> before = MannequinXs();
    // Left: the one on the left comes to the middle, for coins; 499 are too few.
    ASSERT_TRUE(Tap("Screens/EventsLobby/LeftArrowButton"));
    // The arrow is locked while the carousel turns and usable again once the turn is over. Each
    // later tap is therefore followed by 40 frames, or the next one would find the arrow disabled.
    EXPECT_FALSE(lobby->leftArrowButton->IsInteractable());
    engine->TickFrames(40);
    EXPECT_EQ(lobby->SelectedMannequin()->GetSuitPrice(), SuitPrice::Coins);
    EXPECT_TRUE(lobby->SelectedMannequin()->IsSelected());
    // The price tags follow: the selected suit's price is on its start button instead.
    EXPECT_FALSE(Shown(lobby->priceTags[0]));
    EXPECT_TRUE(Shown(lobby->priceTags[1]));
    EXPECT_EQ(lobby->priceTags[1]->GetComponentInChildren<Label>(true)->text(), "FREE");
    EXPECT_TRUE(lobby->leftArrowButton->IsInteractable());
    const std::vector<float> after = MannequinXs();
    // The list stays as it is while the places rotate: the left mannequin takes the middle, the
    // middle one goes to the right, and the right one wraps round to the left.
    EXPECT_FLOAT_EQ(after[0], before[1]);
    EXPECT_FLOAT_EQ(after[1], before[2]);
    EXPECT_FLOAT_EQ(after[2], before[0]);
    EXPECT_TRUE(Shown(lobby->startForCoinsButton));
    // A suit the player cannot afford keeps its button on screen, but disabled and drawn at half
    // opacity.
    EXPECT_FALSE(lobby->startForCoinsButton->IsInteractable());
    EXPECT_FLOAT_EQ(lobby->startForCoinsButton->GetComponent<Image>()->color().a, 0.5f);
    // Whether the tap reports a hit on a disabled button does not matter here; what must not
    // happen is a tap that also begins the start. The coins are checked separately.
    ASSERT_FALSE(Tap("Screens/EventsLobby/StartForCoinsButton") && lobby->IsStarting());
    EXPECT_EQ(Profile().TotalCoins(), 499);

    // Right twice: the video mannequin; with no ticket and no video it waits on the loader.
    ASSERT_TRUE(Tap("Screens/EventsLobby/RightArrowButton"));
    engine->TickFrames(40);
    ASSERT_TRUE(Tap("Screens/EventsLobby/RightArrowButton"));
    engine->TickFrames(40);
    EXPECT_EQ(lobby->SelectedMannequin()->GetSuitPrice(), SuitPrice::RewardedVideo);
    EXPECT_TRUE(Shown(lobby->startForRewardButton));
    EXPECT_FALSE(lobby->startForRewardButton->IsInteractable());
    EXPECT_TRUE(Shown(lobby->startForRewardButtonIcons.loader));
    EXPECT_FALSE(Shown(lobby->startForRewardButtonIcons.video));
    // A ticket arrives: the button takes it.
    Profile().SetTotalTickets(1);
    // The checks below run without a frame in between, so the lobby has to update the button
    // inside this call.
    Bus().RaiseTicketsPurchased();
    EXPECT_TRUE(lobby->startForRewardButton->IsInteractable());
    EXPECT_TRUE(Shown(lobby->startForRewardButtonIcons.ticket));
    EXPECT_FALSE(Shown(lobby->startForRewardButtonIcons.loader));
    ASSERT_TRUE(Tap("Screens/EventsLobby/StartForRewardButton"));
    // The ticket is spent on the tap itself, while the fade has yet to run.
    EXPECT_EQ(Profile().TotalTickets(), 0);
    EXPECT_TRUE(lobby->IsStarting());
}

TEST_F(EventsLobbyTest, ArrowsAreIgnoredWhileAVideoPlaysAndAWatchedVideoStartsInThatSuit) {
    Boot(AdViewerMode::Watch);
    Profile().SetTotalGems(500);
    // A ticket would be used in place of the video, so the count is forced to zero.
    Profile().SetTotalTickets(0);
    ASSERT_NE(Open(GameMode::EventsDontDie), nullptr);
    ASSERT_TRUE(Tap("Screens/EventsLobby/RightArrowButton"));
    engine->TickFrames(40);
    MannequinForEventsLobbyBehaviour* chosen = lobby->SelectedMannequin();
    ASSERT_EQ(chosen->GetSuitPrice(), SuitPrice::RewardedVideo);
    ASSERT_TRUE(Shown(lobby->startForRewardButtonIcons.video));
    // Starts as a mode the test does not expect, so the later comparison passes only if the event
    // was really raised.
    GameMode started = GameMode::Battle;
    auto spy = Bus().GameModeChanged.Subscribe(lobby, "test-spy", [&started](GameMode mode) { started = mode; });

    // The handlers are called directly from here on. A tap could be stopped by a disabled button,
    // and the test is about the lobby's own refusal to act during a video.
    lobby->OnStartForRewardClicked();
    ASSERT_TRUE(lobby->RewardedVideoInProgress());
    const std::vector<float> before = MannequinXs();
    lobby->OnLeftArrowClicked();
    lobby->OnRightArrowClicked();
    engine->TickFrames(2);
    // Exact equality is intended: the mannequins must not have moved at all, not even by the first
    // step of a turn.
    EXPECT_EQ(MannequinXs(), before);
    EXPECT_EQ(lobby->SelectedMannequin(), chosen);

    // Waits for the arena instead of a fixed time, because the half-second video and the fade both
    // come first. The limit of 300 frames keeps a start that never happens from hanging the test.
    for (int frame = 0; frame < 5 * 60 && FindObjectOfType<EventsRunBehaviour>() == nullptr; ++frame)
        engine->TickFrames(1);
    EXPECT_FALSE(lobby->RewardedVideoInProgress());
    ASSERT_NE(FindObjectOfType<EventsRunBehaviour>(), nullptr);
    EXPECT_EQ(started, GameMode::EventsDontDie);
    EXPECT_FALSE(lobby->IsOpened());
    // The character wears the chosen mannequin's suit: the same torso and element.
    CharacterBehaviour* character = game->character.Get();
    // Compares meshes by address. The two figures hold separate torso objects, so a shared mesh is
    // what shows that they wear the same part. Inactive children are searched too, because the
    // lobby is closed by now.
    const auto torsoMesh = [](const SuitSlots& figure) -> const void* {
        TorsoBehaviour* torso = figure.torsoSlot->GetComponentInChildren<TorsoBehaviour>(true);
        MeshRenderer* mesh = torso != nullptr ? torso->GetComponentInChildren<MeshRenderer>(true) : nullptr;
        return mesh != nullptr ? mesh->mesh().get() : nullptr;
    };
    // Without this check two missing torsos would compare equal as null and the next line would
    // pass.
    ASSERT_NE(torsoMesh(*chosen), nullptr);
    EXPECT_EQ(torsoMesh(*character), torsoMesh(*chosen));
    EXPECT_EQ(character->elementType(), chosen->elementType());
    EXPECT_TRUE(character->levelStarted());
}

TEST_F(EventsLobbyTest, ADeclinedVideoChargesNothingAndTheButtonComesBack) {
    Boot(AdViewerMode::Cancel);
    Profile().SetTotalGems(500);
    Profile().SetTotalTickets(0);
    ASSERT_NE(Open(GameMode::EventsSurvival), nullptr);
    ASSERT_TRUE(Tap("Screens/EventsLobby/RightArrowButton"));
    engine->TickFrames(40);
    lobby->OnStartForRewardClicked();
    // One second at 60 frames a second, twice the length of the video, so the cancelled viewing
    // has certainly been reported back.
    engine->TickFrames(60);
    EXPECT_FALSE(lobby->RewardedVideoInProgress());
    EXPECT_FALSE(lobby->IsStarting());
    EXPECT_TRUE(lobby->IsOpened());
    EXPECT_EQ(FindObjectOfType<EventsRunBehaviour>(), nullptr);
}

TEST_F(EventsLobbyTest, TheCoinSuitCostsFiveHundredCoinsAndBackReturnsToTheSelection) {
    Boot(AdViewerMode::Watch);
    Profile().SetTotalGems(1000);
    Profile().SetTotalCoins(500);
    ASSERT_NE(Open(GameMode::EventsSurvival), nullptr);
    // The entry costs 500 gems, taken when the selection is left and not when the run starts.
    EXPECT_EQ(Profile().TotalGems(), 500);
    ASSERT_TRUE(Tap("Screens/EventsLobby/BackButton"));
    engine->TickFrames(1);
    EXPECT_FALSE(lobby->IsOpened());
    EXPECT_TRUE(ScreenOf<EventsPopupBehaviour>()->IsOpened());
    EXPECT_TRUE(Active("LevelController/LevelContent"));

    // Going back keeps the cycle paid, so entering again leaves the 500 gems alone.
    ScreenOf<EventsPopupBehaviour>()->Enter(GameMode::EventsSurvival);  // paid: no second charge
    engine->TickFrames(1);
    EXPECT_EQ(Profile().TotalGems(), 500);
    ASSERT_TRUE(Tap("Screens/EventsLobby/LeftArrowButton"));
    engine->TickFrames(40);
    // Exactly 500 coins are enough: the price is compared inclusively.
    ASSERT_TRUE(lobby->startForCoinsButton->IsInteractable());
    ASSERT_TRUE(Tap("Screens/EventsLobby/StartForCoinsButton"));
    EXPECT_EQ(Profile().TotalCoins(), 0);
    // The fade: the lobby closes under the opaque transition and the arena follows.
    engine->TickFrames(60);
    // The order of the fade is checked in steps: after 60 frames the lobby is still open, by 90 it
    // has closed and the run exists, and by 150 the transition is gone.
    EXPECT_TRUE(lobby->IsOpened());
    engine->TickFrames(30);
    EXPECT_FALSE(lobby->IsOpened());
    EventsRunBehaviour* run = FindObjectOfType<EventsRunBehaviour>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->mode(), GameMode::EventsSurvival);
    engine->TickFrames(60);
    EXPECT_FALSE(Active("Screens/EventsLobbyTransition"));
}

TEST_F(EventsLobbyTest, TheSelectionScreenLaysTheBarsOutForTheEventsAndPaysWithTheRobotSound) {
    Boot(AdViewerMode::Watch);
    Profile().SetTotalGems(500);
    auto* selection = ScreenOf<EventsPopupBehaviour>();
    selection->Open(false);
    engine->TickFrames(1);
    ASSERT_TRUE(selection->IsOpened());
    // A portrait phone shows the bars in a column in the lobby and in a row over the events.
    EXPECT_TRUE(Active("TopUI/HorizontalBars"));
    EXPECT_FALSE(Active("TopUI/VerticalBars"));
    EXPECT_TRUE(Active("Screens/EventsPopup/Panel/DontDie/EnterButton/NotPaidState"));
    selection->Close();
    engine->TickFrames(1);
    EXPECT_TRUE(Active("TopUI/VerticalBars"));

    selection->Open(false);
    engine->TickFrames(1);
    ASSERT_TRUE(Tap("Screens/EventsPopup/Panel/DontDie/EnterButton"));
    // No frame runs between the tap and this check, so the payment has to happen inside the click.
    EXPECT_EQ(Profile().TotalGems(), 0);
    EXPECT_GT(Playing(AudioId::RobotAssembled), 0);
}

TEST_F(EventsLobbyTest, TheRewardsShopOverTheLobbyGivesItBackAndBackWaitsForAVideo) {
    Boot(AdViewerMode::Watch);
    Profile().SetTotalGems(500);
    ASSERT_NE(Open(GameMode::EventsSurvival), nullptr);
    auto* shop = ScreenOf<IAPShopUIBehaviour>();
    // The shop covers the lobby and must hand the screen back to it, not to the selection. Passing
    // through the selection's entry again could also charge a second time, which the gem count
    // would show.
    shop->Open(ShopSection::Default);
    engine->TickFrames(1);
    shop->Close();
    engine->TickFrames(1);
    EXPECT_TRUE(lobby->IsOpened());
    EXPECT_FALSE(ScreenOf<EventsPopupBehaviour>()->IsOpened());
    EXPECT_TRUE(Active("TopUI/HorizontalBars"));
    EXPECT_EQ(Profile().TotalGems(), 0);  // entered once

    ASSERT_TRUE(Tap("Screens/EventsLobby/RightArrowButton"));
    engine->TickFrames(40);
    lobby->OnStartForRewardClicked();
    ASSERT_TRUE(lobby->RewardedVideoInProgress());
    // Called directly so that the handler itself has to ignore the request while the video is
    // running.
    lobby->OnBackClicked();
    EXPECT_TRUE(lobby->IsOpened());
}

TEST_F(EventsLobbyTest, TheRunStartsWithTheCameraAboveTheArenaAndAWonStageClosesIn) {
    Boot(AdViewerMode::Watch);
    Profile().SetEventDontDieCurrentStage(1);
    Profile().SetEventDontDiePaid(true);
    int started = 0;
    auto spy = Bus().LevelStarted.Subscribe(game, "test-spy", [&started] { ++started; });
    // Raising the event skips both screens and starts the run at once. LevelStarted is raised
    // within this call, which is why it is counted before any frame runs.
    Bus().RaiseGameModeChanged(GameMode::EventsDontDie);
    CharacterBehaviour* character = game->character.Get();
    Transform* camera = character->MainCamera()->transform();
    const Vec3 at = character->transform()->position();
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(character->transform()->localPosition().z, CharacterLevelEnd::kEventsForward);
    EXPECT_NEAR(camera->position().x, 0.0f, 0.01f);
    // Height and depth are measured from the character, so they do not depend on where the arena
    // stands.
    EXPECT_NEAR(camera->position().y - at.y, 10.763f, 0.01f);
    EXPECT_NEAR(camera->position().z - at.z, -11.884f, 0.01f);
    EXPECT_NEAR(camera->localEulerAngles().x, 40.0f, 0.01f) << camera->position().y << " " << at.y;
    EXPECT_TRUE(character->animator()->GetBool("Idle"));
    EXPECT_FALSE(character->animator()->GetBool("Victory"));

    // The fast countdown runs out with the character alive: every enemy falls as it comes.
    for (int frame = 0; frame < 10 * 60 && !character->levelCompleted(); ++frame) {
        // Enemies are struck before each frame, so a newcomer gets one frame at most before it
        // falls. Those already dead but still in the scene are skipped.
        for (EnemyBehaviour* enemy : FindObjectsOfType<EnemyBehaviour>())
            if (!enemy->IsDead()) enemy->ApplyDamage(Vec3(0.0f, 0.0f, 1.0f));
        engine->TickFrames(1);
    }
    ASSERT_TRUE(character->levelCompleted());
    EXPECT_TRUE(character->animator()->GetBool("Dance"));
    // The camera needs time to travel to its winning position. The character's position is read
    // after the wait, so the offset is taken from where it stands now.
    engine->TickFrames(70);
    const Vec3 now = character->transform()->position();
    EXPECT_NEAR(glm::distance(camera->position(), now + CharacterLevelEnd::kDontDieWinCameraOffset), 0.0f, 0.05f);
    EXPECT_NEAR(camera->localEulerAngles().x, 25.0f, 0.1f);
    // The length of the angles is near zero only when all three are, so the model has turned to
    // face along its parent.
    EXPECT_NEAR(glm::length(character->Model()->localEulerAngles()), 0.0f, 0.1f);
}

}  // namespace
}  // namespace kestrel::lobbytest
