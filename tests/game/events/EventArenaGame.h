#pragma once

// The booted game entered into an event with the developer's short clocks: the run and its
// arena, for the tests that play an event through.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "game/behaviours/game/level/EventsDontDieArenaBehaviour.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/flow/FlowTestSupport.h"
#include "game/managers/EventsManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::flowtest {

class EventArenaGame : public BootedGame {
protected:
    void Enter(GameMode mode) {
        Profile().SetFastEventsCheatEnabled(true);
        Bus().RaiseGameModeChanged(mode);
        engine->TickFrames(2);
        run = FindObjectOfType<EventsRunBehaviour>();
        ASSERT_NE(run, nullptr);
        arena = FindObjectOfType<EventsDontDieArenaBehaviour>();
        ASSERT_NE(arena, nullptr);
    }

    EventsRunBehaviour* run = nullptr;
    EventsDontDieArenaBehaviour* arena = nullptr;
};

}  // namespace kestrel::flowtest
