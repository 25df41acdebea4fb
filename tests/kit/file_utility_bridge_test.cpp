#include "kit/file_utility_bridge.h"

#include "support/engine_test.h"

namespace diorama {
namespace {

using FileUtilityBridgeTest = test::EngineTest;

// Many reads and writes at once, each on a worker of its own, of their own files and of one that
// they all replace, as the atlas writer does: a read of that gets one whole version, never a mix
// or a cut.
TEST_F(FileUtilityBridgeTest, ReadsAndWritesInTheBackgroundOverlapSafely) {
    const Path shared = TempFolder() / "atlas.png";
    FileUtilityBridge::WriteAllBytes(shared, std::string(1 << 16, 'a'));
    std::vector<Task<>> writes;
    std::vector<Task<std::optional<std::string>>> reads;
    for (int index = 0; index < 32; ++index) {
        const char fill = static_cast<char>('b' + index % 20);
        writes.push_back(FileUtilityBridge::WriteAllBytesAsync(shared, std::string(1 << 16, fill)));
        writes.push_back(FileUtilityBridge::WriteAllTextAsync(
            TempFolder() / fmt::format("own/{}.txt", index), std::to_string(index)));
        reads.push_back(FileUtilityBridge::ReadAllBytesAsync(shared));
    }
    ASSERT_TRUE(RunUntil([&] {
        return std::ranges::all_of(writes, &Task<>::IsDone) &&
               std::ranges::all_of(reads, [](const auto& read) { return read.IsDone(); });
    }));
    for (const auto& read : reads) {
        const std::string bytes = read.Result().value_or("");
        ASSERT_EQ(bytes.size(), 1u << 16);
        EXPECT_EQ(std::ranges::count(bytes, bytes[0]), 1 << 16);
    }
    for (int index = 0; index < 32; ++index) {
        EXPECT_EQ(Await(FileUtilityBridge::ReadAllTextAsync(TempFolder() /
                                                            fmt::format("own/{}.txt", index))),
                  std::to_string(index));
    }
}

}  // namespace
}  // namespace diorama
