/*
 * Drives the brushes that drag furniture and avatars in an open zone. Most tests send touches over
 * the screen, from the place of the target to a projected floor point; others take a brush from
 * the gesture receiver and call its start, update and end themselves. After a stroke they compare
 * placements, seats and held props with those before it. The furniture tests run while decorating,
 * where the panel can cover part of the screen, and the avatar tests also check which ops the live
 * sync posted.
 */
#include "features/zone/touch/brushes.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/touch/gesture_ability.h"
#include "space/document/element_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/gift_components.h"
#include "space/elements/interact_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/gestures/zone_space_player_input_gesture.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_tools_test.h"

namespace diorama {
namespace {

using test::ZoneToolsTest;

using engine::TouchPhase;

/// A floor point beyond the room's open corner, toward the viewer: grid units.
const Vector3 kOutside{44, 0, 44};

constexpr char kInteract[] = "api/proxy/userspace/zone/interact";

/// Decorating the own room, with the pouf to drag.
class ZoneFurnitureToolsTest : public ZoneToolsTest {
protected:
    void SetUp() override {
        OpenZone("10001", 0);
        Decorate();
        // The panel's sheet is folded away, so that it covers none of the room.
        CoverBottomUpTo(0);
        pouf = Element("pouf");
        ASSERT_TRUE(pouf);
        // Kept from before any drag; the tests compare with it to tell a return from a move.
        start = Placement(pouf);
    }

    /// Makes the decoration panel's lower area cover the screen up to `pixels` from the bottom.
    static void CoverBottomUpTo(float pixels) {
        MyApp::UI()->GetFirst<PersonalZoneEditStatePanel>()->CallMyView([&](const auto& view) {
            const auto area = view->GetDownArea();
            // Anchored to the bottom edge over the full width, so the size below adds nothing to
            // the width and sets just the height.
            area->SetAnchors(Vector2(0), Vector2(1, 0));
            // The height is in canvas units, not pixels: with a scale factor of 2, covering 100
            // pixels takes 50 units.
            area->SetSizeDelta(
                {0, pixels / engine::Canvas::RootOf(area->GetNode())->ScaleFactor()});
        });
    }

