#pragma once

#include <array>
#include <cstddef>
#include <new>

#include "base/namespaces.h"

namespace base {

/// Blocks of up to 1 KiB for objects that are made and walked by the thousand, such as entities
/// and their components. Blocks of one size class are cut in turn from 64 KiB chunks, so objects
/// made one after another lie side by side and a walk over them streams through memory; a freed
/// block is the next one of its class to be handed out. Blocks above 64 bytes are whole cache
/// lines and start on one. Larger requests go to the global heap. Chunks are given back only when
/// the pools are destroyed, which every block must have been freed by, so the pools keep the most
/// that was ever in use. Not thread-safe: see SlabAllocate.
///
/// The first kHeapChunks chunks come from the heap one by one. Past them, the pools hold tens of
/// thousands of objects, and a walk over them would cross a 4 KiB page every few dozen: chunks are
/// then cut from 2 MiB regions that the system is asked to back with huge pages where it can, so
/// that the walk misses the TLB once a region and the hardware's fetching ahead runs on across it.
class SlabPools {
public:
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kChunk = 64 * 1024;
    static constexpr std::size_t kRegion = 2 * 1024 * 1024;
    static constexpr std::size_t kHeapChunks = 32;  // 2 MiB, before the pools take whole regions.

    SlabPools() = default;
    SlabPools(const SlabPools&) = delete;
    SlabPools& operator=(const SlabPools&) = delete;
    ~SlabPools();

    void* Allocate(std::size_t size);
    /// `size` is the one that was given to Allocate; `block` may come from another SlabPools.
    void Free(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t kLine = 64;
    // 16, 32, 48 and 64 bytes, then whole lines up to kLargest.
    static constexpr std::size_t kClasses = 4 + kLargest / kLine - 1;

    struct FreeBlock {
        FreeBlock* next;
    };

    // At the start of each chunk, a line to itself. A chunk cut from a region is not listed: the
    // first line of its region's first chunk lists the region instead.
    struct Chunk {
        Chunk* previous;
    };

    struct SizeClass {
        FreeBlock* freed = nullptr;  // The most recently freed first.
        std::byte* next = nullptr;   // What is left of the newest chunk.
        std::byte* end = nullptr;
    };

    static constexpr std::size_t ClassOf(std::size_t size) {
        return size <= kLine ? (size + 15) / 16 - 1 : 4 + (size + kLine - 1) / kLine - 2;
    }
    static constexpr std::size_t BlockSize(std::size_t sizeClass) {
        return sizeClass < 4 ? (sizeClass + 1) * 16 : (sizeClass - 2) * kLine;
    }

    std::byte* NewChunk();

    std::array<SizeClass, kClasses> classes_{};
    Chunk* newestChunk_ = nullptr;
    std::size_t heapChunks_ = 0;
    Chunk* newestRegion_ = nullptr;
    std::byte* regionNext_ = nullptr;  // The next chunk of the newest region, or its end.
};

/// Draws on the calling thread's SlabPools, which lives as long as the process, since its blocks
/// may outlive the thread; a block may be freed on any thread. Under the address sanitizer every
/// block comes from the global heap instead, so that a use after free is reported.
void* SlabAllocate(std::size_t size);
/// `size` is the one that was given to SlabAllocate.
void SlabFree(void* block, std::size_t size) noexcept;

/// Gives a class, and every class derived from it, its storage from the slabs.
class SlabAllocated {
public:
    static void* operator new(std::size_t size) { return SlabAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SlabFree(block, size); }

    // Over-aligned classes are rare, and go to the heap.
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* block, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }
};

}  // namespace base
