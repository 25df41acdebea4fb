/*
 * Renders small scenes and checks the shadow fit that CustomShadowRenderByCamera, or SetShadows on
 * its own, publishes in ShaderGlobals for a camera. The fixture ties one light and the stage's
 * camera to the controller; rendering a camera, or raising beginCameraRendering for it, then
 * refreshes the matrices that Projection and View read back. Those globals are shared, so an
 * expectation speaks of the camera that was fitted last. The bias test at the end needs none of
 * this and runs on the plain engine fixture.
 */
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_pipeline.h"
#include "look/custom_shadow.h"
#include "look/shadow_bias_controller.h"
#include "look/weather_data.h"
#include "look_test.h"
#include "support/allocations.h"
#include "support/near.h"

namespace diorama {
namespace {

using namespace engine;
using test::Make;

Matrix4 Projection() {
    return ShaderGlobals::Get().GetMatrix("_CustomShadowMaticesProject");
}

Matrix4 View() {
    return ShaderGlobals::Get().GetMatrix("_CustomShadowMaticesView");
}

class CustomShadowTest : public test::LookTest {
protected:
    CustomShadowTest() {
        sun->GetNode()->SetEulerAngles({45, 90, 0});
        controller->SetLight(sun);
        controller->AddCamera(camera);
    }

    // Declared before camera, which is looked up in it: members are initialised in this order.
    Ref<Node> stage = MakeStage();
    Ref<Camera> camera = stage->GetComponentInChildren<Camera>();
    Ref<Light> sun = Node::Create()->AddComponent<Light>();
    Ref<CustomShadowRenderByCamera> controller =
        Spawn("look/ShadowController.prefab")->GetComponent<CustomShadowRenderByCamera>();
};

TEST_F(CustomShadowTest, TheBoxsShadowFollowsTheLight) {
    // Green at the right minus green at the left of the centre: below -20 the shadow lies right,
    // above 20 it lies left.
    const auto rightMinusLeft = [&] {
        const Image screen = DrawFrame();
        return screen.At(48, 32).g - screen.At(16, 32).g;
    };
    EXPECT_LT(rightMinusLeft(), -20);
    EXPECT_NE(Projection(), Matrix4());
    sun->GetNode()->SetEulerAngles({45, -90, 0});
    EXPECT_GT(rightMinusLeft(), 20);
    ShaderGlobals::Get().SetFloat("_GlobalShadowIntensity", 0);
    EXPECT_NEAR(rightMinusLeft(), 0, 3) << "but for the highlight";
}

TEST_F(CustomShadowTest, EachRegisteredCameraGetsItsOwnFit) {
    const auto slanted = Make(R"({"position": [0, 10, 0], "rotation": [30, 0, 0], "components": {
        "Camera": {"orthographic": true, "orthographicSize": 2}}})")
                             ->GetComponent<Camera>();
    const auto stranger = Node::Create()->AddComponent<Camera>();
    controller->AddCamera(slanted);
    // The fixture has registered this camera already, so the child count below also proves that a
    // repeat adds no second shadow camera.
    controller->AddCamera(camera);
    controller->SetSpaceHeight(5);
    EXPECT_EQ(stage->ChildCount(), 4);

    camera->Render();
    // An orthographic projection scales y by one over half its height, so the reciprocal gives
    // that half height back.
    EXPECT_FLOAT_EQ(1 / Projection()[1][1], 5);
    slanted->Render();
    // Not registered: the matrices checked next must still be slanted's.
    stranger->Render();
    EXPECT_NEAR(1 / Projection()[1][1], 2.5f, 1e-4f);
    EXPECT_NEAR(1 / Projection()[0][0], 5, 1e-4f);
    // The slanted camera's axis drops from y = 10 to 5 at 30 degrees, which takes 5 * sqrt(3),
    // about 8.66, along z; that point must lie on the shadow view's axis.
    EXPECT_THAT(MultiplyPoint(View(), {0, 5, 5 * std::sqrt(3.0f)}), test::Near({0, 0, 15}));
    // Raised directly, so that the count takes in the fitting and not the drawing.
    EXPECT_EQ(test::CountAllocations([&] { RenderPipeline::Get().beginCameraRendering(*camera); }),
              0);

    // With the switch off the render makes no new fit, so the reset matrices stay.
    controller->SetShadowResetParam();
    controller->SetIsUserShadow(false);
    camera->Render();
    EXPECT_EQ(Projection(), Matrix4());
    EXPECT_EQ(View(), Matrix4());

    EXPECT_TRUE(stage->Find("shadowCamCamera"));
    controller->RemoveCamera(camera);
    RunFrames();
    EXPECT_FALSE(stage->Find("shadowCamCamera"));
}

