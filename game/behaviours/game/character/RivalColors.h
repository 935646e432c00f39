#pragma once

#include "engine/core/Math.h"

namespace kestrel {

// The rivals' colour family: every colour of a rival's suit is moved into red-magenta,
// magenta or purple (chosen by the piece's own hue, so the pieces of one suit still differ)
// at a brightness that follows the piece's own, held darker than the player's suit. Light
// trims stay the lightest of the family and dark ones the darkest, so a suit keeps its
// contrast while reading as hostile at a glance.
Color RivalColor(const Color& own);

}  // namespace kestrel
