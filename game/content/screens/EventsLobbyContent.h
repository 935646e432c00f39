#pragma once

#include "engine/core/Math.h"

namespace kestrel {

class EventsLobbyUIBehaviour;
class TopUIBehaviour;
class Transform;

// The events lobby, hidden until an event is entered:
//   Screens/EventsLobby             EventsLobbyUIBehaviour: `TitleRibbon/Title` ("DON'T DIE" / "SURVIVAL"),
//     `Prizes` (don't die: `Prize_1`..`Prize_5`, each an EventPrizeUIBehaviour with
//     `Background`, `Received`, `Selector`, `GemIcon`, `CoinIcon`, `ItemIcon` and `Label`),
//     `SurvivalPrizes` (survival's line of rewards), `LeftArrowButton`, `RightArrowButton`,
//     `StartForFreeButton`, `StartForCoinsButton`, `StartForRewardButton` (its `TicketIcon`,
//     `VideoIcon`, `LoaderIcon`) and `BackButton`
//   Screens/EventsLobbyTransition   the full-screen fade into the arena
//   EventsLobbySet                  the 3D set far below the levels: `Camera`, `Floor`,
//     `Backdrop` and `Mannequins/Mannequin_Left`, `_Middle`, `_Right` (free, coins, video; the
//     middle one starts selected), each with `Podium` and `SelectedEffect`
class EventsLobbyContent {
public:
    static constexpr const char* kSetName = "EventsLobbySet";
    static constexpr Vec3 kSetPosition{0.0f, -1200.0f, 0.0f};

    static EventsLobbyUIBehaviour* Build(Transform* screensCanvas, TopUIBehaviour* top);
};

}  // namespace kestrel
