/*
 * Opens an apartment and checks how its camera and its shadow are tied together: the shadow
 * ability holds the one shadow controller found in the scene, and after some frames that
 * controller points at the apartment's camera and at the shadow camera cloned for it. Switching
 * the shadow off and on through the ability must show on that same controller.
 */
#include "features/hive/states/zone_builder.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "look/custom_shadow.h"
#include "space/camera/space_shadow.h"
#include "space/document/scene_object_component.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using HiveZoneBuilderTest = test::HiveAppTest;

TEST_F(HiveZoneBuilderTest, TheScenesShadowControllerFollowsTheApartmentsCamera) {
    OpenHive("880001");
    const auto found = engine::FindComponents<CustomShadowRenderByCamera>();
    ASSERT_EQ(found.size(), 1u);
    const Ref<CustomShadowRenderByCamera> controller = found.front();
    const auto shadows = Zone()->GetAbility<SpaceShadowAbility>();
    ASSERT_TRUE(shadows);
    EXPECT_EQ(shadows->ShadowController(), controller) << "the scene's own";

    // The apartment's camera has its shadow camera, once, which the shadow is fitted with as
    // that camera draws.
    const Ref<engine::Camera> camera = Camera()->GetComp<SceneObjectComponent>()->GetCamera();
    ASSERT_TRUE(camera);
    // The clone hangs beside the camera under the same parent and is named after it: a camera
    // "Main" would have "shadowCamMain". Collecting every match lets a second clone show as well.
    std::vector<Ref<engine::Node>> clones;
    for (const auto& sibling : camera->GetNode()->Parent()->Children()) {
        if (sibling->Name() == "shadowCam" + camera->Name()) clones.push_back(sibling);
    }
    ASSERT_EQ(clones.size(), 1u);
    RunFrames();
    const auto setShadow = controller->GetComponent<SetShadowCamera>();
    ASSERT_TRUE(setShadow);
    EXPECT_EQ(setShadow->renderingCam.Lock(), camera);
    EXPECT_EQ(setShadow->shadowCamera.Lock(), clones[0]->GetComponent<engine::Camera>());

    // It is the hive's to switch.
    shadows->DisableCustomShadow();
    EXPECT_FALSE(controller->isUserCurrentShadow);
    shadows->EnableCustomShadow();
    EXPECT_TRUE(controller->isUserCurrentShadow);
}

}  // namespace
}  // namespace diorama