    Ref<CObject> pouf;
    FurniturePlacement start;
};

TEST_F(ZoneFurnitureToolsTest, AFurnitureDragShowsItsPlaceAndLaysItDown) {
    const Vector2 from = ScreenOf(pouf);
    const Vector2 to = Lifted(ScreenOf(Vector3(start.Position) + Vector3(-6, 0, 6)));
    // The false keeps the finger down, so the state in the middle of the drag can be checked
    // before the touch ends.
    Drag(from, to, false);
    EXPECT_TRUE(pouf->GetComp<EditStateComponent>()->IsEdit());
    // The furniture already moves under the finger, before it is laid down.
    EXPECT_NE(Placement(pouf).Position, start.Position);
    Touch(TouchPhase::Ended, to);
    RunSeconds(1);
    EXPECT_FALSE(pouf->GetComp<EditStateComponent>()->IsEdit());
    EXPECT_NE(Placement(pouf).Position, start.Position);
    // The exact cell is left open: the pouf must have moved and lie wholly within the room.
    EXPECT_EQ(
        Room()->GetAbility<SpaceGridAbility>()->CheckPlacementInRoomSpace(pouf, Placement(pouf)),
        OverlapType::Allin);
    EXPECT_EQ(Selected(), pouf);
}

TEST_F(ZoneFurnitureToolsTest, DraggingAFurnitureOutOfTheRoomDeletesIt) {
    const auto history = Zone()->GetComp<PersonalZoneModelStackDataComponent>();
    // Counted after decorating has begun, as the history may already hold snapshots by then.
    const int before = history->Count();
    Drag(ScreenOf(pouf), Lifted(ScreenOf(kOutside)));
    RunFrames(3);
    EXPECT_FALSE(Element("pouf"));
    EXPECT_EQ(history->Count(), before + 1);  // The panel took an undo snapshot.
    // Undo brings it back where it stood.
    MyApp::UI()->GetFirst<PersonalZoneEditStatePanel>()->CallMyView(
        [](const auto& view) { view->viewRef->Back->onClick(); });
    ASSERT_TRUE(RunUntil([] { return Element("pouf") != nullptr; }));
    // Looked up anew by its id, because the member still refers to the element that was removed.
    EXPECT_EQ(Placement(Element("pouf")).Position, start.Position);
}

TEST_F(ZoneFurnitureToolsTest, AReleaseWithoutAnyCandidateLeavesTheFurnitureWhereItStood) {
    const Vector2 at = ScreenOf(pouf);
    // The decoration panel's lower area covers the strip where the finger rests: it steers
    // nothing.
    CoverBottomUpTo(at.y + 50);
    Drag(at, at + Vector2(5, 0));
    RunSeconds(1);
    ASSERT_TRUE(Element("pouf"));
    // The whole placement is compared, not just the position, so a changed direction would show as
    // well.
    EXPECT_EQ(Placement(pouf), start);
}

TEST_F(ZoneFurnitureToolsTest, InFullScreenTheStripThatThePanelLeftSteersADrag) {
    MyApp::UI()->GetFirst<PersonalZoneEditStatePanel>()->CallMyView(
        [](const auto& view) { view->viewRef->BtnFull->onClick(); });
    // Gives the sheet time to slide away before the touch.
    RunSeconds(1);
    // As tall as it would block the finger, but lowered out of sight with the rest of the sheet.
    const Vector2 at = ScreenOf(pouf);
    CoverBottomUpTo(at.y + 50);
    Drag(at, Lifted(ScreenOf(Vector3(start.Position) + Vector3(-6, 0, 6))), false);
    // The finger is still down here, so this is the drag itself and not a later placement.
    EXPECT_NE(Placement(pouf).Position, start.Position);
}

TEST_F(ZoneFurnitureToolsTest, EachTargetGetsItsOwnEndStrategy) {
    const auto receiver = Gestures()->Receiver();
    const auto brushType = BrushToolType::Of<PersonalZoneBrushXYZ>();
    const auto sofa = Element("sofa");
    // The first target is ordinary furniture, the second a gift in preview.
    receiver->GetOrAddGestureBrush(brushType, sofa);
    pouf->AddComp<PersonalZoneFurnitureGiftStatusDataComponent>()->SetCurrentStatus(
        GiftStatus::Preview);
    const auto brush = receiver->GetOrAddGestureBrush(brushType, pouf);
    // Dropped wholly outside, a gift goes back where it was rather than being removed.
    const Vector2 outside = Lifted(ScreenOf(kOutside));
    // The touch is delivered to the engine's input as well, since the brush is called by hand and
    // not by the gestures.
    engine::Input::Deliver(0, TouchPhase::Began, outside);
    brush->Start(outside);
    brush->End();
    engine::Input::Deliver(0, TouchPhase::Ended, outside);
    RunFrames(3);
    ASSERT_TRUE(Element("pouf"));
    EXPECT_EQ(Placement(pouf), start);
}

// The avatar brush

class ZoneAvatarToolsTest : public ZoneToolsTest {
protected:
    void SetUp() override {
        OpenZone("10001", 1);
        me = Avatar("10001_10001");
        ASSERT_TRUE(me);
        RunSeconds(1);
        // Discards the ops posted while the room opened, so a test sees just those of its own
        // actions.
        Synced();
    }

    /// The ops of the batches that the room's live sync has posted since the last call.
    std::vector<int> Synced() {
        std::vector<int> ops;
        const auto posts = phone.journal.Find({{"call", kInteract}});
        // Starts at the first batch not yet read. The ops of several batches run together into one
        // list, in the order they were posted.
        for (size_t i = seen_; i < posts.size(); ++i) {
            for (const auto& op : posts[i]["params"]["opt_list"]) ops.push_back(op["opt_type"]);
        }
        seen_ = posts.size();
        return ops;
    }

