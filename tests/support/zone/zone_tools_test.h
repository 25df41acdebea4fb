#pragma once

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
#include "kit/local_storage.h"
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
#include "support/zone/zone_app_test.h"

namespace diorama::test {

/// The app against the development host, where 10001 is signed in and 10002 is a friend; touches
/// go through the zone's own gesture ability.
class ZoneToolsTest : public ::test::ZoneAppTest {
protected:
    ZoneToolsTest() {
        Boot();
        // The boxes of unopened gifts and their senders' faces would stand between the touches
        // and the room.
        phone.Sample("gifts")["diy"] = host::Json::array();
        // Nor the new-user guide's bubbles: this user has been through it.
        LocalStorage::SetInt("PersonalZoneNewUserProgressKey10001", 3);
    }

    /// Opens the zone, as a card (0) or full screen (1), and waits until it shows.
    void OpenZone(const std::string& userId, int cameraFovType) {
        Open("SpaceScene", {{"userId", userId}, {"cameraFovType", cameraFovType}});
        ASSERT_TRUE(UntilShown());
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
        Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterEditState = true;
        RunSeconds(1.5);
        ASSERT_TRUE(Zone()->IsInState<PersonalZoneEditState>());
    }

    static Ref<PeronalZoneGestureAbility> Gestures() {
        return Zone() ? Zone()->GetAbility<PeronalZoneGestureAbility>() : nullptr;
    }
    static Ref<CObject> Element(std::string_view objectId) {
        return Zone()->GetChildByKey<ObjectIdComponent>(objectId);
    }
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
        return ScreenOf(Vector3(box.min + box.max) * 0.5f);
    }
    /// Where the avatar's head shows, wherever its actor is.
    static Vector2 HeadOf(const Ref<CObject>& avatar) {
        const auto camera = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
        const auto anchors = AvatarAnchors::Of(avatar);
        return anchors ? Vector2(camera->WorldToScreenPoint(anchors->head)) : ScreenOf(avatar);
    }
    /// The finger is held a little below the element, which the drag lifts above it.
    static Vector2 Lifted(const Vector2& screen) {
        return screen - Vector2(0, 0.07f * float(engine::Platform::Get().screen.height));
    }

    void Touch(engine::TouchPhase phase, const Vector2& at) {
        engine::Input::Deliver(0, phase, at);
        RunFrames();
    }
    void Tap(const Vector2& at) {
        Touch(engine::TouchPhase::Began, at);
        Touch(engine::TouchPhase::Ended, at);
    }
    void DoubleTap(const Vector2& at) {
        Tap(at);
        Tap(at);
        RunSeconds(0.5);
    }
    /// Presses long enough for a brush, then drags in steps to `to`, and lets go unless `hold`.
    void Drag(const Vector2& from, const Vector2& to, bool release = true) {
        Touch(engine::TouchPhase::Began, from);
        for (int frame = 0; frame < 12; ++frame) Touch(engine::TouchPhase::Stationary, from);
        for (int step = 1; step <= 8; ++step) {
            Touch(engine::TouchPhase::Moved, from + (to - from) * (float(step) / 8));
        }
        if (release) Touch(engine::TouchPhase::Ended, to);
    }
};

// The input table

}  // namespace diorama::test
