/*
 * Exercises the zone's touch tools from finger to result: what a tap selects or opens, what a drag
 * moves, and what is undone when a drop fails. The base fixture boots the app, opens a zone,
 * switches to decorating and turns elements into screen points; the derived fixtures prepare a
 * piece of furniture or an avatar. Touches go in as engine input with frames run after each phase,
 * while some tests call a brush or the gesture ability directly. Results are read from components,
 * the selection and the phone's journal.
 */
#include "catalog/pavra_schema.pb.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/hooks.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/home_state_panel.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/review_mode_state.h"
#include "features/zone/touch/brushes.h"
#include "features/zone/touch/gesture_ability.h"
#include "features/zone/touch/input_type.h"
#include "features/zone/touch/operations.h"
#include "space/camera/avatar_anchors.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/gift_components.h"
#include "space/elements/interact_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/gestures/space_selection_ability.h"
#include "space/gestures/zone_space_player_input_gesture.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"
#include "zone_support/zone_app_test.h"

namespace diorama {
namespace {

using engine::TouchPhase;

/// A floor point beyond the room's open corner, toward the viewer: grid units.
const Vector3 kOutside{44, 0, 44};

// The avatar tests look for this call in the journal to learn which ops the room has posted.
constexpr char kInteract[] = "api/proxy/userspace/zone/interact";

// The gifts' state, as the tools know it until the gifts come: by name.
class PersonalZoneGiftState final : public CSOState {};

/// The app against the development host, where 10001 is signed in and 10002 is a friend; touches
/// go through the zone's own gesture ability.
class ZoneToolsTest : public test::ZoneAppTest {
protected:
    ZoneToolsTest() { Boot(); }
    // The hooks are shared by the whole process, so they are emptied here to keep one test's hooks
    // from reaching the next.
    ~ZoneToolsTest() override { ZoneHooks::Get() = {}; }

    /// Opens the zone, as a card (0) or full screen (1), and waits until it shows.
    void OpenZone(const std::string& userId, int cameraFovType) {
        Open("SpaceScene", {{"userId", userId}, {"cameraFovType", cameraFovType}});
        ASSERT_TRUE(UntilShown());
        // Being shown is not enough: tests use the receiver straight away, so the wait goes on
        // until the gesture ability has one.
        ASSERT_TRUE(RunUntil([] { return Gestures()->Receiver() != nullptr; }));
        RunSeconds(1.5);  // The camera's framing tween.
    }

    /// Enters the decoration state in place of the card, whose panel would cover the room.
    void Decorate() {
        MyApp::UI()->Close<PersonalZoneHomeStatePanel>();
        // The owner decorates from the visit page, as the decorate button asks.
        if (!Zone()->IsInState<PersonalZonePreviewState>()) {
            Zone()->EnterState<PersonalZonePreviewState>();
            RunFrames(2);
        }
        // The flag only asks for the state; the change happens while frames run, hence the wait
        // before the check.
        Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterEditState = true;
        RunSeconds(1.5);
        ASSERT_TRUE(Zone()->IsInState<PersonalZoneEditState>());
    }

    static Ref<PeronalZoneGestureAbility> Gestures() {
        return Zone() ? Zone()->GetAbility<PeronalZoneGestureAbility>() : nullptr;
    }
    // Gives null when no child carries the id, which the tests use to see that a piece was removed
    // or has come back.
    static Ref<CObject> Element(std::string_view objectId) {
        return Zone()->GetChildByKey<ObjectIdComponent>(objectId);
    }
    // The key joins the zone owner's id and the avatar's user id: "10002_10001" is user 10001
    // standing in the zone of 10002.
    static Ref<CObject> Avatar(std::string_view key) {
        return Room()->GetAbility<SpaceAvatarAbility>()->GetAvatar(std::string(key));
    }
    static Ref<CObject> Selected() {
        return Zone()->GetAbility<SpaceSelectionAbility>()->SelectCSObject();
    }
    static FurniturePlacement Placement(const Ref<CObject>& element) {
        return element->GetComp<SpacePlacementComponent>()->GetPlacement();
    }

