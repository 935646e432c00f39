/*
 * Passes the real time between frame ends to the current store's Tick(), and saves pending changes
 * at once on pause.
 */
#include "engine/platform/internal/SettingsAutosave.h"

#include "engine/core/Time.h"
#include "engine/platform/SettingsStore.h"

namespace kestrel {

// Starts at the present time, so the first frame doesn't count the time since startup.
SettingsAutosave::SettingsAutosave() : lastRealtime_(Time::realtimeSinceStartup()) {}

void SettingsAutosave::OnEndOfFrame() {
    const double now = Time::realtimeSinceStartup();
    const double elapsed = now - lastRealtime_;
    lastRealtime_ = now;
    SettingsStore::Current().Tick(elapsed);
}

void SettingsAutosave::OnApplicationPause(bool paused) {
    // A backgrounded app may be killed without notice.
    if (paused && SettingsStore::Current().IsDirty()) SettingsStore::Current().Save();
}

}  // namespace kestrel
