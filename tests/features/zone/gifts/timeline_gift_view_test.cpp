/*
 * Checks the effect and the camera that go with the timeline's current gift in the user's own
 * zone. A change of the current id loads an effect, puts it over the owner's head and moves the
 * camera in; closing the timeline removes the effect and restores the framing. Some tests go
 * through the host's messages, while those about timing write to the shared data component
 * directly. Since loading takes several frames, they also check that a late load leaves nothing
 * behind.
 */
#include "features/zone/gifts/timeline_gift_view.h"

#include "engine/render/particle_system.h"
#include "features/zone/gifts/gift_timeline_ability.h"
#include "services/assets/service_asset_mgr.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/elements/zone_gift_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "support/zone/visit_test.h"

namespace diorama {
namespace {

/// The own zone full screen, with the three effect gifts of 10001 counted.
class TimelineGiftViewTest : public test::VisitTest {
protected:
    TimelineGiftViewTest() {
        OpenZone("10001", 1);
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(RunUntil([] { return Data()->unreadNum == 3; }));
    }

    static Ref<PersonalZoneGiftTimeLineDataComponent> Data() {
        return Zone()->GetComp<PersonalZoneGiftTimeLineDataComponent>();
    }
    static Ref<PersonalZoneTimeLineGiftView> View() {
        return Zone()->GetView<PersonalZoneTimeLineGiftView>();
    }
    static Ref<AvatarPosInfoComponent> OwnerPos() {
        const auto avatar = Zone()->GetChildByKey<AvatarUserIdComponent>(
            AvatarHelper::RealUid2SpaceUid("10001", "10001"));
        // Null when the owner's avatar is not in the zone, so callers check it first.
        return avatar ? avatar->GetComp<AvatarPosInfoComponent>() : nullptr;
    }
    /// How many effect instances stand under the zone.
    static int Effects() {
        int count = 0;
        for (const auto& child : Zone()->Transform()->Children()) {
            if (child->Find(EffectGiftInstance::kIdleName)) ++count;
        }
        return count;
    }
};

TEST_F(TimelineGiftViewTest, TheCurrentGiftRestsOverTheOwnersHead) {
    ASSERT_TRUE(OwnerPos());
    Message("giftTimeLineChange", {{"id", "e2"}});
    ASSERT_TRUE(RunUntil([] { return View()->CurrentEffect() != nullptr; }));
    const auto effect = View()->CurrentEffect();
    EXPECT_LT(glm::distance(effect->Position(), OwnerPos()->GetHeadPoint()), 0.02f);
    // In the timeline the effect appears at rest straight away, without the flight that a sent
    // gift makes.
    EXPECT_TRUE(effect->Find(EffectGiftInstance::kIdleName)->ActiveSelf());
    EXPECT_FALSE(effect->Find(EffectGiftInstance::kFlyName)->ActiveSelf());
    // Its hearts are in the air.
    RunSeconds(1);
    std::size_t hearts = 0;
    // The particles may be spread over several systems below the effect, so they are added up.
    for (const auto& system : effect->GetComponentsInChildren<engine::ParticleSystem>()) {
        hearts += system->Particles().size();
    }
    EXPECT_GT(hearts, 5u);

    // It is not attached: it stays where it appeared.
    const Vector3 where = effect->Position();
    // Shifts the owner one unit to the side; the exact comparison below would notice an effect
    // that followed even slightly.
    OwnerPos()->root()->SetPosition(OwnerPos()->root()->Position() + Vector3(1, 0, 0));
    RunFrames(3);
    EXPECT_EQ(effect->Position(), where);

    // The next gift takes its place; closing takes it away.
    Message("giftTimeLineChange", {{"id", "e1"}});
    ASSERT_TRUE(
        RunUntil([&] { return View()->CurrentEffect() && View()->CurrentEffect() != effect; }));
    EXPECT_TRUE(effect->Destroyed());
    EXPECT_EQ(Effects(), 1);
    Message("giftTimeLineDisappear", host::Json::object());
    RunFrames(2);
    EXPECT_FALSE(View()->CurrentEffect());
    EXPECT_EQ(Effects(), 0);
}

TEST_F(TimelineGiftViewTest, TheCameraGoesBackToItsFramingWhenTheTimelineCloses) {
    const auto camera = FindZoneCamera(Zone());
    ASSERT_TRUE(camera);
    const auto data = camera->GetComp<CameraDataComponent>();
    // Lets the camera settle after the zone has opened; a framing noted while it still moves could
    // not be met again later.
    RunSeconds(2);
    const CameraParamters before = data->Shadow();

    // Two gifts in a row close in on the owner; the framing kept is the one before the first.
    Message("giftTimeLineChange", {{"id", "e1"}});
    RunSeconds(2);
    // Comes without a close in between. If each gift saved the framing anew, this one would save
    // the close-up, and closing would go back to that.
    Message("giftTimeLineChange", {{"id", "e2"}});
    RunSeconds(2);
    // Shows that the camera has really moved; otherwise the comparison after closing would hold
    // for a camera that never did anything.
    ASSERT_FALSE(data->Shadow().CustomEqual(before));

    Message("giftTimeLineDisappear", host::Json::object());
    RunSeconds(3);
    EXPECT_TRUE(data->Shadow().CustomEqual(before))
        << "size " << data->Shadow().Size << " for " << before.Size;
    EXPECT_FALSE(data->IsFocus);

    // A showing after that keeps its own framing again.
    Message("giftTimeLineChange", {{"id", "e3"}});
    // The second showing must save and restore the framing by itself, with nothing left over from
    // the first.
    RunSeconds(2);
    Message("giftTimeLineDisappear", host::Json::object());
    RunSeconds(3);
    EXPECT_TRUE(data->Shadow().CustomEqual(before));
}

TEST_F(TimelineGiftViewTest, OnlyTheNewestOfQuickChangesShows) {
    // Both changes arrive in the frame in which the first effect still loads.
    Data()->SetCurrentEffectID("e1");
    // One frame is enough for the view to notice the id and start loading, but the effect is not
    // there yet when the second id comes.
    RunFrames(1);
    Data()->SetCurrentEffectID("e2");
    RunFrames(1);
    ASSERT_TRUE(RunUntil([] { return View()->CurrentEffect() != nullptr; }));
    // If the load for e1 finished late and still put up its effect, it would appear in these
    // frames and the count would be 2.
    RunFrames(30);
    EXPECT_EQ(Effects(), 1);
}

TEST_F(TimelineGiftViewTest, ClosingDuringTheLoadLeavesNoEffect) {
    Data()->SetCurrentEffectID("e2");
    RunFrames(1);
    Data()->SetHiden();
    // Leaves the load time to finish after the close, which is when a forgotten effect would turn
    // up.
    RunFrames(60);
    EXPECT_FALSE(View()->CurrentEffect());
    EXPECT_EQ(Effects(), 0);
}

TEST_F(TimelineGiftViewTest, WithoutTheOwnAvatarOnlyTheCameraMoves) {
    const auto avatar = Zone()->GetChildByKey<AvatarUserIdComponent>(
        AvatarHelper::RealUid2SpaceUid("10001", "10001"));
    ASSERT_TRUE(avatar);
    // The effect is placed by the owner's head, so without the avatar there is no place for it and
    // none may appear.
    avatar->Destroy();
    RunFrames(2);
    Message("giftTimeLineChange", {{"id", "e2"}});
    RunFrames(30);
    EXPECT_FALSE(View()->CurrentEffect());
    EXPECT_EQ(Effects(), 0);
}

}  // namespace
}  // namespace diorama
