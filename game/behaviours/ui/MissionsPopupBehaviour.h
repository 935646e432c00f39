#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The missions popup of the lobby. Its screen and the mission book-keeping come with the
// missions; for now it takes the progress reports and has nothing to show.
class MissionsPopupBehaviour final : public Behaviour {
public:
    void Open();
    void Close();
    // Adds each positive count to the missions of the matching type.
    void UpdateMissionProgress(int coinsCollected, int levelsCompleted, int enemiesDefeated,
                               int bossesDefeated, int wallsDestroyed, int rareItemsUnlocked,
                               int epicItemsUnlocked, int vipItemsUnlocked);
    bool IsThereAnyCompletedMissions() const;
};

}  // namespace kestrel
