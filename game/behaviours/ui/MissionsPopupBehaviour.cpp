#include "game/behaviours/ui/MissionsPopupBehaviour.h"

namespace kestrel {

void MissionsPopupBehaviour::Open() {}

void MissionsPopupBehaviour::Close() {}

void MissionsPopupBehaviour::UpdateMissionProgress(int, int, int, int, int, int, int, int) {}

bool MissionsPopupBehaviour::IsThereAnyCompletedMissions() const {
    return false;
}

}  // namespace kestrel
