/*
 * Feeds touches to the zone's gesture ability and checks what a click-down handler hears, how far
 * a drag turns the camera, and how calls end when the zone has no camera. The first two tests open
 * a whole zone and touch the screen, while the last builds a bare zone, calls the ability's
 * methods itself and so has to destroy that zone too.
 */
#include "features/zone/touch/gesture_ability.h"
#include "engine/input/input.h"
#include "features/zone/camera/camera.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/kind_markers.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_tools_test.h"

namespace diorama {
namespace {

using test::ZoneToolsTest;

using engine::TouchPhase;

TEST_F(ZoneToolsTest, ClickDownHandlersHearTheElementUnderTheFinger) {
    OpenZone("10001", 1);
    std::vector<Ref<CObject>> heard;
    const auto gestures = Gestures();
    // The handler is kept in a constant because the same value has to be handed back to unregister
    // it.
    const PeronalZoneGestureAbility::ClickDown handler{
        gestures.get(), [&](const Ref<CObject>& element) { heard.push_back(element); }};
    gestures->RegisetClickDownEvent(handler);
    Tap(ScreenOf(Element("sofa")));
    gestures->UnRegisetClickDownEvent(handler);
    Tap(ScreenOf(Element("sofa")));
    RunSeconds(0.5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], Element("sofa"));
}

TEST_F(ZoneToolsTest, DraggingTheRoomOrbitsWithinThirtyDegrees) {
    OpenZone("10001", 1);
    const auto data = FindZoneCamera(Zone())->GetComp<CameraDataComponent>();
    const float yaw = data->m_v3Angle().y;
    // A quick swipe across empty sky, far wider than thirty degrees of turn.
    Touch(TouchPhase::Began, {40, 1200});
    for (int step = 1; step <= 10; ++step) Touch(TouchPhase::Moved, {40.0f + 64 * step, 1200});
    EXPECT_NE(data->m_v3Angle().y, yaw);
    // The bound is on the yaw itself, not on the change from the start, after ten moves of 64 have
    // carried the finger from 40 to 680.
    EXPECT_LE(std::abs(data->m_v3Angle().y), 30.0f);
    Touch(TouchPhase::Ended, {680, 1200});
    // The limit must still hold a second after release, when any motion that outlasts the finger
    // has had time to show.
    RunSeconds(1);
    EXPECT_LE(std::abs(data->m_v3Angle().y), 30.0f);
}

TEST_F(ZoneToolsTest, WithoutACameraTheGesturesWaitAndDoNothing) {
    const auto zone = CSO::Create("zone");
    const auto gestures = zone->AddAbility<PeronalZoneGestureAbility>();
    zone->Active(true);
    RunFrames(2);
    int heard = 0;
    const PeronalZoneGestureAbility::ClickDown handler{gestures.get(),
                                                       [&](const Ref<CObject>&) { ++heard; }};
    gestures->RegisetClickDownEvent(handler);
    gestures->UnRegisetClickDownEvent(handler);
    gestures->TriggerOperationClick(CSOType::Furniture, zone);
    gestures->OnSetInputEnable(false);
    EXPECT_FALSE(gestures->Receiver());
    EXPECT_FALSE(gestures->IsOverUI());
    EXPECT_EQ(heard, 0);
    zone->Destroy();
}

// The furniture brush

}  // namespace
}  // namespace diorama
