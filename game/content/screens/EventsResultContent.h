#pragma once

namespace kestrel {

class GameEndEventsUIBehaviour;
class GameEndSurvivalEventUIBehaviour;
class Transform;

// The two event result screens under the screens canvas, hidden until a result shows, in the
// look of the classic result: a shade over the arena, a ribbon, a panel with a coloured header
// holding the counted amounts, the reward multiplier and one pill button.
//   GameEndEvents:   RibbonSuccess ("STAGE CLEARED!"), RibbonFail (with its Message),
//                    CoinsCollected (Header title "YOUR PRIZE", CoinIcon / GemIcon, Amount),
//                    ItemContainer (Title "NEW ITEM!", Subtitle), MultiplierRewardButton,
//                    ContinueButton, GetButton; the prize model stands in GameEndEventsItemStage.
//   GameEndSurvival: Ribbon ("RUN COMPLETE!"), Results (EnemiesKilled, CoinsCollected and
//                    GemsCollected, each an Icon and an Amount), MultiplierRewardButton,
//                    GetButton.
class EventsResultContent {
public:
    static constexpr const char* kDontDieName = "GameEndEvents";
    static constexpr const char* kSurvivalName = "GameEndSurvival";
    static constexpr const char* kItemStageName = "GameEndEventsItemStage";

    static GameEndEventsUIBehaviour* BuildDontDie(Transform* screensCanvas);
    static GameEndSurvivalEventUIBehaviour* BuildSurvival(Transform* screensCanvas);
};

}  // namespace kestrel
