/*
 * Turns the bored animation event into a game event, matching it by name and ignoring it for bots
 * or without a GameManager.
 */
#include "game/behaviours/game/character/HarrowickBehaviour.h"

#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"

namespace kestrel {

void HarrowickBehaviour::BoredAnimationEvent() {
    if (isBot || GameManager::Instance() == nullptr) return;
    GameManager::Events().RaiseBoredAnimationStarted();
}

void HarrowickBehaviour::OnAnimationEvent(const std::string& eventName) {
    if (eventName == kBoredEvent) BoredAnimationEvent();
}

}  // namespace kestrel
