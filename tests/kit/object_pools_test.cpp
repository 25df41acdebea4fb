/*
 * Follows objects through the pool: taken, initialised, released, taken again. Each take gives the
 * object a new Id from one count shared by all types, and a release resets it to -1.
 */
#include "kit/object_pools.h"

#include "support/base_test.h"

namespace diorama {
namespace {

struct Cup : Object, IPoolable {
    void OnBeforePush2Pool() override { ++washes; }
    void InitInstance() override { drink = "water"; }
    void InitInstance(const Args& args) override { drink = args.Get<std::string>(0); }

    std::string drink;
    int washes = 0;
};

struct Mug : Cup {};

using ObjectPoolsTest = test::BaseTest;

TEST_F(ObjectPoolsTest, HandsObjectsOutOldestFirstByConcreteTypeAndNumbersThem) {
    const auto first = ObjectPoolsFacade::GetInstance<Cup>();
    const auto second = ObjectPoolsFacade::GetInstance<Cup>({"tea"});
    EXPECT_EQ(first->drink + second->drink, "watertea");

    // Released before the cups, yet never handed out as a Cup, because pools go by concrete type.
    ObjectPoolsFacade::ReleaseIns(ObjectPoolsFacade::GetInstance<Mug>());
    for (const auto& cup : {first, first, second}) ObjectPoolsFacade::ReleaseIns(cup);
    EXPECT_EQ(first->washes, 1);
    EXPECT_EQ(first->Id, -1);

    EXPECT_EQ(ObjectPoolsFacade::GetInstance<Cup>({"milk"}), first);
    EXPECT_EQ(first->drink, "milk");
    // The takes so far were first 0, second 1, the Mug 2, so this is 3.
    EXPECT_EQ(first->Id, 3);

    ObjectPoolsFacade::Module().ClearPool(TypeOf<Cup>());
    const auto fresh = ObjectPoolsFacade::GetInstance<Cup>();
    // The test still holds second, so its address cannot be reused and the comparison is
    // meaningful.
    EXPECT_NE(fresh, second);
    EXPECT_EQ(fresh->Id, 4);
}

}  // namespace
}  // namespace diorama
