/*
 * Follows the beginner's guide through its three steps and checks that its progress survives in
 * local storage. Tapping the photo wall's bubble stores 1 and brings up the tip for decorating,
 * finishing the decoration stores 2 and brings up the bubble over the user's avatar, and tapping
 * that stores 3 and ends the guide. The stored number decides which tip a zone shows, and it moves
 * up by one step at a time. A friend's zone neither shows nor stores anything.
 */
#include "features/zone/guide/new_user_ability.h"

#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "features/zone/camera/camera.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/guide/new_user_tips.h"
#include "features/zone/states/edit_state.h"
#include "kit/local_storage.h"
#include "space/interaction/avatar_components.h"
#include "space/tips/ui_tips.h"
#include "support/near.h"
#include "support/zone/visit_test.h"

namespace diorama {
namespace {

// The key ends in the user's id, so each user has their own progress.
constexpr char kKey[] = "PersonalZoneNewUserProgressKey10001";

class GuideTest : public test::VisitTest {
protected:
    static Ref<PersonalZoneNewUserAbility> Guide() {
        return Zone()->GetAbility<PersonalZoneNewUserAbility>();
    }
    /// Where a world point shows; the camera draws straight along its view, so a tip on the
    /// canvas plane shows where its world point would.
    static Vector2 ScreenOf(const Vector3& world) {
        const auto camera = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
        return Vector2(camera->WorldToScreenPoint(world));
    }
    static bool EditTipShown() {
        const auto view = PageView();
        // Counts as not shown while there is no page view yet.
        return view && view->viewRef->EdtiTip->GetNode()->ActiveSelf();
    }
};

TEST_F(GuideTest, TheThreeStepsFollowWhatTheUserDoesAndAreStoredForTheUser) {
    OpenZone("10001", 1);
    RunFrames(20);  // The fade-in.
    const auto wallTip = Guide()->ContainerTip();
    ASSERT_TRUE(wallTip);
    EXPECT_FALSE(Guide()->UserTip());
    const auto wall = PersonalZoneNewUserAbility::FirstPhotoWall(Zone());
    ASSERT_TRUE(wall);
    // The bubble stands at an offset of (2, 1, 0) from the wall's position. Both points are
    // compared on the screen, to within one unit.
    EXPECT_THAT(
        ScreenOf(wallTip->GetNode()->Position()),
        ::test::IsWithin(
            ScreenOf(*PersonalZoneNewUserAbility::WallPosition(wall) + Vector3(2, 1, 0)), 1.0f));

    // Tapping the bubble is tapping the wall.
    wallTip->viewRef->Content->onClick();
    RunFrames(3);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(LocalStorage::GetInt(kKey, -1), 1);
    EXPECT_FALSE(Guide()->ContainerTip());
    EXPECT_TRUE(EditTipShown());

    // Decorating, done: the panel closes, and the room's avatars come back with the saved room.
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterEditState = true;
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneEditState>(); }));
    // The edit panel needs time to open before it can be fetched and its button pressed.
    RunSeconds(1);
    MyApp::UI()->GetFirst<PersonalZoneEditStatePanel>()->OnClickDone();
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZonePreviewState>(); }));
    // The bubble hangs over the avatar, which returns with the saved room, so it can appear later
    // than the preview state.
    ASSERT_TRUE(RunUntil([] { return Guide()->UserTip() != nullptr; }));
    RunFrames(20);
    EXPECT_EQ(LocalStorage::GetInt(kKey, -1), 2);
    EXPECT_FALSE(EditTipShown());
    const auto avatarTip = Guide()->UserTip();
    ASSERT_TRUE(avatarTip);
    const auto avatar = PersonalZoneNewUserAbility::OwnAvatar(Zone());
    ASSERT_TRUE(avatar);
    EXPECT_THAT(
        ScreenOf(avatarTip->GetNode()->Position()),
        ::test::IsWithin(ScreenOf(avatar->GetComp<AvatarPosInfoComponent>()->GetHeadPoint() +
                                  Vector3(0, 0.5f, 0)),
                         1.0f));
    // It stands clear of the head: its tail's tip is above the top of the head's mesh, where the
    // bow sits.
    float bubbleFoot = 1e9f;
    const auto tail = avatarTip->GetNode()->Find("Root/Content/Tail");
    ASSERT_TRUE(tail);
    // Screen y grows upward here, so the smallest y among the corners is the lowest point of the
    // tail.
    for (const Vector3& corner : tail->GetComponent<engine::RectTransform>()->WorldCorners()) {
        bubbleFoot = std::min(bubbleFoot, ScreenOf(corner).y);
    }
    const auto head = avatar->Transform()->FindDeep("head");
    ASSERT_TRUE(head && head->GetComponent<engine::Renderer>());
    const Bounds box = head->GetComponent<engine::Renderer>()->WorldBounds();
    // The middle of the top face of the head's bounding box, which also takes in what sticks out
    // above the head.
    const Vector3 crown((box.Min().x + box.Max().x) / 2, box.Max().y,
                        (box.Min().z + box.Max().z) / 2);
    EXPECT_GT(bubbleFoot, ScreenOf(crown).y + 20);

    avatarTip->viewRef->Content->onClick();
    RunFrames(3);
    EXPECT_EQ(LocalStorage::GetInt(kKey, -1), 3);
    EXPECT_FALSE(Guide()->UserTip());

    // Once finished, nothing comes back. The wall's tap opened its feed page over the zone.
    for (int page = 0; page < 3 && Zone(); ++page) {
        phone.pages.Close();
        RunFrames(5);
    }
    ASSERT_FALSE(Zone());
    // A newly opened zone has to take its progress from storage, where it finds the 3 and shows no
    // tip.
    OpenZone("10001", 1);
    RunFrames(20);
    EXPECT_FALSE(Guide()->ContainerTip());
    EXPECT_FALSE(Guide()->UserTip());
    EXPECT_FALSE(EditTipShown());
}

