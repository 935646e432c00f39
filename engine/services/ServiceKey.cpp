/*
 * Streams the fixed placeholder without reading the key, even an empty one.
 */
#include "engine/services/ServiceKey.h"

#include <ostream>

namespace kestrel {

std::ostream& operator<<(std::ostream& out, const ServiceKey&) { return out << ServiceKey::kRedacted; }

}  // namespace kestrel
