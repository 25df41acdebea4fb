/*
 * Checks how the tool table turns an element's kind and the zone's state into a brush for drags,
 * an operation for taps and a rule for selecting. One test asks the table directly, row by row;
 * others tap the screen and read the selection that results, so they cover the path from touch to
 * selected element as well. The flags for selecting and for hard mode are set on the zone's
 * runtime component, and they change what the table answers.
 */
#include "features/zone/touch/input_type.h"
#include "features/zone/camera/camera.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/review_mode_state.h"
#include "features/zone/touch/gesture_ability.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/gestures/zone_space_player_input_gesture.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_tools_test.h"

namespace diorama {
namespace {

using test::ZoneToolsTest;

// The gifts' state, as the tools know it until the gifts come: by name.
class PersonalZoneGiftState final : public CSOState {};

// One row of the table test: in the given state, a drag or a tap on the element must lead to the
// named tool. An empty tool name covers both a kind the table has no entry for and an entry that
// yields no type.
struct Rule {
    const char* what;
    ZoneToolState state;
    const char* element;  ///< An object id, or "me" and "friend" for avatars.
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
    // The zone has to hold this state before the loop can enter it; the other states are entered
    // without being added here.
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
        // Stops at a row whose state was not reached, since its tool would then be judged against
        // the wrong state.
        ASSERT_EQ(ZoneStateOf(Zone()), rule.state);
        const std::string_view name = rule.element;
        const auto element = name == "me" ? Avatar("10001_10001") : Element(name);
        ASSERT_TRUE(element);
        const CSOType kind = element->GetComp<SpaceCSOTypeComponent>()->CSOType();
        const TypeInfo* tool = nullptr;
        if (rule.drag) {
            // Existence is asked first, and the getter is called just for a kind that is present;
            // otherwise the tool stays null and compares as an empty name.
            if (table.IsExistBrush(kind)) tool = table.GetBrushType(kind, Zone(), element).type;
        } else if (table.IsExistOperation(kind)) {
            tool = table.GetOperationType(kind, Zone(), element).type;
        }
        EXPECT_EQ(tool ? tool->Name() : "", rule.tool);
    }
}

TEST_F(ZoneToolsTest, WhileSelectionIsOffATapSelectsNothingEvenInTheVisitPage) {
    OpenZone("10001", 1);
    // The same screen point serves both taps, so the flag is what differs between them.
    const Vector2 sofa = ScreenOf(Element("sofa"));
    const auto runtime = Zone()->GetComp<PersonalZoneSpaceRuntimeDataComponent>();
    runtime->IsCanSelect = false;
    PersonalZoneInputType table;
    EXPECT_FALSE(table.GetSelection(Zone()));
    Tap(sofa);
    RunSeconds(0.5);
    EXPECT_FALSE(Selected());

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
    // The hard-mode result is held against the normal rule's pick at the same point, rather than
    // against the rug, because the claim is that the two rules agree there.
    EXPECT_EQ(picked, PersonalZoneEditNormalSelection().SelectCsObject({rug, 0}, camera, Zone()));
}

TEST_F(ZoneToolsTest, SetPlaceableObjEditFlagsTheWholeStack) {
    OpenZone("10001", 0);
    const auto table = Element("table");
    BrushHelper::SetPlaceableObjEdit(table, true);
    for (const char* id : {"table", "mug", "frame", "table_lamp"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Element(id)->GetComp<EditStateComponent>()->IsEdit());
    }
    // An element may have no edit component at all, which counts as not being edited; the left
    // side of the check keeps the right side from using a null component.
    EXPECT_FALSE(Element("sofa")->GetComp<EditStateComponent>() &&
                 Element("sofa")->GetComp<EditStateComponent>()->IsEdit());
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

}  // namespace
}  // namespace diorama