    /// Where the middle of the element's box, or of a grid point, shows on the screen.
    static Vector2 ScreenOf(const Vector3& gridPoint) {
        const auto camera = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
        const Vector3 room =
            Room()->GetContext<SpaceTransformContext>()->SpaceTransform->Position();
        // The grid point is scaled to world units and added to the room's position; the room's
        // rotation and scale play no part.
        return Vector2(camera->WorldToScreenPoint(room + gridPoint * kGridUnit));
    }
    /// An element that hangs on a wall, and has no placement, by its collider.
    static Vector2 ScreenOf(const Ref<CObject>& element) {
        if (!element->HasComp<SpacePlacementComponent>()) {
            const auto collider = element->Transform()->GetComponentInChildren<engine::Collider>();
            const auto camera = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
            return Vector2(camera->WorldToScreenPoint(collider->WorldBounds().center));
        }
        const IntBounds box = SpacePlaceableObjHelper::GetCSOBounds(element);
        // Halving the sum of the corners gives the middle: a box from (2, 0, 4) to (6, 4, 8)
        // yields (4, 2, 6). The sum becomes a float vector first, so an odd total keeps its half.
        return ScreenOf(Vector3(box.min + box.max) * 0.5f);
    }
    /// Where the avatar's head shows, wherever its actor is.
    static Vector2 HeadOf(const Ref<CObject>& avatar) {
        const auto camera = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
        const auto anchors = AvatarAnchors::Of(avatar);
        // Without anchors the middle of the avatar's box serves instead, so the result is a usable
        // point either way.
        return anchors ? Vector2(camera->WorldToScreenPoint(anchors->head)) : ScreenOf(avatar);
    }
    /// The finger is held a little below the element, which the drag lifts above it.
    static Vector2 Lifted(const Vector2& screen) {
        // Screen y grows upward, so the finger's point is found by subtracting. On a screen 2000
        // pixels high, a target at y 800 needs the finger at y 660.
        return screen - Vector2(0, 0.07f * float(engine::Platform::Get().screen.height));
    }

