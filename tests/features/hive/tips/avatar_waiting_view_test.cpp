/*
 * Follows the animation that a waiting member's avatar plays on the first visit, and the moment
 * its tips are allowed. The tests read the avatar's motion, placement and tip component while time
 * runs, along with the stored flag that keeps the animation from playing again. One test lets it
 * finish and visits again; the other destroys the avatar midway.
 */
#include "features/hive/tips/avatar_waiting_view.h"

#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/tips/avatar_tips.h"
#include "kit/local_storage.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

// Made of the group id, a fixed part and the member's id, so each member has a flag of their own
// in each group.
constexpr char kKey[] = "880002_first_hive_waiting_anim_10004";

class HiveAvatarWaitingViewTest : public test::HiveAppTest {
protected:
    HiveAvatarWaitingViewTest() { SkipNotices(); }

    static Ref<CObject> AvatarOf(std::string_view userId) {
        for (const auto& avatar : Zone()->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
            if (!avatar->Destroying() && AvatarHelper::GetSpaceAvatarUid(avatar) == userId) {
                return avatar;
            }
        }
        return nullptr;
    }
    // Also false when the avatar or its tip component is missing, so a false alone does not show
    // that the avatar exists.
    static bool TipsAllowed(std::string_view userId) {
        const auto avatar = AvatarOf(userId);
        const auto tip = avatar ? avatar->GetComp<HiveSpaceAvatarTipComp>() : nullptr;
        return tip && tip->Value();
    }
    // Unlike TipsAllowed it does not check the avatar, which must be there.
    static FurniturePlacement PlacementOf(std::string_view userId) {
        return AvatarOf(userId)->GetComp<SpacePlacementComponent>()->GetPlacement();
    }
    void CloseHive() {
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    }
};

TEST_F(HiveAvatarWaitingViewTest, AWaitingMemberPlaysTheAnimationOnceAndThenGetsTips) {
    EXPECT_FALSE(LocalStorage::GetBool(kKey));
    OpenHive("880002");
    ASSERT_TRUE(
        RunUntil([] { return !Zone()->GetComp<HiveZoneNeedShowNewTip>()->NeedShowNewTip(); }));
    ASSERT_TRUE(RunUntil([] { return TipsAllowed("10002"); }));
    EXPECT_TRUE(TipsAllowed("10005"));  // Full members at once.
    EXPECT_FALSE(TipsAllowed("10004"));
    EXPECT_TRUE(LocalStorage::GetBool(kKey));  // Stored before it plays.

    ASSERT_TRUE(RunUntil([] {
        return AvatarOf("10004")->GetComp<AvatarMotionComponent>()->Motion().contains(
            HiveAvatarWaitingView::kWaitingAnimAssetId);
    }));
    // While it plays, the avatar has a placement and size of its own; afterwards it has to be at
    // its resting place, (9, 0, 6), turned once and facing Y.
    const auto playing = PlacementOf("10004");
    EXPECT_EQ(playing.Position, Vector3Int(0, 0, 4));
    EXPECT_EQ(playing.Direction, FaceDirection::FaceX);
    EXPECT_EQ(AvatarOf("10004")->GetComp<SizeComponent>()->size(), Vector3Int(2, 12, 8));
    // The avatar changes meanwhile: its tips still wait for the animation's end.
    AvatarOf("10004")->GetComp<CreateCompleteComponent>()->ForceDirty();
    RunFrames(3);
    EXPECT_FALSE(TipsAllowed("10004"));

    // Runs a little past the animation's length, so the step that ends it has surely had its turn.
    RunSeconds(HiveAvatarWaitingView::kWaitingAnimSeconds + 0.2);
    EXPECT_TRUE(TipsAllowed("10004"));
    const auto rest = PlacementOf("10004");
    EXPECT_EQ(rest.Position, Vector3Int(9, 0, 6));
    EXPECT_EQ(rest.Rotation, ObjRotation::Turn1);
    EXPECT_EQ(rest.Direction, FaceDirection::FaceY);
    EXPECT_FALSE(AvatarOf("10004")->GetComp<AvatarMotionComponent>()->Motion().contains(
        HiveAvatarWaitingView::kWaitingAnimAssetId));
    CloseHive();

    // The next visit shows the tips at once.
    OpenHive("880002");
    ASSERT_TRUE(RunUntil([] { return TipsAllowed("10004"); }, 30));
}

TEST_F(HiveAvatarWaitingViewTest, AnAvatarGoneDuringTheAnimationIsLeftAlone) {
    OpenHive("880002");
    ASSERT_TRUE(RunUntil([] {
        const auto avatar = AvatarOf("10004");
        return avatar && avatar->GetComp<AvatarMotionComponent>()->Motion().contains(
                             HiveAvatarWaitingView::kWaitingAnimAssetId);
    }));
    // Held weakly so that the test itself does not keep the destroyed avatar alive.
    const Weak<CObject> avatar = AvatarOf("10004");
    avatar.Lock()->Destroy();
    // Passes the time at which the animation would have ended, when the view has to cope with the
    // avatar being gone.
    RunSeconds(HiveAvatarWaitingView::kWaitingAnimSeconds + 0.2);
    EXPECT_FALSE(TipsAllowed("10004"));
    EXPECT_TRUE(LocalStorage::GetBool(kKey));  // Not replayed on this device.
}

}  // namespace
}  // namespace diorama
