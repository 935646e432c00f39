/*
 * Looks up the current event analytics through Services on each call.
 */
#include "engine/services/EventAnalytics.h"

#include "engine/services/Services.h"

namespace kestrel {

EventAnalytics& EventAnalytics::Current() { return Services::eventAnalytics(); }

}  // namespace kestrel
