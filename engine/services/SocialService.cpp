/*
 * Resolves the current social service through the Services registry on each call.
 */
#include "engine/services/SocialService.h"

#include "engine/services/Services.h"

namespace kestrel {

SocialService& SocialService::Current() { return Services::social(); }

}  // namespace kestrel
