#pragma once

#include "engine/core/Math.h"

namespace kestrel {

// A material as the content files describe it; the content builders make the render material
// from it. In JSON: {"color": "#RRGGBB", "emission": ..., "unlit": false} with everything but
// `color` optional.
struct MaterialConfig {
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    bool unlit = false;
    // A sky uses `color` at the zenith and blends through these two; other materials ignore
    // them. When a file leaves them out they equal `color`.
    Color horizonColor{1, 1, 1, 1};
    Color groundColor{1, 1, 1, 1};
};

}  // namespace kestrel
