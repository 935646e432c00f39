#pragma once

#include <cstddef>

namespace kestrel::tween_pool {

// Storage for tweens and sequences: a freed block goes on a free list of its size and the next
// tween of that size takes it, so a game that makes tweens every frame stops touching the heap
// once it has made as many as it keeps alive at once. Main thread only (as every tween is).
// Under AddressSanitizer blocks go straight back to the heap, so that a use after free is seen.
void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;
// Makes sure at least `count` idle blocks of `size` bytes wait on the free list, so the first
// tweens of a game take warm blocks instead of the heap (at most the per-size idle limit).
void Reserve(std::size_t size, std::size_t count);

}  // namespace kestrel::tween_pool
