/*
 * Hands out memory blocks from free lists, one list per size step, and takes them back for reuse.
 * The list is found from the size alone, so Release must get the size that Allocate was given.
 * Requests above 1024 bytes, and builds with pooling off, go to the heap both ways.
 */
#include "engine/tween/internal/TweenPool.h"

#include <array>
#include <new>

namespace kestrel::tween_pool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestPooled = 1024;
// At most this many idle blocks are kept per size; a burst beyond it goes back to the heap.
constexpr std::size_t kMaxIdlePerSize = 4096;

// The link is stored inside the idle block itself, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

struct Bucket {
    FreeBlock* head = nullptr;
    std::size_t idle = 0;
};

std::array<Bucket, kLargestPooled / kGranule + 1>& Buckets() {
    static std::array<Bucket, kLargestPooled / kGranule + 1> buckets;
    return buckets;
}

// Rounds up: 40 bytes give (40 + 15) / 16 = 3, a 48-byte block; 1024 gives 64, the last bucket.
std::size_t BucketOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Allocate(std::size_t size) {
    if (!kPooling || size > kLargestPooled) return ::operator new(size);
    const std::size_t index = BucketOf(size);
    Bucket& bucket = Buckets()[index];
    if (FreeBlock* block = bucket.head) {
        bucket.head = block->next;
        --bucket.idle;
        return block;
    }
    // Takes the bucket's full size, because the block may later serve a larger request from the
    // same bucket.
    return ::operator new(index* kGranule);
}

void Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (!kPooling || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Bucket& bucket = Buckets()[BucketOf(size)];
    if (bucket.idle >= kMaxIdlePerSize) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = bucket.head;
    bucket.head = free;
    ++bucket.idle;
}

void Reserve(std::size_t size, std::size_t count) {
    if (!kPooling || size > kLargestPooled) return;
    const std::size_t index = BucketOf(size);
    Bucket& bucket = Buckets()[index];
    count = count < kMaxIdlePerSize ? count : kMaxIdlePerSize;
    // Blocks already idle count: with 10 waiting and a count of 16, six are added.
    while (bucket.idle < count) {
        auto* block = static_cast<FreeBlock*>(::operator new(index* kGranule));
        block->next = bucket.head;
        bucket.head = block;
        ++bucket.idle;
    }
}

}  // namespace kestrel::tween_pool
