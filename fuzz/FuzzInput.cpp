/*
 * Reports a broken invariant on stderr, then traps so the run stops.
 */
#include "FuzzInput.h"

#include <cstdio>

namespace kestrel::fuzz {

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    __builtin_trap();
}

}  // namespace kestrel::fuzz
