/*
 * Opens another user's zone for review and checks that the review panel stands in place of the
 * visit page's panel, and that the phone's back button pops the page.
 */
#include "features/zone/visit/visit_page_panels.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/states/review_mode_state.h"
#include "support/zone/visit_test.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

using test::VisitTest;

TEST_F(VisitTest, AReviewHasOneWayBackWhichLeavesThePage) {
    // State 7 in the opening parameters is what leads to the review state.
    OpenZone("10002", 1, {{"state", 7}});
    ASSERT_TRUE(Zone()->IsInState<PersonalZoneReviewModeState>());
    EXPECT_TRUE(RunUntilRecord({{"call", "api/proxy/userspace/zone/get_space_by_op"}}));
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>());
    ASSERT_TRUE(MyApp::UI()->GetFirst<PersonalZoneReviewModelStatePanel>());
    phone.pages.Back();
    EXPECT_TRUE(RunUntilRecord({{"call", "PageRouterService/pop"}}));
}

}  // namespace
}  // namespace diorama
