/*
 * Steps the loading bar by hand while a delayed reply keeps the loading panel open.
 */
#include "features/zone/loading/loading_panel.h"
#include "entity/ui/cso_ui.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::kGetSpace;
using ::test::ZoneTest;

TEST_F(ZoneTest, TheLoadingBarCreepsToNinetyPercentAndHolds) {
    phone.Delay(kGetSpace, 10, 1);
    OpenZone("10001");
    const auto panel = MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>();
    ASSERT_TRUE(panel);
    const auto view = panel->View<PersonalZoneLoadingPanelView>();
    ASSERT_TRUE(view);
    const auto bar = view->viewRef->LoadingBar;
    bar->SetValueWithoutNotify(0);
    view->RefreshProgress(1.0f / 30);
    // From zero, a frame of 1/30 second adds 0.9 / 30 = 0.03.
    EXPECT_NEAR(bar->Value(), 0.9f / 30, 1e-5);
    for (int frame = 0; frame < 300; ++frame) view->RefreshProgress(1.0f / 30);
    EXPECT_EQ(bar->Value(), 0.9f);
    // A single step of ten seconds must not push the full bar past 0.9 either.
    view->RefreshProgress(10);
    EXPECT_EQ(bar->Value(), 0.9f);
}

}  // namespace
}  // namespace diorama
