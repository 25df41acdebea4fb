#include "features/zone/gifts/furniture_gift_view.h"

#include <optional>
#include <span>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "entity/entity.h"
#include "features/zone/gifts/gift_owner_portrait.h"
#include "space/document/element_components.h"
#include "space/elements/furniture_view.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "space/tips/tips_layout.h"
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
    // Beside a room of two blocks a box takes two cells, scaled by the cell.
    EXPECT_FLOAT_EQ(view->Root->LocalScale().x, 0.17f);
    EXPECT_FLOAT_EQ(view->Box->LocalScale().x, 3.75f);
    // The furniture hides inside its box.
    const auto furniture = box->GetView<FurnitureViewComponent>()->Root();
    ASSERT_TRUE(furniture);
    EXPECT_FALSE(furniture->ActiveSelf());

    // g8 comes from 10003, whose picture the host keeps.
    EXPECT_TRUE(view->tip->AvatarUrl().ends_with("host/people/10003.png"));
    const auto above = view->PortraitPosition();
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->y - furniture->Position().y, 0.27f * 2, 1e-4);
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

/// The screen rectangle that a tip or the renderers under a node take, in pixels.
Rect ScreenRect(const engine::Camera& camera, std::span<const Vector3> corners) {
    Vector2 low(1e9f), high(-1e9f);
    for (const Vector3& corner : corners) {
        const Vector2 screen(camera.WorldToScreenPoint(corner));
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    return Rect::FromMinMax(low, high);
}

Rect DrawnRect(const engine::Camera& camera, const engine::Node& root) {
    std::vector<Vector3> corners;
    for (const auto& renderer : root.GetComponentsInChildren<engine::Renderer>()) {
        const Bounds box = renderer->WorldBounds();
        for (int i = 0; i < 8; ++i) {
            corners.emplace_back(i & 1 ? box.Max().x : box.Min().x,
                                 i & 2 ? box.Max().y : box.Min().y,
                                 i & 4 ? box.Max().z : box.Min().z);
        }
    }
    return ScreenRect(camera, corners);
}

/// The own room of 10001 as the profile page's card shows it, on a phone of 720 x 1280.
class CardGiftViewTest : public test::GiftRoomTest {
protected:
    CardGiftViewTest() {
        options.platform.screen.width = 720;
        options.platform.screen.height = 1280;
        Restart();
        Boot();
    }
};

TEST_F(CardGiftViewTest, OnTheCardTheFacesShrinkWithTheRoomAndKeepOffTheOwnersHead) {
    Open("SpaceScene", {{"userId", "10001"}, {"cameraFovType", 0}});
    ASSERT_TRUE(UntilShown());
    RunSeconds(1.5f);
    const auto owner = Zone()->GetChildByKey<AvatarUserIdComponent>(
        AvatarHelper::RealUid2SpaceUid("10001", "10001"));
    ASSERT_TRUE(owner && owner->Transform());
    int faces = 0;
    for (const auto& slot : Slots()->GiftBoxList) {
        const auto view = slot.box ? slot.box->GetView<PersonalZoneFurnitureGiftView>() : nullptr;
        if (!view || !view->tip || !view->tip->wordCamera) continue;
        ++faces;
        const engine::Camera& camera = *view->tip->wordCamera;
        const Rect body = DrawnRect(camera, *owner->Transform());
        // The big head, hair and all, is the top half of what the avatar draws.
        const Rect head = Rect::FromMinMax({body.x, body.Max().y - body.height / 2}, body.Max());
        const auto rect = view->tip->GetNode()->GetComponent<engine::RectTransform>();
        const auto corners = rect->WorldCorners();
        EXPECT_FALSE(Overlaps(ScreenRect(camera, corners), head)) << slot.box->Name();
        EXPECT_LT(view->tip->GetNode()->LocalScale().x, 1);
    }
    EXPECT_EQ(faces, 7);
}

TEST_F(FurnitureGiftViewTest, FullScreenTheFacesShowAlikeAndLargerThanOnTheCard) {
    // The boxes beside the room are small, and their faces with them, but seen from near they
    // are not shrunk as far as the card's.
    std::optional<float> scale;
    for (const auto& slot : Slots()->GiftBoxList) {
        const auto view = slot.box ? slot.box->GetView<PersonalZoneFurnitureGiftView>() : nullptr;
        ASSERT_TRUE(view && view->tip);
        const float own = view->tip->GetNode()->LocalScale().x;
        EXPECT_GT(own, 0.6f) << slot.box->Name();
        if (scale) EXPECT_NEAR(own, *scale, 1e-3f) << slot.box->Name();
        scale = own;
    }
}

/// The own room as above, where the picture of 10003, who sent g8, cannot be had.
class FacelessGiftViewTest : public test::GiftRoomTest {
protected:
    FacelessGiftViewTest() {
        for (auto& user : phone.Sample("users")) {
            if (user["userinfos"]["userid"] == "10003") {
                user["userinfos"]["profile"] = "~/host/people/nobody.png";
            }
        }
        OpenZone("10001");
    }
};

// A pin shows only with its face: never as a blank disc while the picture comes, nor once it has
// failed; the box under it stays.
TEST_F(FacelessGiftViewTest, APinShowsOnlyWithItsFace) {
    const auto pinShown = [](const Ref<GiftOwnerPortrait>& tip) {
        return tip && tip->viewRef && tip->viewRef->Root->ActiveInHierarchy();
    };
    for (int frame = 0; frame < 60; ++frame) {
        for (const auto& slot : Slots()->GiftBoxList) {
            const auto view =
                slot.box ? slot.box->GetView<PersonalZoneFurnitureGiftView>() : nullptr;
            if (!view || !view->tip) continue;
            EXPECT_TRUE(!pinShown(view->tip) || view->tip->HasFace()) << slot.box->Name();
        }
        RunFrames(1);
    }
    const auto faceless = Box(0)->GetView<PersonalZoneFurnitureGiftView>();
    ASSERT_TRUE(faceless && faceless->tip);
    EXPECT_FALSE(faceless->tip->HasFace());
    EXPECT_FALSE(pinShown(faceless->tip));
    EXPECT_TRUE(faceless->Root->ActiveInHierarchy());
    // 10002's gifts show their faces.
    int shown = 0;
    for (const auto& slot : Slots()->GiftBoxList) {
        const auto view = slot.box ? slot.box->GetView<PersonalZoneFurnitureGiftView>() : nullptr;
        if (view && pinShown(view->tip)) ++shown;
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace diorama
