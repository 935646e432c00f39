/*
 * Looks up the current ad mediation through Services on each call.
 */
#include "engine/services/AdMediation.h"

#include "engine/services/Services.h"

namespace kestrel {

AdMediation& AdMediation::Current() { return Services::adMediation(); }

}  // namespace kestrel
