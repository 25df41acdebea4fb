/*
 * Checks that a zone's camera is registered once with the shadow controller, that the ability
 * switches the controller's flag, and that deactivating the zone undoes the registration.
 * Registration is seen only by its effect, the nodes named shadowCam that appear beside the
 * camera's own node.
 */
#include "space/camera/space_shadow.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "look/custom_shadow.h"
#include "space/camera/camera_builder.h"
#include "space/document/scene_object_component.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

class SpaceShadowTest : public test::EngineTest {
protected:
    SpaceShadowTest() {
        const auto node = engine::Node::Create("Shadows");
        node->AddComponent<SetShadowCamera>();
        controller = node->AddComponent<CustomShadowRenderByCamera>();
        // Starts from a known false, so that a true read later can only come from
        // EnableCustomShadow.
        controller->isUserCurrentShadow = false;
        shadows = zone->AddAbility<SpaceShadowAbility>();
        zone->AddView<SpaceShadowViewComponent>();
        zone->Active(true);
    }
    ~SpaceShadowTest() override { zone->Destroy(); }

    /// The shadow cameras that the controller made beside the space camera.
    int ShadowCameras() const {
        // Needs camera to be set, so a test has to create it before the first count.
        const auto node = camera->GetComp<SceneObjectComponent>()->SceneObj();
        int count = 0;
        for (const auto& sibling : node->Parent()->Children()) {
            count += sibling->Name().starts_with("shadowCam");
        }
        return count;
    }

    Ref<CustomShadowRenderByCamera> controller;
    Ref<CObject> zone = CSO::Create("zone");
    Ref<SpaceShadowAbility> shadows;
    Ref<CObject> camera;
};

TEST_F(SpaceShadowTest, TheZoneCameraIsRegisteredOnceAndTakenBackWithTheView) {
    shadows->EnableCustomShadow();  // No notice yet, so no controller.
    EXPECT_FALSE(controller->isUserCurrentShadow);

    camera = CSO::CreateWithParent<CameraBuilder>(zone, "camera");
    RunFrames();
    EXPECT_EQ(ShadowCameras(), 1);
    // Dirtying the same camera must not lead to a second registration, so the count stays at one.
    camera->GetComp<SceneObjectComponent>()->ForceDirty();
    RunFrames();
    EXPECT_EQ(ShadowCameras(), 1);

    shadows->EnableCustomShadow();
    EXPECT_TRUE(controller->isUserCurrentShadow);
    shadows->DisableCustomShadow();
    EXPECT_FALSE(controller->isUserCurrentShadow);

    // Deactivated rather than destroyed, because the count below still reaches the siblings
    // through the camera's node.
    zone->Active(false);
    RunFrames();
    EXPECT_EQ(ShadowCameras(), 0);
}

}  // namespace
}  // namespace diorama
