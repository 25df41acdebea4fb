/*
 * Checks how pools create, reset, keep and return what they are given, for bounded pools, simple
 * stacks, objects that recycle themselves and lists.
 */
#include "entity/pools/cso_pool.h"
#include "entity/pools/object_pool.h"
#include "support/allocations.h"
#include "support/base_test.h"

namespace diorama {
namespace {

using PoolsTest = test::BaseTest;

TEST_F(PoolsTest, ABoundedPoolResetsWhatItHandsOutAndKeepsToTheCapacityOfABase) {
    struct Spark : ICSOPoolObject {
        void OnPODeactivate() override { ++*releases; }
        int* releases = nullptr;
    };
    EXPECT_EQ(CSOPool::GetCapacity<Spark>().MaxLength, 20);
    // The capacity is set on the base class before the pool is made, and it holds for Spark too:
    // three are released, two are kept.
    CSOPool::SetCapacity<ICSOPoolObject>(1, 2);
    BoundedObjectPool<Spark> pool;

    int releases = 0;
    // The array takes all three objects before the first is released, so none is handed out twice.
    // Each is deactivated, including the one that finds no room.
    for (auto&& spark : std::array{pool.Get(), pool.Get(), pool.Get()}) {
        spark->releases = &releases;
        pool.Release(std::move(spark));
    }

    EXPECT_EQ(releases, 3);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.Get()->releases, nullptr);
}

TEST_F(PoolsTest, ASimplePoolIsAStack) {
    // The factory fills the pool with 1, 2 and 3. Allocate takes 3 from the top, Recycle resets it
    // to 30 and puts it back on top, and Clear visits from the top down.
    SimpleObjectPool<int> pool([next = 0]() mutable { return ++next; }, [](int& n) { n *= 10; }, 3);
    pool.Recycle(pool.Allocate());

    std::vector<int> cleared;
    pool.Clear([&](int n) { cleared.push_back(n); });
    EXPECT_THAT(cleared, testing::ElementsAre(30, 2, 1));
    EXPECT_EQ(pool.Allocate(), 4);
}

TEST_F(PoolsTest, AnObjectRecycledTwiceIsHandedOutOnce) {
    struct Ticket : PoolableObject<Ticket> {
        void OnRecycle() override {}
    };
    const auto ticket = Ticket::Allocate();
    ticket->Recycle2Cache();
    ticket->Recycle2Cache();

    EXPECT_EQ(Ticket::Allocate(), ticket);
    EXPECT_NE(Ticket::Allocate(), ticket);
}

TEST_F(PoolsTest, PooledListsComeBackEmptyWithTheirStorage) {
    const auto use = [] {
        auto list = ListPool<int>::Get();
        EXPECT_TRUE(list.empty());
        list.resize(100);
        ListPool<int>::Release(std::move(list));
    };
    // The first use pays for the storage; the second must find it again, or resize would allocate.
    use();
    EXPECT_EQ(test::CountAllocations(use), 0);
}

}  // namespace
}  // namespace diorama
