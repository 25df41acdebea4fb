/*
 * Covers the panel of buttons that appears over a selected chair or avatar. The zone's ability
 * owns one panel at a time: a selection opens it or points it at a new target, and its view loads
 * some frames later, so tests wait for the view before they touch a button. Pressing the seat
 * button, losing the target, zooming out far or leaving the preview closes the panel, and the
 * ability then lets go of it. Where the buttons stand is measured on screen against the safe area
 * and the page's own controls.
 */
#include "features/zone/posing/indicate_panel.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/gifts/box_clearance.h"
#include "features/zone/posing/status_picker.h"
#include "features/zone/states/home_state.h"
#include "space/camera/camera_paramters.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/space_evt.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/furniture_view.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_view.h"
#include "space/tips/tips_layout.h"
#include "support/zone/posture_test.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

using test::PostureTest;

TEST_F(PostureTest, AFreeChairOffersItsSeatAndTheSeatIsSentTwice) {
    OpenZone("10001");
    const auto chair = Element("chair_a");
    ASSERT_TRUE(chair);
    // The avatar's body arrives some frames after the zone opens, and the seat check at the end
    // needs it to be there.
    ASSERT_TRUE(RunUntil([] {
        const auto pos = Avatar()->GetComp<AvatarPosInfoComponent>();
        return pos && pos->IsAvatarAssigned();
    }));
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(chair);
    const auto panel = owner->UI();
    ASSERT_TRUE(panel);
    // The panel object exists at once, but its view is null until it has loaded.
    ASSERT_TRUE(RunUntil([&] { return panel->View() != nullptr; }));
    EXPECT_TRUE(panel->IsOpenFurnitureModule());
    EXPECT_FALSE(panel->IsOpenArrowModule());
    const auto& ref = *panel->View<PersonalZoneIndicatePanelView>()->viewRef;
    EXPECT_TRUE(ref.PropSignBut->GetNode()->ActiveSelf());
    EXPECT_FALSE(ref.PropDIYBut->GetNode()->ActiveSelf());

    // Called directly, without a touch, so neither the button's position nor what lies over it
    // matters here.
    ref.PropSignBut->onClick();
    RunFrames(2);
    EXPECT_TRUE(Avatar()->GetComp<AvatarInteractComponent>()->Sit.Find("chair_a"));
    // One press sends the same batch twice. The chair already stands in the room, so op 8 takes
    // the place of the op 9 that a bag seat sends.
    EXPECT_EQ(Batches(), (std::vector<std::vector<int>>{{8, 4}, {8, 4}}));
    const auto seat = chair->GetView<FurnitureViewComponent>()->Root()->FindDeep("Seat0");
    ASSERT_TRUE(seat);
    // The avatar's view is hung under the chair's seat node, so it follows the chair from then on.
    EXPECT_TRUE(RunUntil(
        [&] { return Avatar()->GetView<AvatarViewComponent>()->root()->Parent() == seat; }));
    EXPECT_EQ(panel->PanelStatus(), CSOPanelStatus::Close);
    // The closed panel must also be dropped by its owner, or the next selection would find a dead
    // one.
    EXPECT_FALSE(owner->UI());

    // Taken now: the chair offers no seat.
    owner->ShowPersonalZoneIndicateUI(chair);
    ASSERT_TRUE(RunUntil([&] { return owner->UI()->View() != nullptr; }));
    // The panel still opens for a taken chair, just without the part that offers the seat.
    EXPECT_FALSE(owner->UI()->IsOpenFurnitureModule());
}

TEST_F(PostureTest, ASecondSelectionRetargetsTheOpenPanel) {
    OpenZone("10001");
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(Element("chair_a"));
    const auto first = owner->UI();
    ASSERT_TRUE(RunUntil([&] { return first->View() != nullptr; }));
    owner->ShowPersonalZoneIndicateUI(Avatar());
    // The same object is kept and only its target and modules change, so no second panel lies over
    // the first.
    EXPECT_EQ(owner->UI(), first);
    EXPECT_TRUE(first->IsOpenAvatarModule());
    EXPECT_EQ(first->Target(), Avatar());

    owner->CloseIndicateUI();
    RunFrames(2);
    // Looks in the UI itself and not at the owner's pointer, since a panel could be let go of and
    // still be open.
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneIndicatePanel>());
}

TEST_F(PostureTest, TheAvatarModuleOpensTheDressUpAndProfilePages) {
    OpenZone("10001");
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(Avatar());
    ASSERT_TRUE(RunUntil([&] { return owner->UI() && owner->UI()->View() != nullptr; }));
    const auto& ref = *owner->UI()->View<PersonalZoneIndicatePanelView>()->viewRef;

    ref.OpenClothBut->onClick();
    EXPECT_TRUE(RunUntilRecord({{"page", "virtual_image_edit_page"}}));
    ref.AvatarInfo->GetNode()->GetComponent<engine::Button>()->onClick();
    // The profile is asked for by the avatar's joined key, room and user, not by the bare user id.
    EXPECT_TRUE(
        RunUntilRecord({{"page", "half_profile"}, {"params", {{"target_uid", "10001_10001"}}}}));
}

