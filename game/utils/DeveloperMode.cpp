/*
 * Keeps one process-wide flag that starts false under NDEBUG, true otherwise, until SetEnabled
 * changes it.
 */
#include "game/utils/DeveloperMode.h"

namespace kestrel {

namespace {

#ifdef NDEBUG
bool g_enabled = false;
#else
bool g_enabled = true;
#endif

}  // namespace

bool DeveloperMode::Enabled() { return g_enabled; }

void DeveloperMode::SetEnabled(bool enabled) { g_enabled = enabled; }

}  // namespace kestrel
