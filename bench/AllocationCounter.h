#pragma once

#include <execinfo.h>
#include <unistd.h>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace kestrel::bench {

// Counts every heap allocation made through operator new in this program.
inline std::atomic<std::size_t>& AllocationCount() {
    // Constant-initialised, so it is ready even for allocations made before main.
    static std::atomic<std::size_t> count{0};
    return count;
}

// While set, every allocation prints its call stack on standard error (a benchmark sets it around
// its measured ticks when KESTREL_TRACE_ALLOCATIONS is in the environment).
inline bool& TraceAllocations() {
    static bool trace = false;
    return trace;
}
inline bool TraceRequested() {
    static const bool requested = std::getenv("KESTREL_TRACE_ALLOCATIONS") != nullptr;
    return requested;
}
inline void PrintAllocationStack(std::size_t size) {
    static thread_local bool inside = false;
    if (inside) return;
    inside = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    char line[64];
    const int len = __builtin_snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (len > 0) (void)!write(2, line, static_cast<std::size_t>(len));
    backtrace_symbols_fd(frames + 1, n - 1, 2);
    inside = false;
}

}  // namespace kestrel::bench

// Include in exactly one translation unit of a benchmark program. The replacements stay out of
// line: inlined into the same unit, the optimiser would pair a `new` with a `free` it cannot see
// was a `malloc`.
#define KESTREL_COUNT_ALLOCATIONS()                                                         \
    [[gnu::noinline]] void* operator new(std::size_t size) {                                \
        kestrel::bench::AllocationCount().fetch_add(1, std::memory_order_relaxed);          \
        if (kestrel::bench::TraceAllocations()) kestrel::bench::PrintAllocationStack(size); \
        if (void* p = std::malloc(size == 0 ? 1 : size)) return p;                          \
        throw std::bad_alloc();                                                             \
    }                                                                                       \
    [[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); } \
    [[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }              \
    [[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }            \
    [[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); } \
    [[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