// Wherever she walks, her buttons and their labels stay inside the safe area and off the page's
// own buttons, or yield while no place is clear.
TEST_F(PostureTest, TheAvatarButtonsStayInsideTheScreenAndOffThePageButtons) {
    OpenZone("10001");
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(Avatar());
    ASSERT_TRUE(RunUntil([&] { return owner->UI() && owner->UI()->View() != nullptr; }));
    const auto view = owner->UI()->View<PersonalZoneIndicatePanelView>();
    const auto root = view->viewRef->AvatarRelatedRoot->GetNode();
    const auto camera = Zone()->GetAbility<SpaceCameraParamAbility>()->Camera();
    const auto pos = Avatar()->GetComp<AvatarPosInfoComponent>();
    ASSERT_TRUE(camera && pos);
    // The steps below start from this point, so they do not add up from one round to the next.
    const Vector3 home = pos->root()->Position();
    const Vector3 right = camera->GetNode()->Right();
    // Turns the camera's right by a quarter in the floor plane and leaves height out: right (1, 0,
    // 0) gives (0, 0, 1).
    const Vector3 down = glm::normalize(Vector3(-right.z, 0, right.x));
    const Rect safe = TipsSafeArea();
    int shown = 0;
    for (const Vector3& step : {right * 3.0f, right * -3.0f, right * 2.5f + down * 2.0f,
                                right * -2.5f + down * 2.0f, down * 3.0f}) {
        pos->root()->SetPosition(home + step);
        // The buttons follow the avatar over frames, so they have to settle before they are
        // measured.
        RunFrames(3);
        std::optional<Rect> group;
        const auto add = [&](const Ref<engine::Node>& node) {
            // Gives nothing for a widget that has no place on screen, and such a widget must not
            // stretch the group.
            if (const auto each = WidgetOnScreen(node)) {
                // Grows the group to the smallest rectangle around both: 0,0 to 10,10 joined with
                // 20,5 to 30,15 gives 0,0 to 30,15.
                group = group ? Rect::FromMinMax(glm::min(group->Min(), each->Min()),
                                                 glm::max(group->Max(), each->Max()))
                              : *each;
            }
        };
        for (const auto& button : root->GetComponentsInChildren<engine::Selectable>()) {
            add(button->GetNode());
        }
        // A label can reach beyond its button, so measuring the buttons alone would miss text that
        // is cut off.
        for (const auto& label : root->GetComponentsInChildren<engine::Text>()) {
            add(label->GetNode());
        }
        ASSERT_TRUE(group);
        if (group->x > 5000) continue;  // Yielded.
        ++shown;
        // One unit of slack on either side absorbs rounding in the placement.
        EXPECT_GE(group->x, safe.x - 1) << step.x << ", " << step.z;
        EXPECT_LE(group->Max().x, safe.Max().x + 1) << step.x << ", " << step.z;
        for (const auto& control :
             MyApp::UI()->Canvas()->GetNode()->GetComponentsInChildren<engine::Selectable>()) {
            // The panel's own buttons lie within the group and would overlap it by nature. A
            // control that cannot be pressed may be covered.
            if (control->GetNode()->IsDescendantOf(view->GetNode()) || !control->IsInteractable()) {
                continue;
            }
            const auto other = WidgetOnScreen(control->GetNode());
            EXPECT_FALSE(other && Overlaps(*group, *other))
                << control->GetNode()->Name() << " at " << step.x << ", " << step.z;
        }
    }
    // A panel that yielded at every step would pass the checks above untested, so at least three
    // of the five must show it.
    EXPECT_GE(shown, 3);
}

TEST_F(PostureTest, AnAvatarThatLeavesTakesItsPanelAlong) {
    OpenZone("10001");
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(Avatar());
    const auto panel = owner->UI();
    ASSERT_TRUE(RunUntil([&] { return panel->View() != nullptr; }));
    // The target goes while the panel is open, and the panel must notice this by itself, as nobody
    // asks it to close.
    Avatar()->Destroy();
    RunFrames(3);
    EXPECT_EQ(panel->PanelStatus(), CSOPanelStatus::Close);
    EXPECT_FALSE(owner->UI());
}

TEST_F(PostureTest, ZoomingOutFarClosesThePanelOutsideDecoration) {
    OpenZone("10001");
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(Avatar());
    const auto panel = owner->UI();
    // The middle size comes first to show that a change of size alone does not close the panel.
    Zone()->SendEvt(CSOSpaceEvt::CameraChangeSize, {CameraSizeStatus::Middle});
    RunFrames(2);
    EXPECT_EQ(panel->PanelStatus(), CSOPanelStatus::Open);
    Zone()->SendEvt(CSOSpaceEvt::CameraChangeSize, {CameraSizeStatus::Far});
    RunFrames(2);
    EXPECT_EQ(panel->PanelStatus(), CSOPanelStatus::Close);
    EXPECT_FALSE(owner->UI());
}

TEST_F(PostureTest, LeavingThePreviewClosesThePanelsOverTheRoom) {
    OpenZone("10001");
    Zone()->GetAbility<PersonalZoneIndicateUIAbility>()->ShowPersonalZoneIndicateUI(Avatar());
    // Opened on top of the first panel, so that one change of state has two panels to close.
    OpenPicker();
    // As with the edit state, the flag asks for the change and the zone carries it out in a later
    // frame.
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterHomeState = true;
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneHomeState>(); }));
    RunFrames(2);
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneIndicatePanel>());
    EXPECT_FALSE(MyApp::UI()->GetFirst<CSOSpacePostStatusPanel>());
}

}  // namespace
}  // namespace diorama