    // Frames run after each phase so that the gesture code sees it before the next one arrives;
    // the finger is number 0 throughout.
    void Touch(TouchPhase phase, const Vector2& at) {
        engine::Input::Deliver(0, phase, at);
        RunFrames();
    }
    void Tap(const Vector2& at) {
        Touch(TouchPhase::Began, at);
        Touch(TouchPhase::Ended, at);
    }
    // Nothing is waited for between the taps, so that they fall close enough together to count as
    // one gesture. The half second comes afterwards, for its effects.
    void DoubleTap(const Vector2& at) {
        Tap(at);
        Tap(at);
        RunSeconds(0.5);
    }
    /// Presses long enough for a brush, then drags in steps to `to`, and lets go unless `hold`.
    void Drag(const Vector2& from, const Vector2& to, bool release = true) {
        Touch(TouchPhase::Began, from);
        for (int frame = 0; frame < 12; ++frame) Touch(TouchPhase::Stationary, from);
        // Eight equal steps, so the drag passes through points on the way instead of jumping: from
        // x 100 to x 180 it moves 10 pixels at a time, and the last step lands on `to` itself.
        for (int step = 1; step <= 8; ++step) {
            Touch(TouchPhase::Moved, from + (to - from) * (float(step) / 8));
        }
        // With `release` false the finger stays down at `to`, which lets a test look at the state
        // in mid-drag; a caller that also wants the drop delivers Ended itself.
        if (release) Touch(TouchPhase::Ended, to);
    }
};

// The input table

struct Rule {
    // Shown in the trace of a failing row, since all rows share the same assertions.
    const char* what;
    ZoneToolState state;
    const char* element;  ///< An object id, or "me" and "friend" for avatars.
    // True looks the element up among the brushes, false among the click operations.
    bool drag;
    const char* tool;  ///< The tool's class name, or "" for none.
};

TEST_F(ZoneToolsTest, TheTableNamesAToolByKindAndState) {
    OpenZone("10001", 1);
    // Decorating comes last: the avatars leave the room while the owner decorates.
    const Rule rules[] = {
        {"my avatar in the visit page", ZoneToolState::Preview, "me", true,
         "PersonalZoneBrushAvatar"},
        {"furniture in the visit page", ZoneToolState::Preview, "sofa", true, ""},
        {"a gift not in preview", ZoneToolState::Gift, "sofa", true, ""},
        {"a tap on an avatar at home", ZoneToolState::Home, "me", false, ""},
        {"a tap on an avatar in the visit page", ZoneToolState::Preview, "me", false,
         "PersonalZoneOperationAvatar"},
        {"a tap on furniture in review", ZoneToolState::ReviewMode, "sofa", false, ""},
        {"a tap on a wall container", ZoneToolState::Preview, "photos", false,
         "PersonalZoneOperationContainer"},
        {"furniture while decorating", ZoneToolState::Edit, "sofa", true, "PersonalZoneBrushXYZ"},
        {"a wall container", ZoneToolState::Edit, "photos", true, ""},
        {"a tap on furniture while decorating", ZoneToolState::Edit, "sofa", false,
         "PersonalZoneOperationFurniture"},
    };
    // Added before the loop, because the gift row enters this state and then expects ZoneStateOf
    // to report Gift for it.
    Zone()->AddState(New<PersonalZoneGiftState>());
    PersonalZoneInputType table;
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.what);
        switch (rule.state) {
            case ZoneToolState::Preview: Zone()->EnterState<PersonalZonePreviewState>(); break;
            case ZoneToolState::Edit: Zone()->EnterState<PersonalZoneEditState>(); break;
            case ZoneToolState::Gift: Zone()->EnterState<PersonalZoneGiftState>(); break;
            case ZoneToolState::Home: Zone()->EnterState<PersonalZoneHomeState>(); break;
            default: Zone()->EnterState<PersonalZoneReviewModeState>(); break;
        }
        // A state change that did not take would test the row against the wrong state, and a row
        // that expects no tool could then pass by accident.
        ASSERT_EQ(ZoneStateOf(Zone()), rule.state);
        const std::string_view name = rule.element;
        const auto element = name == "me" ? Avatar("10001_10001") : Element(name);
        ASSERT_TRUE(element);
        const CSOType kind = element->GetComp<SpaceCSOTypeComponent>()->CSOType();
        // Stays null both when the kind has no entry in the table and when the entry names no tool
        // for this state, so either case compares equal to the empty name.
        const TypeInfo* tool = nullptr;
        if (rule.drag) {
            if (table.IsExistBrush(kind)) tool = table.GetBrushType(kind, Zone(), element).type;
        } else if (table.IsExistOperation(kind)) {
            tool = table.GetOperationType(kind, Zone(), element).type;
        }
        EXPECT_EQ(tool ? tool->Name() : "", rule.tool);
    }
}

TEST_F(ZoneToolsTest, WhileSelectionIsOffATapSelectsNothingEvenInTheVisitPage) {
    OpenZone("10001", 1);
    const Vector2 sofa = ScreenOf(Element("sofa"));
    const auto runtime = Zone()->GetComp<PersonalZoneSpaceRuntimeDataComponent>();
    runtime->IsCanSelect = false;
    PersonalZoneInputType table;
    EXPECT_FALSE(table.GetSelection(Zone()));
    Tap(sofa);
    RunSeconds(0.5);
    EXPECT_FALSE(Selected());

    // The same tap at the same point now selects, which proves that the first one was stopped by
    // the flag and did not simply miss the sofa.
    runtime->IsCanSelect = true;
    Tap(sofa);
    RunSeconds(0.5);
    EXPECT_EQ(Selected(), Element("sofa"));
}

