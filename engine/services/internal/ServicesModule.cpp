/*
 * Passes the unscaled frame time to the services registry and resets that registry on destruction.
 */
#include "engine/services/internal/ServicesModule.h"

#include "engine/services/Services.h"

namespace kestrel {

ServicesModule::~ServicesModule() { Services::Reset(); }

void ServicesModule::OnAfterUpdate(float, float unscaledDeltaTime) { Services::Advance(unscaledDeltaTime); }

}  // namespace kestrel
