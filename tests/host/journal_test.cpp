/*
 * Runs a journal of five records through partial forgetting, claims and error collection. SetUp
 * adds them at positions 0 to 4 and claims the error at position 2 before each test. Positions
 * count the records ever added, so forgetting shrinks the list of entries but not the end.
 */
#include "host/peer/journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace host {
namespace {

using testing::ElementsAre;

class JournalTest : public testing::Test {
protected:
    void SetUp() override {
        for (const Json& record :
             {Json{{"message", "a"}}, Json{{"error", "lost"}}, Json{{"error", "seen"}},
              Json{{"message", "b"}}, Json{{"message", "a"}}}) {
            journal.Add(record);
        }
        std::size_t position = 0;
        ASSERT_NE(journal.Claim({{"error", "seen"}}, position), nullptr);
    }

    Journal journal;
};

TEST_F(JournalTest, PositionsOutliveTheRecordsForgottenBeforeThem) {
    journal.Forget(4);
    EXPECT_EQ(journal.End(), 5u);
    EXPECT_EQ(journal.Entries().size(), 1u);
    EXPECT_EQ(journal.Find({{"message", "*"}}).size(), 1u);

    // Position 1 is already forgotten, and so is the "b" at 3: the search finds nothing and moves
    // the position to the end, 5.
    std::size_t stale = 1;
    EXPECT_EQ(journal.Claim({{"message", "b"}}, stale), nullptr);
    EXPECT_EQ(stale, 5u);
    std::size_t position = 3;
    EXPECT_NE(journal.Claim({{"message", "a"}}, position), nullptr);

    journal.Add({{"message", "c"}});
    EXPECT_NE(journal.Claim({{"message", "c"}}, position), nullptr);
    EXPECT_EQ(position, 6u);
}

TEST_F(JournalTest, AnErrorNothingClaimedIsTakenAfterItIsForgotten) {
    journal.Forget(2);
    journal.Add({{"error", "late"}});
    journal.Forget(99);
    EXPECT_EQ(journal.End(), 6u);
    // "seen" is missing because SetUp claimed it.
    EXPECT_THAT(journal.TakeErrors(), ElementsAre("lost", "late"));
    EXPECT_THAT(journal.TakeErrors(), ElementsAre());
}

}  // namespace
}  // namespace host
