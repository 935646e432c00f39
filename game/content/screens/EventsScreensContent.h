#pragma once

namespace kestrel {

class ChooseRewardScreenUIBehaviour;
class EventsPopupBehaviour;
class Transform;

// The event selection screen's own parts, inside the popup panel (`Screens/EventsPopup/Panel`):
//   DontDie/Title, DontDie/Stages/Stage_1..5 (the progress icons), DontDie/EnterButton (its
//   caption "Label": the price or "Continue"), DontDie/Timer (the lock, "Available in ..."),
//   and the same for Survival without the stages.
class EventsScreensContent {
public:
    static void BuildSelection(EventsPopupBehaviour* screen);
    // The survival bonus choice (`Screens/ChooseRewardScreen`): the title holds "WAVE n /
    // CLEARED!", `Panel/Card_0..2` are the three cards (their `Label` is the bonus title) and
    // `Panel/CloseButton` is "Finish now".
    static void BuildRewardChoice(ChooseRewardScreenUIBehaviour* screen);
    // The HUD of an events run under the top layer, both hidden until a run shows them:
    // `TopUI/EventsRun/WaveBar` ("WaveLabel" "Wave 2", "CoinsBonusLabel" and "GemsBonusLabel"
    // "+12") and `TopUI/EventsRun/Timer` (its "Label" "28.9 sec").
    static void BuildRunHud(Transform* topUi);
};

}  // namespace kestrel
