/*
 * Checks that two overlapping requests for a gift box are served in turn under one lock, each with
 * its own box, and that a failed load hands its error to the caller and releases that lock.
 */
#include "space/elements/gift_box_pool.h"

#include <gtest/gtest.h>

#include "support/pack/sample_pack.h"

namespace diorama {
namespace {

class GiftBoxPoolTest : public test::SamplePackTest {};

TEST_F(GiftBoxPoolTest, CallersAtOnceAreServedOneAfterTheOtherWithABoxEach) {
    auto first = GIftBoxPool::GetGiftBox();
    auto second = GIftBoxPool::GetGiftBox();
    EXPECT_TRUE(GIftBoxPool::Get().locker);
    ASSERT_TRUE(RunUntil([&] { return first.IsDone(); }));
    // The second load starts only once the first has let go.
    EXPECT_FALSE(second.IsDone());
    const auto a = first.Result();
    const auto b = Await(second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->Find("QX_gr_giftc_01_mod/QX_gr_giftc_01_mod"));
    EXPECT_FALSE(GIftBoxPool::Get().locker);
    a->Destroy();
    b->Destroy();
}

/// Without the tables every load throws.
class GiftBoxPoolWithoutPackTest : public test::HostTest {};

TEST_F(GiftBoxPoolWithoutPackTest, AFailedLoadPassesItsErrorOnAndFreesTheLock) {
    // Two rounds, because a lock left held by the first failure would show as a second request
    // that never finishes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto failed = GIftBoxPool::GetGiftBox();
        ASSERT_TRUE(RunUntil([&] { return failed.IsDone(); }));
        EXPECT_THROW(failed.Result(), std::exception);
        EXPECT_FALSE(GIftBoxPool::Get().locker);
    }
}

}  // namespace
}  // namespace diorama
