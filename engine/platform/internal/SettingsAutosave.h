#pragma once

#include "engine/core/EngineModule.h"

namespace kestrel {

// Drives the autosave of the current store from the frame loop's real time. The current
// store adds it to the running engine on its first change, so apps need not.
class SettingsAutosave final : public EngineModule {
public:
    SettingsAutosave();
    int order() const override { return 1000; }
    void OnEndOfFrame() override;
    void OnApplicationPause(bool paused) override;

private:
    double lastRealtime_ = -1;
};

}  // namespace kestrel
