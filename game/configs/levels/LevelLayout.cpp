/*
 * Counts a level's placed objects of one kind by a linear scan of its object list.
 */
#include "game/configs/levels/LevelLayout.h"

#include <algorithm>

namespace kestrel {

std::size_t LevelLayout::Count(LevelObjectKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(objects.begin(), objects.end(), [kind](const LevelObject& o) { return o.kind == kind; }));
}

}  // namespace kestrel
