#include "features/zone/gifts/furniture_gift_view.h"

#include "entity/entity.h"
#include "features/zone/gifts/gift_owner_portrait.h"
#include "space/elements/furniture_view.h"
#include "support/zone/gift_room_test.h"

namespace diorama {
namespace {

TEST(GiftBoxSizeTest, BoxesTakeTheLeastSideOfTheirFurnitureAndAtLeastTwo) {
    const std::pair<Vector3Int, float> cases[] = {
        {{8, 4, 12}, 4}, {{1, 6, 1}, 2}, {{3, 3, 3}, 3}, {{0, 2, 2}, 2}};
    for (const auto& [size, box] : cases) {
        EXPECT_EQ(PersonalZoneFurnitureGiftView::CalBoxSize(size), box) << size.x;
    }
}

/// The own room of 10001 with its seven boxes beside it, g8 in the first slot to g2 in the last.
class FurnitureGiftViewTest : public test::GiftRoomTest {
protected:
    FurnitureGiftViewTest() {
        OpenZone("10001");
        RunSeconds(1);
    }
};

TEST_F(FurnitureGiftViewTest, EachBoxShowsItsSendersFaceOverIt) {
    const auto box = Box(0);
    const auto view = box->GetView<PersonalZoneFurnitureGiftView>();
    ASSERT_TRUE(view && view->Root && view->tip);
    // Beside a room of two blocks a box takes three cells, at two thirds of the scale of four.
    EXPECT_FLOAT_EQ(view->Root->LocalScale().x, 0.3f);
    EXPECT_FLOAT_EQ(view->Box->LocalScale().x, 3.75f);
    // The furniture hides inside its box.
    const auto furniture = box->GetView<FurnitureViewComponent>()->Root();
    ASSERT_TRUE(furniture);
    EXPECT_FALSE(furniture->ActiveSelf());

    // g8 comes from 10003, whose picture the host keeps.
    EXPECT_TRUE(view->tip->AvatarUrl().ends_with("host/people/10003.png"));
    const auto above = view->PortraitPosition();
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->y - furniture->Position().y, 0.27f * 3, 1e-4);
    view->Root->SetActive(false);
    RunFrames();
    EXPECT_FALSE(view->tip->viewRef->Root->ActiveSelf());
    view->Root->SetActive(true);
    RunFrames();
    EXPECT_TRUE(view->tip->viewRef->Root->ActiveSelf());

    // A tap on the face opens the gift in the own room.
    view->tip->viewRef->Content->onClick();
    EXPECT_TRUE(RunUntilRecord(
        {{"call", "api/proxy/assets/gift/set_gift_view"}, {"params", {{"gift_id", "g8"}}}}));
    // Once it is destroyed, its face goes.
    const Weak<GiftOwnerPortrait> tip = view->tip;
    box->Destroy();
    RunFrames(2);
    EXPECT_FALSE(tip.Lock() && tip.Lock()->GetNode());
}

}  // namespace
}  // namespace diorama
