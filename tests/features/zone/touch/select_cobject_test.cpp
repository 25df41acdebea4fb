/*
 * Sets the selection directly and checks which element the indicate panel then targets, first in
 * the visit page and then while decorating.
 */
#include "features/zone/posing/indicate_panel.h"
#include "space/gestures/space_selection_ability.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_tools_test.h"

namespace diorama {
namespace {

using test::ZoneToolsTest;

TEST_F(ZoneToolsTest, TheIndicatePanelServesTheSelectionButNotAVisitedWall) {
    OpenZone("10001", 1);
    const auto indicate = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    // Asks for the panel afresh on each call, since it may be gone; null then stands for no
    // target.
    const auto target = [&] { return indicate->UI() ? indicate->UI()->Target() : nullptr; };
    const auto selection = Zone()->GetAbility<SpaceSelectionAbility>();
    selection->SetSelectCSObject(Element("sofa"));
    EXPECT_EQ(target(), Element("sofa"));
    selection->SetSelectCSObject(Element("photos"));  // A wall container, in the visit page.
    // The visited wall neither becomes the target nor closes the panel, which stays on the sofa.
    EXPECT_EQ(target(), Element("sofa"));
    selection->SetSelectCSObject(nullptr);
    RunFrames(2);
    EXPECT_EQ(indicate->UI(), nullptr);

    Decorate();
    selection->SetSelectCSObject(Element("photos"));
    EXPECT_EQ(target(), Element("photos"));
}

}  // namespace
}  // namespace diorama
