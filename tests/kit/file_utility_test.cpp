#include "kit/file_utility.h"

#include <thread>

#include "support/base_test.h"

namespace diorama {
namespace {

using FileUtilityTest = test::BaseTest;

std::vector<Path> Entries(const Path& folder) {
    std::vector<Path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        entries.push_back(entry.path().filename());
    }
    return entries;
}

// The stickers' folder is deleted so, and filled again at once by the next batch.
TEST_F(FileUtilityTest, AFolderDeletedInTheBackgroundLeavesTheNewOneOfItsNameAlone) {
    const Path root = TempFolder() / "stickers";
    for (int round = 0; round < 20; ++round) {
        for (int file = 0; file < 50; ++file) {
            WriteFileAtomically(root / fmt::format("{}/{}.png", file % 5, file), "old");
        }
        DirectoryUtil::DeleteDirectoryInBackground(root);
        WriteFileAtomically(root / "new.png", std::to_string(round));
        EXPECT_EQ(ReadFile(root / "new.png"), std::to_string(round));
        std::filesystem::remove(root / "new.png");
    }
    DirectoryUtil::DeleteDirectoryInBackground(TempFolder() / "none");

    // The removing threads end by themselves; until then only their own folders are left.
    for (int wait = 0; wait < 500 && Entries(TempFolder()).size() > 1; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(Entries(TempFolder()), testing::ElementsAre("stickers"));
    EXPECT_THAT(Entries(root), testing::IsEmpty());
}

}  // namespace
}  // namespace diorama
