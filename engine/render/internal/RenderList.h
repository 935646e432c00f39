#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kestrel {

// Creation order for the render registries: items are kept sorted by it, so iteration order
// is stable however often an item is switched off and on.
inline std::uint64_t NextRenderSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

// The enabled items of one kind, kept sorted by T::serial(); adding twice or removing what is
// not there changes nothing.
template <class T>
typename std::vector<T*>::iterator FindBySerial(std::vector<T*>& items, const T* item) {
    return std::lower_bound(items.begin(), items.end(), item,
                            [](const T* a, const T* b) { return a->serial() < b->serial(); });
}

template <class T>
void AddBySerial(std::vector<T*>& items, T* item) {
    auto at = FindBySerial(items, item);
    if (at != items.end() && *at == item) return;
    items.insert(at, item);
}

template <class T>
void RemoveBySerial(std::vector<T*>& items, T* item) {
    auto at = FindBySerial(items, item);
    if (at != items.end() && *at == item) items.erase(at);
}

}  // namespace kestrel
