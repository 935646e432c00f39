/*
 * Passes the model's bored animation event on to the game's event manager, and drops it for bots
 * or when there is no game context.
 */
#include "game/behaviours/game/character/HarrowickBehaviour.h"

#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

void HarrowickBehaviour::BoredAnimationEvent() {
    GameContext* game = GameContext::Find();
    if (isBot || game == nullptr) return;
    game->Events().RaiseBoredAnimationStarted();
}

void HarrowickBehaviour::OnAnimationEvent(const std::string& eventName) {
    if (eventName == kBoredEvent) BoredAnimationEvent();
}

}  // namespace kestrel
