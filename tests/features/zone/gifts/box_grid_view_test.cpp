/*
 * Turns a data component's show flag on and off and checks that the node of the floor marks
 * follows it.
 */
#include "features/zone/gifts/box_grid_view.h"

#include "entity/entity.h"
#include "space/elements/zone_gift_components.h"
#include "support/zone/gift_room_test.h"

namespace diorama {
namespace {

/// The own room of 10001, with the floor marks of its gift boxes loaded.
class BoxGridViewTest : public test::GiftRoomTest {
protected:
    BoxGridViewTest() {
        OpenZone("10001");
        RunSeconds(1);
    }
};

TEST_F(BoxGridViewTest, TheSlotsFloorMarksShowWhileTheGridIsAskedFor) {
    const auto marks = Zone()->GetView<PersonalZoneBoxGridView>()->GridView();
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks->Children().size(), 7u);
    EXPECT_FALSE(marks->ActiveSelf());
    const auto shown = Zone()->GetComp<PersonalZoneGiftBoxGridDataComponent>();
    shown->SetIsShow(true);
    // The view gets frames to pick up the flag before the node is checked; code that sets the flag
    // should not count on the node switching at once.
    RunFrames();
    EXPECT_TRUE(marks->ActiveSelf());
    shown->SetIsShow(false);
    RunFrames();
    EXPECT_FALSE(marks->ActiveSelf());
}

}  // namespace
}  // namespace diorama
