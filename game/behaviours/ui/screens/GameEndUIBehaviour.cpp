#include "game/behaviours/ui/screens/GameEndUIBehaviour.h"

namespace kestrel {

void GameEndUIBehaviour::ShowLevelCompleted(int, float, const std::vector<std::string>&) {}

void GameEndUIBehaviour::ShowLevelFailed() {}

}  // namespace kestrel
