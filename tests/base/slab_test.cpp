#include "base/slab.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "base/ref.h"

namespace base {
namespace {

std::uintptr_t Address(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

TEST(SlabTest, BlocksAreCutInTurnAndTheLastFreedIsReusedFirst) {
    SlabPools pools;
    void* first = pools.Allocate(40);
    void* second = pools.Allocate(40);
    void* third = pools.Allocate(33);  // The same class of 48 bytes.
    EXPECT_EQ(Address(second) - Address(first), 48u);
    EXPECT_EQ(Address(third) - Address(second), 48u);

    pools.Free(second, 40);
    pools.Free(first, 40);
    EXPECT_EQ(pools.Allocate(40), first);
    EXPECT_EQ(pools.Allocate(48), second);
    EXPECT_EQ(Address(pools.Allocate(40)) - Address(third), 48u);
}

TEST(SlabTest, BlocksAboveALineAreWholeAlignedLines) {
    SlabPools pools;
    for (const std::size_t size : {65u, 100u, 576u, 1000u}) {
        void* first = pools.Allocate(size);
        void* second = pools.Allocate(size);
        EXPECT_EQ(Address(first) % 64, 0u) << size;
        EXPECT_EQ(Address(second) - Address(first), (size + 63) / 64 * 64) << size;
    }
}

// Every size, over several chunks and beyond the largest class: no block overlaps another, and
// each is whole after all the others were written.
TEST(SlabTest, BlocksOfEverySizeHoldTheirBytes) {
    struct Block {
        unsigned char* bytes;
        std::size_t size;
        unsigned char fill;
    };
    SlabPools pools;
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size = 1; size <= SlabPools::kLargest + 64; size += 7) {
            const auto fill = static_cast<unsigned char>(blocks.size() * 31 + 1);
            auto* bytes = static_cast<unsigned char*>(pools.Allocate(size));
            std::memset(bytes, fill, size);
            blocks.push_back({bytes, size, fill});
        }
    }
    for (const Block& block : blocks) {
        EXPECT_TRUE(std::all_of(block.bytes, block.bytes + block.size, [&](unsigned char byte) {
            return byte == block.fill;
        })) << block.size;
    }
    for (const Block& block : blocks) pools.Free(block.bytes, block.size);
}

// Past its first chunks, a pool cuts its chunks from whole aligned regions, one after another, and
// gives them all back when it goes (which the leak checker of `./check` sees).
TEST(SlabTest, ChunksPastTheFirstAreCutFromWholeRegions) {
    constexpr std::size_t kSize = SlabPools::kLargest;
    constexpr std::size_t kPerChunk = (SlabPools::kChunk - 64) / kSize;
    constexpr std::size_t kFromHeap = SlabPools::kHeapChunks * kPerChunk;
    constexpr std::size_t kRegions = 2;
    constexpr std::size_t kFromRegions =
        kRegions * SlabPools::kRegion / SlabPools::kChunk * kPerChunk;

    SlabPools pools;
    std::vector<unsigned char*> blocks;
    for (std::size_t index = 0; index < kFromHeap + kFromRegions + 1; ++index) {
        auto* bytes = static_cast<unsigned char*>(pools.Allocate(kSize));
        std::memset(bytes, static_cast<int>(index % 251), kSize);
        blocks.push_back(bytes);
    }
    std::vector<std::uintptr_t> regions;
    for (std::size_t index = kFromHeap; index < kFromHeap + kFromRegions; ++index) {
        regions.push_back(Address(blocks[index]) / SlabPools::kRegion);
    }
    std::ranges::sort(regions);
    regions.erase(std::unique(regions.begin(), regions.end()), regions.end());
    EXPECT_EQ(regions.size(), kRegions);
    // The block after them needs a region of its own.
    EXPECT_FALSE(std::ranges::binary_search(regions, Address(blocks.back()) / SlabPools::kRegion));

    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const auto fill = static_cast<unsigned char>(index % 251);
        EXPECT_TRUE(std::all_of(blocks[index], blocks[index] + kSize, [&](unsigned char byte) {
            return byte == fill;
        })) << index;
        pools.Free(blocks[index], kSize);
    }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIORAMA_UNDER_ASAN 1
#endif
#endif

// Under the sanitizer, as `./check` builds the tests, the slabs stand aside so that it still sees
// each object as an allocation of its own. The slabs themselves are tested above through SlabPools.
#ifdef DIORAMA_UNDER_ASAN
struct Counter : Object, SlabAllocated {
    int count = 7;
};

TEST(SlabTest, TheAddressSanitizerStillSeesAUseAfterFree) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto readAfterFree = [] {
        const Counter* counter = New<Counter>().get();
        std::printf("%d\n", *static_cast<const volatile int*>(&counter->count));
    };
    EXPECT_DEATH(readAfterFree(), "heap-use-after-free");
}
#endif

}  // namespace
}  // namespace base