TEST_F(ZoneToolsTest, HardModeFallsBackToFurnitureWhereTheRayMeetsNoBlock) {
    OpenZone("10001", 0);
    Decorate();
    const Vector2 rug = ScreenOf(Element("rug"));
    Zone()->GetComp<PersonalZoneSpaceRuntimeDataComponent>()->IsHardMode = true;
    EXPECT_EQ(PersonalZoneInputType().GetSelection(Zone()).type,
              &TypeOf<PersonalZoneEditHardSelection>());
    const auto camera = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
    const auto picked = Gestures()->Receiver()->SelectCsObject(rug, camera);
    ASSERT_TRUE(picked);
    // The expected piece comes from the normal selection, asked at the same point with the same
    // camera, so the test does not depend on which piece happens to lie in front there.
    EXPECT_EQ(picked, PersonalZoneEditNormalSelection().SelectCsObject({rug, 0}, camera, Zone()));
}

TEST_F(ZoneToolsTest, SetPlaceableObjEditFlagsTheWholeStack) {
    OpenZone("10001", 0);
    const auto table = Element("table");
    // Only the table is passed in; the flag has to reach the pieces stacked on it without their
    // being named.
    BrushHelper::SetPlaceableObjEdit(table, true);
    for (const char* id : {"table", "mug", "frame", "table_lamp"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Element(id)->GetComp<EditStateComponent>()->IsEdit());
    }
    // The sofa may have no edit component at all, and that counts as not being edited just as a
    // cleared flag does.
    EXPECT_FALSE(Element("sofa")->GetComp<EditStateComponent>() &&
                 Element("sofa")->GetComp<EditStateComponent>()->IsEdit());
}

TEST_F(ZoneToolsTest, TheIndicatePanelServesTheSelectionButNotAVisitedWall) {
    OpenZone("10001", 1);
    const auto indicate = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    // A closed panel reads as no target, so the lambda can be called at any point of the test.
    const auto target = [&] { return indicate->UI() ? indicate->UI()->Target() : nullptr; };
    const auto selection = Zone()->GetAbility<SpaceSelectionAbility>();
    selection->SetSelectCSObject(Element("sofa"));
    EXPECT_EQ(target(), Element("sofa"));
    selection->SetSelectCSObject(Element("photos"));  // A wall container, in the visit page.
    // The selection has moved on but the panel has not: in the visit page a wall container leaves
    // the previous target in place.
    EXPECT_EQ(target(), Element("sofa"));
    selection->SetSelectCSObject(nullptr);
    // Clearing the selection does not have to close the panel at once, so a few frames are allowed
    // for it.
    RunFrames(2);
    EXPECT_EQ(indicate->UI(), nullptr);

    Decorate();
    selection->SetSelectCSObject(Element("photos"));
    // The same wall that was passed over in the visit page is accepted now, so the refusal depends
    // on the state and not on the element.
    EXPECT_EQ(target(), Element("photos"));
}

TEST_F(ZoneToolsTest, ClickDownHandlersHearTheElementUnderTheFinger) {
    OpenZone("10001", 1);
    std::vector<Ref<CObject>> heard;
    const auto gestures = Gestures();
    // Pairs an owner with a callback. The same handler value is given to both calls, as
    // unregistering has to find what was registered.
    const PeronalZoneGestureAbility::ClickDown handler{
        gestures.get(), [&](const Ref<CObject>& element) { heard.push_back(element); }};
    gestures->RegisetClickDownEvent(handler);
    Tap(ScreenOf(Element("sofa")));
    gestures->UnRegisetClickDownEvent(handler);
    // This tap comes after unregistering, so the count below must still be 1.
    Tap(ScreenOf(Element("sofa")));
    RunSeconds(0.5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], Element("sofa"));
}

TEST_F(ZoneToolsTest, WhileDecoratingATapSelectsAndATapOnNothingClears) {
    OpenZone("10001", 0);
    Decorate();
    Tap(ScreenOf(Element("sofa")));
    RunSeconds(0.5);
    EXPECT_EQ(Selected(), Element("sofa"));
    Tap({40, 1200});  // The sky.
    RunSeconds(0.5);
    EXPECT_FALSE(Selected());
}

// Touches on the camera and the click tools