    Ref<CObject> me;

private:
    size_t seen_ = 0;
};

TEST_F(ZoneAvatarToolsTest, DraggingMyAvatarOntoAChairSeatsIt) {
    const auto chair = Element("chair_a");
    // The avatar is taken by its head and let go over the chair.
    Drag(HeadOf(me), Lifted(ScreenOf(chair)));
    RunSeconds(1);
    const auto seat = me->GetComp<AvatarInteractComponent>()->GetFirstSitInfo();
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->first, "chair_a");
    // The seat is recorded twice, with the avatar and with the chair, and the two must agree.
    EXPECT_TRUE(chair->GetComp<FurnitureInteractComponent>()->TryGetSit("10001_10001"));
    // The full list in order: a change of interaction, op 8, then the avatar's state, op 4, twice.
    // One post more or less fails.
    EXPECT_THAT(Synced(), testing::ElementsAre(8, 4, 4));
}

TEST_F(ZoneAvatarToolsTest, ASeatedAvatarDroppedOutsideReturnsToItsSeatOnBothSides) {
    const auto chair = Element("chair_a");
    ASSERT_TRUE(
        Room()->GetAbility<SpaceAvatarInteractAbility>()->SetAvatarFurnitureInteract(me, chair));
    RunSeconds(1);
    // Drops the ops of sitting down, leaving those of the drag.
    Synced();
    Drag(HeadOf(me), Lifted(ScreenOf(kOutside)));
    RunSeconds(1);
    const auto seat = me->GetComp<AvatarInteractComponent>()->GetFirstSitInfo();
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->first, "chair_a");
    EXPECT_TRUE(chair->GetComp<FurnitureInteractComponent>()->TryGetSit("10001_10001"));
    // The avatar ends where it began, so its state is sent once and no change of interaction with
    // it.
    EXPECT_THAT(Synced(), testing::ElementsAre(4));
}

TEST_F(ZoneAvatarToolsTest, APropDroppedOnMyAvatarIsHeldAndElsewhereGoesBack) {
    const auto cocoa = Room()->GetAbility<SpaceFurnitureAbility>()->AddFurniture<FurnitureBuilder>(
        "130200300000000002", false);
    ASSERT_TRUE(cocoa);
    RunSeconds(1);
    const FurniturePlacement start = Placement(cocoa);
    const auto receiver = Gestures()->Receiver();
    const auto brush =
        receiver->GetOrAddGestureBrush(BrushToolType::Of<PersonalZoneBrushHoldOn>(), cocoa);
    // One whole stroke from the prop's present place, without touches on the screen.
    const auto drop = [&](const Vector2& at) {
        brush->Start(ScreenOf(cocoa));
        brush->Update(at);
        brush->End();
        RunFrames(3);
    };
    // Four cells off on both axes, away from the avatar. This drop comes first because the other
    // leaves the prop held.
    drop(Lifted(ScreenOf(Vector3(start.Position) + Vector3(4, 0, 4))));
    EXPECT_EQ(Placement(cocoa), start);
    EXPECT_TRUE(me->GetComp<AvatarInteractComponent>()->Hold.empty());

    const IntBounds body = SpacePlaceableObjHelper::GetCSOBounds(me);
    // The middle of the avatar's bounds, put on the floor: from (2, 0, 4) to (6, 9, 8) gives (4,
    // 0, 6).
    drop(Lifted(ScreenOf(Vector3(body.min + body.max) * Vector3(0.5f, 0, 0.5f))));
    // Being held does not change the stored placement; the hold is recorded with the avatar.
    EXPECT_EQ(Placement(cocoa), start);
    EXPECT_TRUE(me->GetComp<AvatarInteractComponent>()->TryGetHold(
        cocoa->GetComp<ObjectIdComponent>()->Id_string()));
}

}  // namespace
}  // namespace diorama
