/*
 * Forwards to the revenue analytics instance that Services hands out.
 */
#include "engine/services/RevenueAnalytics.h"

#include "engine/services/Services.h"

namespace kestrel {

RevenueAnalytics& RevenueAnalytics::Current() { return Services::revenueAnalytics(); }

}  // namespace kestrel