TEST_F(ZoneToolsTest, DraggingTheRoomOrbitsWithinThirtyDegrees) {
    OpenZone("10001", 1);
    const auto data = FindZoneCamera(Zone())->GetComp<CameraDataComponent>();
    const float yaw = data->m_v3Angle().y;
    // A quick swipe across empty sky, far wider than thirty degrees of turn.
    Touch(TouchPhase::Began, {40, 1200});
    // Ten moves of 64 pixels carry the finger from x 40 to x 680 while y stays the same, so the
    // turn comes from sideways motion alone.
    for (int step = 1; step <= 10; ++step) Touch(TouchPhase::Moved, {40.0f + 64 * step, 1200});
    EXPECT_NE(data->m_v3Angle().y, yaw);
    // The limit applies to the yaw measured from 0, not to the change from the starting value kept
    // in `yaw`.
    EXPECT_LE(std::abs(data->m_v3Angle().y), 30.0f);
    Touch(TouchPhase::Ended, {680, 1200});
    RunSeconds(1);
    // Checked again a second after the release, so that any movement that follows the finger's
    // lifting is held to the same limit.
    EXPECT_LE(std::abs(data->m_v3Angle().y), 30.0f);
}

TEST_F(ZoneToolsTest, ADoubleTapOnAFriendPokesOnceAndOnMyselfNot) {
    OpenZone("10002", 1);
    const auto friendAvatar = Avatar("10002_10002");
    const auto me = Avatar("10002_10001");
    ASSERT_TRUE(friendAvatar && me);
    // Both avatars get the same gesture, so a poke sent for my own would show up as a second entry
    // in the journal.
    DoubleTap(ScreenOf(me));
    DoubleTap(ScreenOf(friendAvatar));
    RunFrames(5);
    const auto pokes = phone.journal.Find({{"call", "UnityImService/unitySendMessage"},
                                           {"params", {{"messageType", "QX:ActiveAction"}}}});
    ASSERT_EQ(pokes.size(), 1u);
    const auto& content = pokes[0]["params"]["messageContent"];
    // The operated user and the receiver are both the friend, 10002, although the signed-in user
    // is 10001.
    EXPECT_EQ(content["operatedId"], "10002");
    EXPECT_EQ(content["receiverId"], "10002");
}

TEST_F(ZoneToolsTest, APhotoWallOpensItsFeedOrThePublishPage) {
    OpenZone("10001", 1);
    const auto wall = Element("photos");
    ASSERT_TRUE(wall);
    RunSeconds(1);
    Tap(ScreenOf(wall));
    RunSeconds(1);
    // Whether the wall has posts is read from the wall instead of being assumed, because it
    // decides which page is expected. A wall without the component counts as having none.
    const bool hasPosts = wall->GetComp<FeedContentInfoComponent>() &&
                          wall->GetComp<FeedContentInfoComponent>()->GetContainerInfoCount() > 0;
    const auto pushed = phone.journal.Find(
        {{"params", {{"routePath", hasPosts ? "feed_page" : "space_content_publish_page"}}}});
    ASSERT_EQ(pushed.size(), 1u);
    if (hasPosts) {
        EXPECT_EQ(pushed[0]["params"]["params"],
                  (host::Json{{"user_id", "10001"}, {"feed_type", 2}}));
    }
}

TEST_F(ZoneToolsTest, AnOrnamentOpensItsPageInTheVisitPage) {
    OpenZone("10001", 1);
    const auto ornaments = Zone()->GetCollection<WallOrnamentTypeComponent>()->ObjectList();
    ASSERT_FALSE(ornaments.empty());
    const Ref<CObject> ornament = ornaments[0];
    // Whichever ornament comes first is used, so its type has to be read to know which page the
    // tap should open.
    const bool music =
        ornament->GetComp<WallOrnamentTypeComponent>()->Value() == ::Asset::WallOrnamentType_Music;
    Tap(ScreenOf(ornament));
    RunSeconds(1);
    const auto pushed = phone.journal.Find(
        {{"params",
          {{"routePath", music ? "music_list_page" : "space_boast_board_history_page"}}}});
    EXPECT_EQ(pushed.size(), 1u);
}

