/*
 * Checks the status picker from three sides: its layout and camera, its limit on rapid requests,
 * and how a tapped card is applied. The zone is opened first and the picker after it, since the
 * picker works on the open room. Requests go either straight to the panel or through a tap on the
 * view, and the batches posted show which of them got through.
 */
#include "features/zone/posing/status_picker.h"
#include "features/zone/camera/camera.h"
#include "services/cards/space_cards.h"
#include "space/camera/space_camera_abilities.h"
#include "support/zone/posture_test.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

using test::PostureTest;

constexpr char kStand[] = "203894894882910209";

TEST_F(PostureTest, ThePickerLaysOutItsMenusAndSquareCards) {
    OpenZone("10001");
    const auto panel = OpenPicker();
    const auto view = panel->View<CSOSpacePostStatusPanelView>();
    EXPECT_FLOAT_EQ(CSOSpacePostStatusPanelView::CellSide(), 153.5f);
    EXPECT_EQ(view->viewRef->Content->CellSize(), Vector2(153.5f));
    EXPECT_EQ(view->viewRef->RootContent->ChildCount(), 2);       // actions and props
    EXPECT_EQ(view->viewRef->ChildRootContent->ChildCount(), 4);  // statuses ... dances
    EXPECT_TRUE(view->viewRef->ChildRoot->ActiveSelf());
    EXPECT_EQ(view->viewRef->ScrollRectTrans->SizeDelta().y, 662);
    // The tip for an empty menu stays hidden, as the selected menu has cards.
    EXPECT_FALSE(view->viewRef->NoneTip->ActiveSelf());

    view->SetSecondMenuHidden(true);
    EXPECT_EQ(view->viewRef->ScrollRectTrans->SizeDelta().y, 718);
    EXPECT_FALSE(view->viewRef->ChildRoot->ActiveSelf());

    // Only one row of cards is made, however many pages come.
    RunFrames(3);
    // An upper bound and not an exact count, since cards are made only for what the scroll area
    // needs.
    EXPECT_LE(view->viewRef->ScrollRect->GetChildrenItem().size(),
              static_cast<std::size_t>(view->Menu()->GetSelectedMenuChildCount()));

    // The picker's camera follows it, and leaves with it.
    const auto camera = FindZoneCamera(Zone());
    EXPECT_TRUE(camera->IsInState<PersonalZoneCameraStatePost>());
    panel->Close();
    RunFrames(2);
    EXPECT_TRUE(camera->IsInState<PersonalZoneCameraStateCenter>());
}

TEST_F(PostureTest, TheTwentySecondRapidRequestIsTurnedAway) {
    OpenZone("10001");
    const auto panel = OpenPicker();
    int answered = 0;
    // Empty until the first answer, so a missing answer cannot pass for a refusal.
    std::optional<bool> last;
    const auto request = [&] {
        panel->PostStatusMenuSelected(kStand, [&](bool ok, const std::string&) {
            ++answered;
            last = ok;
        });
    };
    for (int i = 0; i < 21; ++i) request();
    EXPECT_EQ(panel->ProcessTimes(), 21);
    // Counted before any frame has run, which shows that the answers come within the calls.
    EXPECT_EQ(answered, 21);

    request();
    EXPECT_EQ(last, false);
    EXPECT_TRUE(RunUntilRecord({{"toast", "点慢一点"}}));
    RunFrames(2);
    EXPECT_EQ(Batches().size(), 21u);

    // One is forgiven for each 0.9 s of frames.
    panel->ProcessTimesCircle(0.5f);
    // Half a second forgives nothing yet, but it counts towards the next step.
    EXPECT_EQ(panel->ProcessTimes(), 21);
    panel->ProcessTimesCircle(0.4f);
    EXPECT_EQ(panel->ProcessTimes(), 20);
    // The count is down to 20, one below the level at which the last request was refused.
    request();
    EXPECT_EQ(last, true);
}

TEST_F(PostureTest, ATappedCardIsAppliedOnceAndAgainSendsNothing) {
    OpenZone("10001");
    const auto panel = OpenPicker();
    const auto view = panel->View<CSOSpacePostStatusPanelView>();
    const auto card =
        view->Menu()->GetSelectedMenu()->children.front()->ValueAs<StatusAssetUIItemInfo>();
    const std::string assetId = card->GetFirstAssetId();

    view->OnClickItem(assetId, nullptr);
    ASSERT_TRUE(RunUntil([&] { return view->CurrentAssetId() == assetId; }));
    RunFrames(2);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_TRUE(view->viewRef->OperationRect->ActiveSelf());
    // The applied tap has left the queue, so the second tap below starts from an idle view.
    EXPECT_EQ(view->QueueSize(), 0);

    view->OnClickItem(assetId, nullptr);
    // Long enough for a delayed second post to show up in the journal.
    RunFrames(30);
    EXPECT_EQ(Batches().size(), 1u);
}

}  // namespace
}  // namespace diorama
