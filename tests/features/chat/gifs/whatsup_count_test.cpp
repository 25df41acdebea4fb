/*
 * Checks how counter texts are read and written: no x means 1, a piece after the x that is not
 * wholly a number gives no count, and a second x ends the piece, so x5x6 reads as 5.
 */
#include "features/chat/gifs/whatsup_count.h"

#include <gtest/gtest.h>

namespace diorama {
namespace {

TEST(WhatsUpCountTest, ACounterTextReadsAsThePieceAfterItsFirstX) {
    const struct {
        const char* text;
        std::optional<int> count;
    } cases[] = {
        {"x5", 5},
        {"x0", 0},
        {"x999", 999},
        {"x1500", 1500},
        {"7", 1},
        {"", 1},
        {"3x4", 4},
        {"x5x6", 5},
        {"x", std::nullopt},
        {"xq", std::nullopt},
        {"x5a", std::nullopt},
    };
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(WhatsUpCount::Read(text), count);
    }
}

// Only the shown text is capped. The stored one keeps 1500, so a later burst can go on from the
// true count.
TEST(WhatsUpCountTest, CountsAreStoredWholeAndShownUpTo999) {
    EXPECT_EQ(WhatsUpCount::Format(1500), "x1500");
    EXPECT_EQ(WhatsUpCount::Shown(1500), "x999");
    EXPECT_EQ(WhatsUpCount::Shown(999), "x999");
    EXPECT_EQ(WhatsUpCount::Shown(2), "x2");
}

}  // namespace
}  // namespace diorama
