/*
 * Looks up the current consent service through Services on each call.
 */
#include "engine/services/Consent.h"

#include "engine/services/Services.h"

namespace kestrel {

Consent& Consent::Current() { return Services::consent(); }

}  // namespace kestrel
