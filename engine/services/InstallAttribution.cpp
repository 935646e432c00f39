/*
 * Looks up the current install attribution through Services on each call.
 */
#include "engine/services/InstallAttribution.h"

#include "engine/services/Services.h"

namespace kestrel {

InstallAttribution& InstallAttribution::Current() { return Services::installAttribution(); }

}  // namespace kestrel