// The fit is the registered camera's alone, also while it stands still: any other camera, such as a
// sticker's, fits a map of its own (the renderer's side is LightingTest).
TEST_F(CustomShadowTest, TheFitNamesItsCameraAndStandsStillForItWhileTheSwitchIsOff) {
    const auto named = [] { return ShaderGlobals::Get().GetVector("_CustomShadowCamera"); };
    const auto id = static_cast<std::uint32_t>(camera->InstanceId());
    // A float holds whole numbers exactly up to 2^24, so the id travels as two halves of 16 bits:
    // 70000 would give 1 and 4464.
    const Vector4 ours(float(id >> 16), float(id & 0xFFFF), 1, 0);
    camera->Render();
    EXPECT_EQ(named(), ours);

    controller->SetIsUserShadow(false);
    const Matrix4 fit = Projection() * View();
    camera->orthographicSize *= 2;
    camera->Render();
    EXPECT_EQ(Projection() * View(), fit);
    EXPECT_EQ(named(), ours);

    SetShadowCamera::ResetToDefaultShadow();
    EXPECT_EQ(named(), Vector4());
}

TEST_F(CustomShadowTest, APatchWithNoAreaKeepsThePreviousFit) {
    RunFrames();
    const Matrix4 fit = Projection() * View();
    camera->SetAspect(0);
    RenderPipeline::Get().beginCameraRendering(*camera);
    EXPECT_EQ(Projection() * View(), fit);
}

TEST_F(CustomShadowTest, TheStandaloneFitterCoversTheViewAndClearsUp) {
    // The fixture's controller has to go first, or it would publish its own fit for the same
    // camera.
    controller->GetNode()->DestroyNow();
    sun->GetNode()->SetEulerAngles({90, 0, 0});
    const auto node = Node::Create("", sun->GetNode());
    const auto shadow = node->AddComponent<Camera>();
    shadow->SetEnabled(false);
    shadow->orthographic = true;
    node->AddComponent<SetShadows>()->renderingCam = camera;
    RunFrames();
    EXPECT_THAT(node->Position(), test::Near({0, 15, 0}, 0.01f));
    EXPECT_NEAR(1 / Projection()[1][1], 4, 0.01f);
    node->DestroyNow();
    EXPECT_EQ(Projection(), Matrix4(0));
}

TEST_F(CustomShadowTest, ManualRenderDrawsTheCameraOnceIntoItsTarget) {
    const auto target = New<RenderTexture>(16, 16);
    const auto shadow = stage->Find("shadowCamCamera")->GetComponent<Camera>();
    shadow->targetTexture = target;
    int rendered = 0;
    const Connection counting = RenderPipeline::Get().endCameraRendering.Connect(
        [&](Camera& each) { rendered += &each == shadow.get(); });

    controller->ManualRender(shadow);
    EXPECT_EQ(rendered, 1);
    EXPECT_GT(target->ReadPixels().At(8, 8).a, 0) << "the floor is drawn";
    controller->ManualRender(nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no camera")));
    RunFrames();
    EXPECT_EQ(rendered, 1) << "a shadow camera never renders by itself";
}

TEST_F(CustomShadowTest, EscapeRegistersTheSimulationsCameras) {
    const auto second = Make(R"({"components": {"Camera": {}}})");
    second->SetName("Second");
    const auto simulation = controller->GetNode()->AddComponent<StreamCamShadowControlSimulation>();
    simulation->renderingCameras = {camera, second->GetComponent<Camera>()};
    // A shadow camera sits beside the camera it serves: Second is a root, while the other is a
    // child of the stage. Before Escape just the fixture's camera has one.
    const auto clones = [&] {
        int count = 0;
        for (const auto& node : AllRoots()) count += node->Name() == "shadowCamSecond";
        for (const auto& node : stage->Children()) count += node->Name() == "shadowCamCamera";
        return count;
    };
    RunFrames();
    EXPECT_EQ(clones(), 1);
    Input::DeliverKeyDown(KeyCode::Escape);
    RunFrames();
    EXPECT_EQ(clones(), 2) << "the registered camera keeps its one shadow camera";
    RunFrames();
    EXPECT_EQ(clones(), 2);
}

using ShadowBiasTest = test::EngineTest;

TEST_F(ShadowBiasTest, BlendsTheWidestAndNarrowestViewsForTheTimeOfDay) {
    const auto node = Make(R"({"components": {"Camera": {}, "MeshRenderer": {"materials": [{}]},
        "KipShadowBiasController": {"mCamera": "@.", "ShadowBiasList": [
            {"orthographicSize": 10, "Noon": 1, "Night": 3}, {"orthographicSize": 4},
            {"orthographicSize": 6, "Noon": 50}]}}})");
    // Sizes blend between the widest entry (10) and the narrowest (4), whose values are 0, and
    // stay within them; the entry of 6 has no say. Size 8 is (8 - 4) / (10 - 4) = 0.667 of the
    // way: 0.667 * 1 at Noon, 0.667 * 3 = 2 at Night, which weather 4 selects.
    const std::tuple<float, int, float> cases[] = {
        {8, 2, 0.667f}, {3, 2, 0}, {12, 5, 1}, {8, 4, 2}};
    for (const auto& [size, weather, bias] : cases) {
        node->GetComponent<Camera>()->orthographicSize = size;
        GlobalWeather::Get().CurrentWeatherType = weather;
        RunFrames();
        EXPECT_NEAR(node->GetComponent<Renderer>()->SharedMaterial()->GetFloat("_CamBias"), bias,
                    1e-3f);
    }
}

}  // namespace
}  // namespace diorama