TEST_F(GuideTest, OnlyTheVeryNextStepIsTaken) {
    struct Case {
        int stored, reached, kept;
    };
    // From 0, a jump to 3 or 2 is refused; from 1, a repeat of 1 and a step back to 0 change
    // nothing; 1 to 2 and 2 to 3 are taken.
    const Case cases[] = {{0, 3, 0}, {0, 2, 0}, {1, 1, 1}, {1, 0, 1}, {1, 2, 2}, {2, 3, 3}};
    OpenZone("10001", 0);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.stored) + " -> " + std::to_string(test.reached));
        LocalStorage::SetInt(kKey, test.stored);
        // Comes after the write, so that the guide starts this row from the stored number and not
        // from where the row before ended.
        Guide()->TryToShowNewUserTips(true);
        Guide()->SetNewUserProgress(test.reached);
        EXPECT_EQ(LocalStorage::GetInt(kKey, -1), test.kept);
        // The guide's own number must agree with the stored one, also after a refused step.
        EXPECT_EQ(Guide()->Progress(), test.kept);
    }
}

TEST_F(GuideTest, AGuestsZoneShowsAndStoresNothing) {
    OpenZone("10002", 1);
    RunFrames(20);
    EXPECT_FALSE(Guide()->ContainerTip());
    Guide()->SetNewUserProgress(1);
    // Asks whether the key exists at all, since a stored 0 would already be too much.
    EXPECT_FALSE(LocalStorage::Contains(kKey));
    // Looks into the tips layer itself, so a bubble that the guide does not hold on to would be
    // found too.
    const auto tips = Zone()->GetContext<UITips2dContext>()->Tips2d();
    EXPECT_TRUE(tips->Get<PersonalZoneContainerNewUserTip>().empty());
    EXPECT_TRUE(tips->Get<PersonalZoneNewUserTip>().empty());
}

TEST_F(GuideTest, LeavingTheStateFadesTheBubbleAndTheCardClosesIt) {
    OpenZone("10001", 1);
    RunFrames(20);
    const auto tip = Guide()->ContainerTip();
    ASSERT_TRUE(tip);
    Guide()->TryToHideTips();
    RunFrames(20);
    // Hiding leaves the same bubble object in place, so the guide still holds it after the fade.
    EXPECT_EQ(Guide()->ContainerTip(), tip) << "faded, not closed";
    // The state deactivated: the bubble of the step closes.
    Guide()->TryToShowNewUserTips(false);
    // No frame is run after the call, so the bubble must be closed at once and not fade out first.
    EXPECT_FALSE(Guide()->ContainerTip());
    EXPECT_TRUE(Zone()
                    ->GetContext<UITips2dContext>()
                    ->Tips2d()
                    ->Get<PersonalZoneContainerNewUserTip>()
                    .empty());
}

}  // namespace
}  // namespace diorama
