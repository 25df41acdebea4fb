/*
 * Covers what an avatar keeps and drops when it starts another animation or takes another seat:
 * whatever uses the same body parts gives way, the rest stays. InteractConflic returns the outcome
 * as maps of seats, holds and motions with a size and the furniture to remove, and leaves the
 * avatar as it was. SetAvatarFurnitureInteract and the motion component apply such changes
 * directly. The fixture sets out a bean bag, a cocoa and one avatar, and the tests seat it or fill
 * its hands as they need.
 */
#include <gmock/gmock.h>

#include "space/interaction/avatar_builder.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/interaction_fixture.h"

namespace diorama {
namespace {

using test::Record;
namespace Plays = test::Plays;

class ConflictTest : public test::InteractionTest {
protected:
    ConflictTest() {
        bag = AddFurniture(Record("bag", Plays::BeanBag, {4, 0, 20}));
        cocoa = AddFurniture(Record("cocoa", Plays::Cocoa, {20, 0, 20}));
        avatar = AddAvatar("a", {0, 0, 0});
    }

    /// Seated on its own bean bag.
    void SitOnBag() {
        // Two records are made: the bag component notes the furniture as the avatar's own, and
        // Interact seats the avatar on it. The results are checked for both.
        avatar->GetComp<AvatarBagSitFurnitureComponent>()->SetSit("bag", 0, 0);
        interact->Interact(bag, avatar, 0, 0);
    }

