/*
 * Exercises the key-value stores, the host bridge, folder paths and background file access on a
 * running engine. The two stores are checked against each other over the same keys, with Restart()
 * between writing and reading where survival matters. The bridge test replaces the platform's host
 * call with a recorder, and the file test waits for each background result before it relies on it.
 */
#include "kit/dirs.h"
#include "kit/file_utility_bridge.h"
#include "kit/local_storage.h"
#include "kit/share_preference_bridge.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using StorageTest = test::EngineTest;

TEST_F(StorageTest, OnlySharePreferenceWritesThrough) {
    const auto onDisk = [&] {
        return exists(options.platform.folders.persistent) &&
               !is_empty(options.platform.folders.persistent);
    };
    LocalStorage::SetInt("two", 2);
    EXPECT_FALSE(onDisk());
    SharePreference::SaveLong("big", 1LL << 60);
    EXPECT_TRUE(onDisk());

    Restart();
    EXPECT_EQ(LocalStorage::GetLong("big"), 1LL << 60);
    // The stored 2 reads as false although the default is true, so "two" did survive the restart;
    // only a missing key gives the default.
    EXPECT_FALSE(SharePreference::GetBoolean("two", true));
    EXPECT_TRUE(SharePreference::GetBoolean("absent", true));
}

TEST_F(StorageTest, TextsThatDoNotParseGiveTheDefault) {
    using Colours = std::vector<int>;
    LocalStorage::SetObject("colours", Colours{1, 2});
    LocalStorage::SetDouble("ratio", 0.1);
    LocalStorage::SetString("broken", "[1,");

    EXPECT_EQ(LocalStorage::GetObject<Colours>("colours"), (Colours{1, 2}));
    EXPECT_EQ(LocalStorage::GetDouble("ratio"), 0.1);
    EXPECT_EQ(LocalStorage::GetObject("broken", Colours{7}), Colours{7});
    EXPECT_EQ(LocalStorage::GetObject("absent", Colours{7}), Colours{7});
    // The same unreadable text gives the default through LocalStorage but throws through
    // SharePreference.
    EXPECT_EQ(LocalStorage::GetLong("broken", 5), 5);
    EXPECT_THROW(SharePreference::GetLong("broken", 5), Error);
}

TEST_F(StorageTest, TheHostsStoreIsCalledWithExactTypes) {
    std::vector<std::pair<std::string, std::vector<engine::HostValue>>> calls;
    engine::Platform::Get().hostCall = [&](auto, auto method, auto arguments) {
        calls.emplace_back(method, std::vector(arguments.begin(), arguments.end()));
        // The answer is the last argument, which for GetBoolean is the default true, hence the
        // logged "res = True".
        return arguments.back();
    };
    SharePreferenceBridge::SaveLong("a", 1);
    EXPECT_TRUE(SharePreferenceBridge::GetBoolean("U3DSendLog", true));

    // A bare 1 would be an int, so the expected value is spelled out as the 64-bit type.
    const decltype(calls) expected{{"SaveLong", {"a", std::int64_t{1}}},
                                   {"GetBoolean", {"U3DSendLog", true}}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Logged().back().text, "res = True");
}

TEST_F(StorageTest, PathsStayInsideTheirFolders) {
    const engine::Folders& folders = options.platform.folders;
    EXPECT_EQ(Dirs::CacheDir("a"), folders.cache / "Cache/a");
    EXPECT_EQ(Dirs::LocalToWWW("file:///x.bundle"), folders.streaming / "assetspack/x.bundle");
    // Two slashes after the scheme lead to the same path as three.
    EXPECT_EQ(Dirs::LocalToWWW("file://x.bundle"), folders.streaming / "assetspack/x.bundle");
    EXPECT_THROW(Dirs::DataDir("../persistent"), Error);
    EXPECT_THROW(Dirs::LocalToWWW("file"), Error);
}

TEST_F(StorageTest, FilesAreReadAndWrittenInTheBackground) {
    const Path file = TempFolder() / "new/strap.json";
    EXPECT_EQ(FileUtilityBridge::ReadAllTextAsync(file).Result(), std::nullopt);
    // Nothing here creates the folder "new", so the write has to; the byte order mark is gone when
    // the text is read back.
    Await(FileUtilityBridge::WriteAllTextAsync(file, "\uFEFF{}"));
    EXPECT_EQ(Await(FileUtilityBridge::ReadAllTextAsync(file)), "{}");
    EXPECT_THROW(Await(FileUtilityBridge::WriteAllTextAsync(file / "under a file", "")), Error);
}

}  // namespace
}  // namespace diorama
