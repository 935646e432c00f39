#include "game/behaviours/game/level/FinalArenaBehaviour.h"

namespace kestrel {

void FinalArenaBehaviour::OpenDoors() {}

}  // namespace kestrel