TEST_F(ZoneToolsTest, ABlockIsSelectedAndOutlinedOnlyWhileDecorating) {
    OpenZone("10001", 0);
    const auto blocks = Room()->GetCollection<SpaceCSOBlockComponent>()->ObjectList();
    ASSERT_GE(blocks.size(), 2u);
    const auto gestures = Gestures();
    const auto selection = Zone()->GetAbility<SpaceSelectionAbility>();
    // The click goes straight to the tool with its element and no screen point, so the outcome
    // does not depend on which block the camera sees. In this state it must select nothing.
    gestures->TriggerOperationClick(CSOType::Block, blocks[0]);
    EXPECT_FALSE(selection->SelectBlockCObject());

    Decorate();
    gestures->TriggerOperationClick(CSOType::Block, blocks[0]);
    // A second block is clicked without clearing the first, so this also shows that the green
    // outline moves with the selection: the first block must end with none.
    gestures->TriggerOperationClick(CSOType::Block, blocks[1]);
    EXPECT_EQ(selection->SelectCSObject(), blocks[1]);
    EXPECT_EQ(selection->SelectBlockCObject(), blocks[1]);
    EXPECT_EQ(blocks[0]->GetComp<BlockOutlineComponent>()->BlockColorType(),
              EmBlockColorType::None);
    EXPECT_EQ(blocks[1]->GetComp<BlockOutlineComponent>()->BlockColorType(),
              EmBlockColorType::enGreen);
}

TEST_F(ZoneToolsTest, WithoutACameraTheGesturesWaitAndDoNothing) {
    // Built by hand with nothing but the gesture ability, so there is no camera for it to find and
    // no receiver can be made.
    const auto zone = CSO::Create("zone");
    const auto gestures = zone->AddAbility<PeronalZoneGestureAbility>();
    zone->Active(true);
    RunFrames(2);
    int heard = 0;
    const PeronalZoneGestureAbility::ClickDown handler{gestures.get(),
                                                       [&](const Ref<CObject>&) { ++heard; }};
    gestures->RegisetClickDownEvent(handler);
    gestures->UnRegisetClickDownEvent(handler);
    // Must return quietly although there is no receiver to pass the click to; the same holds for
    // switching input off below.
    gestures->TriggerOperationClick(CSOType::Furniture, zone);
    gestures->OnSetInputEnable(false);
    EXPECT_FALSE(gestures->Receiver());
    EXPECT_FALSE(gestures->IsOverUI());
    EXPECT_EQ(heard, 0);
    // This zone was created by the test and not opened through the app, so the test removes it.
    zone->Destroy();
}

// The furniture brush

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
        // Taken before any drag: the tests measure their targets from it and compare with it to
        // see whether the pouf has moved.
        start = Placement(pouf);
    }

    /// Makes the decoration panel's lower area cover the screen up to `pixels` from the bottom.
    static void CoverBottomUpTo(float pixels) {
        MyApp::UI()->GetFirst<PersonalZoneEditStatePanel>()->CallMyView([&](const auto& view) {
            const auto area = view->GetDownArea();
            // Both anchors lie on the parent's bottom edge, from its left to its right corner, so
            // the area spans the full width and the size delta's y alone sets its height.
            area->SetAnchors(Vector2(0), Vector2(1, 0));
            // Sizes are in canvas units, so the pixels are divided by the canvas scale: at a scale
            // of 2, 300 pixels become 150 units.
            area->SetSizeDelta(
                {0, pixels / engine::Canvas::RootOf(area->GetNode())->ScaleFactor()});
        });
    }

    Ref<CObject> pouf;
    FurniturePlacement start;
};

TEST_F(ZoneFurnitureToolsTest, AFurnitureDragShowsItsPlaceAndLaysItDown) {
    const Vector2 from = ScreenOf(pouf);
    // The target is six grid units away on both x and z, and the finger is placed lower so that
    // the lifted pouf arrives there.
    const Vector2 to = Lifted(ScreenOf(Vector3(start.Position) + Vector3(-6, 0, 6)));
    Drag(from, to, false);
    EXPECT_TRUE(pouf->GetComp<EditStateComponent>()->IsEdit());
    EXPECT_NE(Placement(pouf).Position, start.Position);
    Touch(TouchPhase::Ended, to);
    RunSeconds(1);
    EXPECT_FALSE(pouf->GetComp<EditStateComponent>()->IsEdit());
    // A new place that also lies wholly inside the room shows that the drop was accepted, and
    // neither refused nor put back.
    EXPECT_NE(Placement(pouf).Position, start.Position);
    EXPECT_EQ(
        Room()->GetAbility<SpaceGridAbility>()->CheckPlacementInRoomSpace(pouf, Placement(pouf)),
        OverlapType::Allin);
    EXPECT_EQ(Selected(), pouf);
}

