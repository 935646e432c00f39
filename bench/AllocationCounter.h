#pragma once

#include <atomic>
#include <cstddef>

namespace kestrel::bench {

// Counts every heap allocation made through operator new in this program.
inline std::atomic<std::size_t>& AllocationCount() {
    static std::atomic<std::size_t> count{0};
    return count;
}

}  // namespace kestrel::bench

// Include in exactly one translation unit of a benchmark program. The replacements stay out of
// line: inlined into the same unit, the optimiser would pair a `new` with a `free` it cannot see
// was a `malloc`.
#define KESTREL_COUNT_ALLOCATIONS()                                                        \
    [[gnu::noinline]] void* operator new(std::size_t size) {                               \
        kestrel::bench::AllocationCount().fetch_add(1, std::memory_order_relaxed);         \
        if (void* p = std::malloc(size == 0 ? 1 : size)) return p;                         \
        throw std::bad_alloc();                                                            \
    }                                                                                      \
    [[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); } \
    [[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }             \
    [[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }           \
    [[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); } \
    [[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
