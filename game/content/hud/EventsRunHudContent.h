#pragma once

namespace kestrel {

class EventsRunHudBehaviour;
class Transform;

// The HUD of an events run under the top layer (`TopUI/EventsRun`, with the
// EventsRunHudBehaviour), everything hidden until a run shows it:
//   WaveBar       the survival bar: WaveLabel ("Wave 2") between CoinsBonus and GemsBonus,
//                 each an Icon (where the fly-ins land) and a Label ("+12")
//   Timer         the don't-die countdown: ClockIcon and Label ("28.9 sec")
//   TimerNotice   the notice before the countdown: Title ("DON'T DIE!") and Line
//   FlyingIcons   the layer the kills' coins and gems fly on
class EventsRunHudContent {
public:
    static EventsRunHudBehaviour* Build(Transform* topUi);
};

}  // namespace kestrel