TEST_F(ZoneFurnitureToolsTest, DraggingAFurnitureOutOfTheRoomDeletesIt) {
    const auto history = Zone()->GetComp<PersonalZoneModelStackDataComponent>();
    const int before = history->Count();
    Drag(ScreenOf(pouf), Lifted(ScreenOf(kOutside)));
    RunFrames(3);
    EXPECT_FALSE(Element("pouf"));
    EXPECT_EQ(history->Count(), before + 1);  // The panel took an undo snapshot.
    // Undo brings it back where it stood.
    MyApp::UI()->GetFirst<PersonalZoneEditStatePanel>()->CallMyView(
        [](const auto& view) { view->viewRef->Back->onClick(); });
    ASSERT_TRUE(RunUntil([] { return Element("pouf") != nullptr; }));
    // Looked up again by its id, because `pouf` still refers to the object that the drag removed.
    EXPECT_EQ(Placement(Element("pouf")).Position, start.Position);
}

TEST_F(ZoneFurnitureToolsTest, AReleaseWithoutAnyCandidateLeavesTheFurnitureWhereItStood) {
    const Vector2 at = ScreenOf(pouf);
    // The decoration panel's lower area covers the strip where the finger rests: it steers
    // nothing.
    CoverBottomUpTo(at.y + 50);
    // The cover reaches 50 pixels above the finger and the drag runs 5 pixels sideways, so both
    // ends of it lie under the panel and no place is ever proposed.
    Drag(at, at + Vector2(5, 0));
    RunSeconds(1);
    ASSERT_TRUE(Element("pouf"));
    EXPECT_EQ(Placement(pouf), start);
}

TEST_F(ZoneFurnitureToolsTest, InFullScreenTheStripThatThePanelLeftSteersADrag) {
    MyApp::UI()->GetFirst<PersonalZoneEditStatePanel>()->CallMyView(
        [](const auto& view) { view->viewRef->BtnFull->onClick(); });
    RunSeconds(1);
    // As tall as it would block the finger, but lowered out of sight with the rest of the sheet.
    const Vector2 at = ScreenOf(pouf);
    CoverBottomUpTo(at.y + 50);
    Drag(at, Lifted(ScreenOf(Vector3(start.Position) + Vector3(-6, 0, 6))), false);
    // A cover of this height stops a drag while the panel is open, so movement here proves that
    // full screen lifts the block. The finger is still down at this point.
    EXPECT_NE(Placement(pouf).Position, start.Position);
}

