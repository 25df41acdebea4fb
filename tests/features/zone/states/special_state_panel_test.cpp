/*
 * Checks the panel that stands in for a room whose load was refused, by calling its handlers
 * directly and reading its widgets. Refused makes one get_space reply fail with the given code,
 * opens the zone and returns the panel, so the code and the user decide which buttons and cards a
 * test finds. Effects outside the panel are read from the phone's journal.
 */
#include "features/zone/states/special_state_panel.h"
#include "entity/ui/cso_ui.h"
#include "space/camera/avatar_anchors.h"
#include "space/camera/space_camera_abilities.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::kGetSpace;
using ::test::ZoneTest;

class SpecialPanelTest : public ZoneTest {
protected:
    /// Opens the zone of `userId` refused with `code`, and gives its panel.
    Ref<PersonalZoneSpecialStatePanel> Refused(const std::string& userId, int code,
                                               int cameraFovType = 0) {
        // Set before OpenZone, because opening sends the request; the last argument limits the
        // refusal to one reply.
        phone.Override(kGetSpace, {.code = code, .msg = "refused"}, 1);
        OpenZone(userId, cameraFovType);
        EXPECT_TRUE(UntilShown());
        // Waiting for this message here lets a test count journal entries from a settled load.
        EXPECT_TRUE(RunUntilRecord({{"message", "personalSpaceLoadingCompleted"}}));
        return MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>();
    }

    static const PersonalZoneSpecialStatePanelRef& Widgets(
        const Ref<PersonalZoneSpecialStatePanel>& panel) {
        return *panel->View<PersonalZoneSpecialStatePanelView>()->viewRef;
    }

    std::size_t Messages(const std::string& type, const host::Json& params = "*") {
        return phone.journal.Find({{"message", type}, {"params", params}}).size();
    }
};

TEST_F(SpecialPanelTest, AGuestOnABannedRoomGetsNoButtons) {
    const auto panel = Refused("10002", 30412);
    ASSERT_TRUE(panel);
    const auto& view = Widgets(panel);
    EXPECT_TRUE(view.TopBanMasterPanel->ActiveSelf());
    EXPECT_FALSE(view.TopAppealButton->ActiveSelf());
    EXPECT_FALSE(view.TopClearEnterButton->ActiveSelf());
    EXPECT_EQ(Messages("personalSpaceLoadingCompleted", nullptr), 1u);  // the failed load's own
    // The handler is called directly, so staying on the card has to be the panel's own decision
    // and not the effect of a hidden button.
    panel->OnFullScreen();
    EXPECT_FALSE(panel->IsFullScreenMode());
}

TEST_F(SpecialPanelTest, TheOwnersCardGoesFullScreenAndBackThenLeaves) {
    const auto panel = Refused("10001", 30412);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Widgets(panel).TopAppealButton->ActiveSelf());
    panel->OnFullScreen();
    EXPECT_TRUE(panel->IsFullScreenMode());
    EXPECT_TRUE(Widgets(panel).MiddleBanMasterPanel->ActiveSelf());
    EXPECT_TRUE(RunUntilRecord(
        {{"message", "ChangePersonalSpaceCameraFov"}, {"params", {{"cameraFovType", 1}}}}));
    panel->OnReturn();
    EXPECT_FALSE(panel->IsFullScreenMode());
    EXPECT_TRUE(RunUntilRecord(
        {{"message", "ChangePersonalSpaceCameraFov"}, {"params", {{"cameraFovType", 0}}}}));
    // The first return only folds the full screen back to the card; from the card a return closes
    // the zone.
    panel->OnReturn();
    EXPECT_TRUE(RunUntil([] { return !Zone(); }));
}

TEST_F(SpecialPanelTest, ADisbandedRoomCannotGoFullScreen) {
    const auto panel = Refused("10001", 30413);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Widgets(panel).FullScreenBtn->interactable);
    EXPECT_TRUE(Widgets(panel).TopDisbandPanel->ActiveSelf());
}

TEST_F(SpecialPanelTest, AnAppealUnderReviewOnlyToasts) {
    const auto panel = Refused("10001", 30412, 1);
    ASSERT_TRUE(panel);
    // The status changes while the panel is already up, so a press must follow the current value:
    // 1 gives the toast, 0 opens the page.
    phone.services.FindCommand("zone_appeal")
        ->operator()({{"userid", "10001"}, {"appeal_status", 1}});
    panel->OnAppeal();
    EXPECT_TRUE(RunUntilRecord({{"toast", "申诉正在审核中"}}));
    phone.services.FindCommand("zone_appeal")
        ->operator()({{"userid", "10001"}, {"appeal_status", 0}});
    panel->OnAppeal();
    EXPECT_TRUE(RunUntilRecord({{"page", "appeal_page"}}));
}

}  // namespace
}  // namespace diorama
