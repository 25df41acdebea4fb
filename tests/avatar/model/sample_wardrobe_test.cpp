/*
 * Puts actors through the sample pack: one actor tries on the dress assets of the catalogue in
 * turn, and two pooled actors compete for one default pose. Both tests wait for WaitInit before
 * they dress or animate an actor.
 */
#include "avatar/animation/animation_lookup.h"
#include "avatar/animation/animation_player.h"
#include "avatar/model/actor_pool.h"
#include "avatar/model/avatar.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "services/assets/service_asset_mgr.h"
#include "support/avatar/mannequin_test.h"

namespace diorama {
namespace {

using SampleWardrobeTest = test::SamplePackTest;

TEST_F(SampleWardrobeTest, EveryDressAssetCanBeWorn) {
    const auto actor = New<Actor>(test::UserWearing({}), BusinessType::UserAvatar);
    Await(actor->WaitInit());
    int tried = 0;
    for (const auto& [id, row] : SchemaTool::GetTable<::Asset::AssetList, std::string>()) {
        // Rows whose id gives a zero slot type are not worn, so they are passed over and not
        // counted.
        if (!AssetSlot::Of(id).slotType) continue;
        const auto status =
            ServiceAssetMgr::Instance()->GetResourceStatus(id, BusinessType::Global);
        // Starts again from the default look, so that the previous asset cannot affect this one.
        actor->ClearToDefault();
        Await(WhenDone(actor->Add(id)));
        // The bool counts as a number: a valid resource must give one entry, one of any other
        // status none.
        EXPECT_EQ(actor->GetAvatar()->GetDressupFromAssetIds({id}).size(),
                  status == ResourceStatus::ResourceValid)
            << id;
        ++tried;
    }
    // Keeps the test from passing on an empty or mostly skipped table.
    EXPECT_GT(tried, 30);
}

TEST_F(SampleWardrobeTest, DefaultPoseGoesToTheFirstWhoAsksAndEndsWithItsLoan) {
    const auto pool = ActorPool::Instance();
    const auto first = pool->GetActor(test::UserWearing({}), BusinessType::Snapshot);
    const auto second = pool->GetActor(test::UserWearing({}), BusinessType::Snapshot);
    Await(WhenAll(first->WaitInit(), second->WaitInit()));

    // Not awaited: having asked first must be enough to hold the pose by the time the second
    // request is done.
    pool->LoadDefaultAnimAndPlay(first);
    Await(pool->LoadDefaultAnimAndPlay(second));
    const auto& pose = *AvatarHelper::GetAnimation("203894894882910209", 0, 0);
    EXPECT_TRUE(first->AvatarAnimPlayer()->IsAnimationInPool(pose));
    EXPECT_FALSE(second->AvatarAnimPlayer()->IsAnimationInPool(pose));

    Await(pool->Release(first));
    EXPECT_EQ(pool->GetNode()->ChildCount(), 1);
}

}  // namespace
}  // namespace diorama