    Ref<CObject> bag, cocoa, avatar;
};

TEST_F(ConflictTest, AFaceEmotionKeepsTheSeat) {
    SitOnBag();
    const auto result = interact->InteractConflic(avatar, Plays::Wave, 0);
    EXPECT_TRUE(result.sit.Find("bag"));
    EXPECT_TRUE(result.motion.Find(Plays::Wave));
    EXPECT_TRUE(result.needRemoveFurnitures.empty());
    // An avatar that keeps its seat gets no size of its own. Once a posture makes it leave, as in
    // the next test, the size is (4,9,4).
    EXPECT_EQ(result.size, Vector3Int(0, 0, 0));
    // Nothing of the avatar changed.
    EXPECT_TRUE(avatar->GetComp<AvatarMotionComponent>()->Motion().empty());
}

TEST_F(ConflictTest, AnOverlappingPostureLeavesTheSeatAndItsBagChair) {
    SitOnBag();
    // Pose uses the whole body and so overlaps the trunk that the bean bag's animation takes.
    // Variant 1 is asked for to see that the index is carried into the result.
    const auto result = interact->InteractConflic(avatar, Plays::Pose, 1);
    EXPECT_TRUE(result.sit.empty());
    EXPECT_FALSE(result.bagFurniture.Find("bag"));
    EXPECT_THAT(result.needRemoveFurnitures, testing::ElementsAre(bag));
    EXPECT_EQ(result.motion.at(Plays::Pose).AnimIndex, 1);
    EXPECT_EQ(result.size, Vector3Int(4, 9, 4));
}

TEST_F(ConflictTest, ASeatFromTheBagSizesAStandingAvatar) {
    interact->Interact(cocoa, avatar, 0, 0);
    const auto result = interact->InteractConflic(avatar, Plays::BeanBag, 0);
    EXPECT_EQ(result.size, Vector3Int(4, 3, 4));
    // The mug keeps to the hands, the seat to the trunk: the mug stays.
    EXPECT_TRUE(result.hold.Find("cocoa"));
}

TEST_F(ConflictTest, SittingElsewhereKeepsTheBagStoolAndDropsWhatConflicts) {
    const auto other = AddFurniture(Record("other", Plays::BeanBag, {12, 0, 20}));
    SitOnBag();
    interact->Interact(cocoa, avatar, 0, 0);
    avatar->GetComp<AvatarMotionComponent>()->SetMotionInfo(Plays::Pose, 0, false);
    ASSERT_TRUE(interact->SetAvatarFurnitureInteract(avatar, other));

    // Changing seats is milder than taking up a posture: the avatar's own bag stays in the room
    // and in its bag component.
    EXPECT_TRUE(room.Furniture("bag"));
    EXPECT_TRUE(avatar->GetComp<AvatarBagSitFurnitureComponent>()->TryGetSit("bag"));
    EXPECT_TRUE(SitOf(avatar).Find("other"));
    // A seat is recorded on both sides, by furniture id on the avatar and by the avatar's room id
    // on the furniture.
    EXPECT_TRUE(SitOf(other).Find("room_a"));
    EXPECT_TRUE(avatar->GetComp<AvatarInteractComponent>()->Hold.Find("cocoa"));
    EXPECT_FALSE(avatar->GetComp<AvatarMotionComponent>()->Motion().Find(Plays::Pose));
}

TEST_F(ConflictTest, TheModelFormWorksOnACopy) {
    SitOnBag();
    const auto model = AvatarBuilder::Export(avatar);
    model->Motion->insert_or_assign(Plays::Wave, {.AnimIndex = 0});
    const auto resolved = AvatarHelper::InteractConflic(room.cso, *model, Plays::Pose, 0);
    EXPECT_TRUE(resolved->SitOn->empty());
    EXPECT_TRUE(resolved->BagFurniture->empty());
    EXPECT_TRUE(resolved->Motion->Find(Plays::Pose));
    // Wave was put into the model first to show that a whole-body posture clears motions as well
    // as the seat. The input model still has its seat afterwards.
    EXPECT_FALSE(resolved->Motion->Find(Plays::Wave));
    EXPECT_TRUE(model->SitOn->Find("bag"));
}

TEST_F(ConflictTest, MotionsGiveWayToWhatTheyOverlap) {
    auto& motion = *avatar->GetComp<AvatarMotionComponent>();
    motion.SetMotionInfo(Plays::Wave, 0, true);
    motion.SetMotionInfo(Plays::SitDown, 0, true);
    EXPECT_EQ(motion.Motion().size(), 2u);  // Head and hands beside trunk and legs.
    // Pose overlaps both earlier motions, so the count falls from two to one.
    motion.SetMotionInfo(Plays::Pose, 1, true);
    EXPECT_EQ(motion.Motion().size(), 1u);
    EXPECT_EQ(motion.AssetId(), Plays::Pose);

    // An empty id and an absent one change nothing; clearing always tells.
    RunFrames(1);
    // The frame just run has cleared the dirty mark left by the changes above, so the check below
    // concerns these two calls alone.
    motion.SetMotionInfo("", 0, true);
    motion.RemoveMotionId("absent");
    EXPECT_FALSE(motion.IsDirty());
    motion.ClearMotion();
    motion.ClearMotion();
    EXPECT_TRUE(motion.IsDirty());

    motion.SetValue(std::nullopt);
    AvatarHelper::SetAvatarDefaultMotion(motion);
    EXPECT_TRUE(motion.Motion().Find(Plays::Stand));
}

TEST_F(ConflictTest, VariantCountsAndSingleVariants) {
    EXPECT_EQ(AvatarHelper::GetAnimationCountByAssetID(Plays::Hop, 0), 1);
    EXPECT_EQ(AvatarHelper::GetAnimationCountByAssetID(Plays::Pose, 0), 2);
    // The bean bag has one seat, so index 3 is out of range and counts zero variants instead of
    // failing.
    EXPECT_EQ(AvatarHelper::GetAnimationCountByAssetID(Plays::BeanBag, 3), 0);
    EXPECT_TRUE(AvatarHelper::CheckIsOnlyAnimation(Plays::Wave));
    EXPECT_FALSE(AvatarHelper::CheckIsOnlyAnimation(Plays::Pose));
    EXPECT_TRUE(AvatarHelper::CheckIsOnlyAnimation(Plays::Cocoa));
    EXPECT_TRUE(AvatarHelper::IsHoldProp(Plays::Cocoa));
    EXPECT_TRUE(AvatarHelper::IsSitProp(Plays::BeanBag));
}

}  // namespace
}  // namespace diorama
