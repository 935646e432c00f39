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

// The enabled items of one kind, sorted by T::serial().
template <class T>
class RenderList {
public:
    void Add(T* item) {
        auto at = Find(item);
        if (at != items_.end() && *at == item) return;
        items_.insert(at, item);
    }
    void Remove(T* item) {
        auto at = Find(item);
        if (at != items_.end() && *at == item) items_.erase(at);
    }
    const std::vector<T*>& items() const { return items_; }

private:
    typename std::vector<T*>::iterator Find(const T* item) {
        return std::lower_bound(items_.begin(), items_.end(), item,
                                [](const T* a, const T* b) { return a->serial() < b->serial(); });
    }
    std::vector<T*> items_;
};

}  // namespace kestrel