TEST_F(ZoneFurnitureToolsTest, EachTargetGetsItsOwnEndStrategy) {
    const auto receiver = Gestures()->Receiver();
    const auto brushType = BrushToolType::Of<PersonalZoneBrushXYZ>();
    const auto sofa = Element("sofa");
    // The first target is ordinary furniture, the second a gift in preview.
    receiver->GetOrAddGestureBrush(brushType, sofa);
    // The status is set before the brush is fetched for the pouf, so it is already there when the
    // brush takes on its new target. The end strategy chosen for the sofa must not carry over.
    pouf->AddComp<PersonalZoneFurnitureGiftStatusDataComponent>()->SetCurrentStatus(
        GiftStatus::Preview);
    const auto brush = receiver->GetOrAddGestureBrush(brushType, pouf);
    // Dropped wholly outside, a gift goes back where it was rather than being removed.
    const Vector2 outside = Lifted(ScreenOf(kOutside));
    engine::Input::Deliver(0, TouchPhase::Began, outside);
    // The brush is called directly, with the touch delivered around it so that the input also
    // holds a finger at this point. No frames run in between, which keeps the gesture code from
    // acting on the touch before End.
    brush->Start(outside);
    brush->End();
    engine::Input::Deliver(0, TouchPhase::Ended, outside);
    RunFrames(3);
    ASSERT_TRUE(Element("pouf"));
    // Ordinary furniture dropped at this point is deleted, so finding the pouf unmoved shows that
    // the gift's own ending was used.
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
        // Called for its side effect: ops posted while the room opened are marked as read, so that
        // each test sees only its own.
        Synced();
    }

    /// The ops of the batches that the room's live sync has posted since the last call.
    std::vector<int> Synced() {
        std::vector<int> ops;
        const auto posts = phone.journal.Find({{"call", kInteract}});
        // The search returns every post since the start, so reading resumes at the stored count:
        // with 3 seen and 5 found, posts 3 and 4 are read.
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
    // The drag starts at the head, found from the avatar's anchors, since the finger has to meet
    // the actor where it really is.
    Drag(HeadOf(me), Lifted(ScreenOf(chair)));
    RunSeconds(1);
    const auto seat = me->GetComp<AvatarInteractComponent>()->GetFirstSitInfo();
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->first, "chair_a");
    // The seat is recorded twice, on the avatar and on the chair, and the two must agree; checking
    // one side alone would miss a half-made link.
    EXPECT_TRUE(chair->GetComp<FurnitureInteractComponent>()->TryGetSit("10001_10001"));
    // Both the order and the number of ops are compared, so an extra or repeated post fails as
    // well.
    EXPECT_THAT(Synced(), testing::ElementsAre(8, 4, 4));
}

TEST_F(ZoneAvatarToolsTest, ASeatedAvatarDroppedOutsideReturnsToItsSeatOnBothSides) {
    const auto chair = Element("chair_a");
    // Seated through the ability and not by a drag, so the test does not rest on the brush for its
    // starting position. The ops this posts are read away before the drag.
    ASSERT_TRUE(
        Room()->GetAbility<SpaceAvatarInteractAbility>()->SetAvatarFurnitureInteract(me, chair));
    RunSeconds(1);
    Synced();
    Drag(HeadOf(me), Lifted(ScreenOf(kOutside)));
    RunSeconds(1);
    const auto seat = me->GetComp<AvatarInteractComponent>()->GetFirstSitInfo();
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->first, "chair_a");
    EXPECT_TRUE(chair->GetComp<FurnitureInteractComponent>()->TryGetSit("10001_10001"));
    // Only the drag's own ops are left to read, and returning to the seat must have posted exactly
    // one.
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
    // One whole drag without input: it starts where the prop shows now, makes a single move to the
    // target and lets go. The start point is worked out anew each time, so the lambda can be used
    // repeatedly.
    const auto drop = [&](const Vector2& at) {
        brush->Start(ScreenOf(cocoa));
        brush->Update(at);
        brush->End();
        RunFrames(3);
    };
    drop(Lifted(ScreenOf(Vector3(start.Position) + Vector3(4, 0, 4))));
    EXPECT_EQ(Placement(cocoa), start);
    EXPECT_TRUE(me->GetComp<AvatarInteractComponent>()->Hold.empty());

    const IntBounds body = SpacePlaceableObjHelper::GetCSOBounds(me);
    // Multiplying by (0.5, 0, 0.5) gives the middle of the body's footprint at height 0: corners
    // (10, 0, 20) and (14, 9, 24) sum to (24, 9, 44) and yield (12, 0, 22).
    drop(Lifted(ScreenOf(Vector3(body.min + body.max) * Vector3(0.5f, 0, 0.5f))));
    // The prop's placement is back at the start after both drops, so it cannot tell them apart;
    // only the avatar's hold record shows that this one succeeded.
    EXPECT_EQ(Placement(cocoa), start);
    EXPECT_TRUE(me->GetComp<AvatarInteractComponent>()->TryGetHold(
        cocoa->GetComp<ObjectIdComponent>()->Id_string()));
}

}  // namespace
}  // namespace diorama
