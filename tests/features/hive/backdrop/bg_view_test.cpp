/*
 * Opens an apartment and checks its backdrop and its sun in the running scene. The backdrop's
 * position is the scene's own offset plus the mean of the rooms' positions, followed again after a
 * room goes; the light is checked by comparing directions with the camera's.
 */
#include "features/hive/backdrop/bg_view.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/hive_module.h"
#include "space/document/scene_object_component.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

class HiveBgViewTest : public test::HiveAppTest {};

TEST_F(HiveBgViewTest, TheBackdropStandsBehindTheMiddleOfTheRooms) {
    const auto bg = [] { return engine::FindNode(HiveBgView::kBackdropName); };
    // Where the scene puts it.
    const Vector3 scene(0, -6.4f, 0);
    OpenHive("880001");
    ASSERT_TRUE(bg());
    RunFrames(2);
    // The three rooms' mean: (4.2, -4.2, 0), (0, -4.2, 4.2) and (4.2, -8.4, 4.2).
    EXPECT_NEAR(glm::distance(bg()->Position(), scene + Vector3(2.8f, -5.6f, 2.8f)), 0, 1e-4);

    // A room gone and the rest laid out again: the mean of those that are left.
    Room(2)->Destroy();
    // Signals that the rooms' layout is done; the position is read two frames later.
    Zone()->GetComp<HiveZoneCreateSpaceCSOEndDataComponent>()->SetValue(true);
    RunFrames(2);
    // The two rooms left average (2.1, -4.2, 2.1), so y is -6.4 - 4.2 = -10.6; adding the mean to
    // the backdrop's last position instead of the scene's would miss this.
    EXPECT_NEAR(glm::distance(bg()->Position(), scene + Vector3(2.1f, -4.2f, 2.1f)), 0, 1e-4);
}

TEST_F(HiveBgViewTest, TheSunLightsTheSidesOfTheRoomsThatTheCameraSeesAndNotTheGround) {
    OpenHive("880001");
    RunFrames(2);
    const auto sun = engine::FindNode("Sun");
    ASSERT_TRUE(sun && sun->GetComponent<engine::Light>());
    // The light shines along its node's forward axis, so the way to the sun is the reverse.
    const Vector3 towardsSun = -(sun->Rotation() * Vector3(0, 0, 1));
    const auto camera = Camera()->GetComp<SceneObjectComponent>()->GetCamera();
    const Vector3 towardsCamera = -(camera->GetNode()->Rotation() * Vector3(0, 0, 1));
    // The insides of a room's two walls and its floor.
    for (const Vector3& inside : {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)}) {
        SCOPED_TRACE(testing::PrintToString(inside.x) + testing::PrintToString(inside.z));
        // Makes sure the camera really faces this side, or the light on it would prove nothing.
        ASSERT_GT(glm::dot(inside, towardsCamera), 0);
        // Above 0.2 means the sun stands less than about 78 degrees from the side's normal, not
        // merely grazing it.
        EXPECT_GT(glm::dot(inside, towardsSun), 0.2f);
    }
    const auto backdrop = engine::FindNode(HiveBgView::kBackdropName);
    ASSERT_TRUE(backdrop);
    const auto renderers = backdrop->GetComponentsInChildren<engine::Renderer>();
    ASSERT_FALSE(renderers.empty());
    for (const auto& renderer : renderers) EXPECT_FALSE(renderer->receiveShadows);
}

}  // namespace
}  // namespace diorama
