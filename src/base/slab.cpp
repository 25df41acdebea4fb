/*
 * Serves small blocks from a free list per size class and, when that is empty, by cutting the
 * class's newest chunk from front to back. Chunks come singly from the heap at first, then from
 * large aligned regions. The free functions give each thread its own pools, or go straight to the
 * global heap under the address sanitizer.
 */
#include "base/slab.h"

#include <utility>

#include <sys/mman.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIORAMA_SLAB_BYPASS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DIORAMA_SLAB_BYPASS 1
#endif

namespace base {

static_assert(SlabPools::kChunk % 64 == 0);

// A region holds exactly 32 chunks, so regionNext_ comes to rest on its end, which NewChunk tests
// by equality.
static_assert(SlabPools::kRegion % SlabPools::kChunk == 0);

SlabPools::~SlabPools() {
    while (Chunk* chunk = newestChunk_) {
        newestChunk_ = chunk->previous;
        ::operator delete(chunk, std::align_val_t(kLine));
    }
    while (Chunk* region = newestRegion_) {
        newestRegion_ = region->previous;
        ::operator delete(region, std::align_val_t(kRegion));
    }
}

std::byte* SlabPools::NewChunk() {
    if (heapChunks_ < kHeapChunks) {
        ++heapChunks_;
        auto* chunk = static_cast<std::byte*>(::operator new(kChunk, std::align_val_t(kLine)));
        newestChunk_ = new (chunk) Chunk{newestChunk_};
        return chunk;
    }
    if (!newestRegion_ || regionNext_ == reinterpret_cast<std::byte*>(newestRegion_) + kRegion) {
        auto* region = static_cast<std::byte*>(::operator new(kRegion, std::align_val_t(kRegion)));
#ifdef MADV_HUGEPAGE
        // Only advice: where the system has no huge page to give, the region has small ones.
        madvise(region, kRegion, MADV_HUGEPAGE);
#endif
        newestRegion_ = new (region) Chunk{newestRegion_};
        regionNext_ = region;
    }
    return std::exchange(regionNext_, regionNext_ + kChunk);
}

void* SlabPools::Allocate(std::size_t size) {
    static_assert(ClassOf(1) == 0 && ClassOf(64) == 3 && ClassOf(65) == 4 && ClassOf(128) == 4);
    static_assert(ClassOf(kLargest) == kClasses - 1 && BlockSize(kClasses - 1) == kLargest);
    static_assert(BlockSize(ClassOf(65)) == 128 && BlockSize(ClassOf(48)) == 48);

    // Zero must not reach ClassOf, where 15 / 16 - 1 would wrap round to a huge unsigned index.
    // Free makes the same split, so heap blocks do not enter a free list.
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t sizeClass = ClassOf(size);
    SizeClass& pool = classes_[sizeClass];
    if (FreeBlock* block = pool.freed) {
        pool.freed = block->next;
        return block;
    }
    const std::size_t blockSize = BlockSize(sizeClass);
    if (pool.next == pool.end) {
        std::byte* chunk = NewChunk();
        pool.next = chunk + kLine;
        // Rounded down to whole blocks so that next meets end exactly: for 128-byte blocks, the
        // 65472 bytes after the header line give 511 blocks, or 65408 bytes, and the last 64 stay
        // unused.
        pool.end = pool.next + (kChunk - kLine) / blockSize * blockSize;
    }
    return std::exchange(pool.next, pool.next + blockSize);
}

void SlabPools::Free(void* block, std::size_t size) noexcept {
    if (size == 0 || size > kLargest) return ::operator delete(block, size);
    SizeClass& pool = classes_[ClassOf(size)];
    // The link overwrites the start of the block; even the smallest, 16 bytes, has room for it.
    pool.freed = new (block) FreeBlock{pool.freed};
}

#ifdef DIORAMA_SLAB_BYPASS

void* SlabAllocate(std::size_t size) {
    return ::operator new(size);
}

void SlabFree(void* block, std::size_t size) noexcept {
    ::operator delete(block, size);
}

#else

namespace {

// Left at the thread's exit: blocks from it may still be in use on other threads.
thread_local constinit SlabPools* pools = nullptr;

SlabPools& Pools() {
    if (!pools) [[unlikely]]
        pools = new SlabPools;
    return *pools;
}

}  // namespace

void* SlabAllocate(std::size_t size) {
    return Pools().Allocate(size);
}

void SlabFree(void* block, std::size_t size) noexcept {
    // A block made on another thread joins this thread's free list.
    Pools().Free(block, size);
}

#endif

}  // namespace base
