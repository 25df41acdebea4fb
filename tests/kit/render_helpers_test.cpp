/*
 * Tests the box around a tree of nodes and the picture taken through a camera. Both build scenes
 * from the unlit white cubes made by Cube, placed so that the expected corners and pixels can be
 * worked out by hand. The capture test reads single pixels back, first from a whole view and then
 * from a part drawn through a material.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "kit/bounds_utility.h"
#include "kit/capture.h"
#include "support/gl/gl_test.h"
#include "support/near.h"

namespace diorama {
namespace {

using engine::Node;
using test::IsColor;
using test::Near;

class RenderHelpersTest : public test::GlTest {
protected:
    static Ref<Node> Cube(const Ref<Node>& parent, const Vector3& position) {
        const auto cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        cube->SetParent(parent);
        cube->SetPosition(position);
        const auto white = New<engine::Material>(engine::Shader::Find("Unlit"));
        cube->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(white);
        return cube;
    }
};

TEST_F(RenderHelpersTest, ABoxReachesFromThePivotToTheActiveMeshes) {
    const auto pivot = Node::Create();
    const auto cube = Cube(pivot, {10, 0, 0});
    // A disabled renderer still counts towards the box, but an inactive node does not: the cube at
    // y 50 would have raised the upper corner to 50.5.
    cube->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    Cube(pivot, {0, 50, 0})->SetActive(false);

    // The box starts at the pivot's own point, hence x from 0 and not 9.5, and ends at the cube's
    // far side, 10 + 0.5.
    EXPECT_THAT(BoundsUtility::GetBounds(pivot).Min(), Near({0, -0.5f, -0.5f}));
    EXPECT_THAT(BoundsUtility::GetBounds(pivot).Max(), Near({10.5f, 0.5f, 0.5f}));
    EXPECT_THAT(BoundsUtility::GetBounds(pivot, false).size, Near({0, 0, 0}));
    EXPECT_THAT(BoundsUtility::GetBounds(cube, false).center, Near({10, 0, 0}));
    EXPECT_THROW(BoundsUtility::GetBounds(std::vector<Ref<Node>>()), OutOfRangeError);
}

TEST_F(RenderHelpersTest, ACaptureHoldsWhatTheCameraSeesAndLeavesItsTargetAlone) {
    const auto camera = Node::Create()->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the height of the view, so a square picture spans -1 to 1 both ways. The cube covers 0
    // to 1, which is pixels 8 to 15 of 16, with rows counted upwards.
    camera->orthographicSize = 1;
    camera->backgroundColor = {1, 0, 0, 0};
    Cube(nullptr, {0.5f, 0.5f, 5});  // Fills the upper right quarter.

    const engine::Image whole = CameraExtension::Capture(camera, {0, 0, 16, 16})->Pixels();
    EXPECT_THAT(whole.At(12, 12), IsColor({255, 255, 255, 255}));
    EXPECT_EQ(whole.At(4, 12).a, 0);
    EXPECT_FALSE(camera->targetTexture);

    // Turns red into cyan and white into black, and writes alpha 0, so the 255 read back below
    // comes from the opaque option.
    const auto invert =
        New<engine::Material>(New<engine::Shader>(R"({"properties": {"_MainTex": "black"}}
---
#include "fullscreen.glsl"
#ifdef FRAGMENT
void main() { outColor = vec4(1.0 - texture(_MainTex, vUv).rgb, 0.0); }
#endif
)"));
    const auto part = CameraExtension::Capture(
        camera, {24, 40, 16.9f, 4}, {.screenSized = true, .opaque = true, .material = invert});
    EXPECT_EQ(part->Size(), Vector2Int(16, 4));
    EXPECT_THAT(part->Pixels().At(4, 2), IsColor({0, 255, 255, 255}));
    EXPECT_THAT(part->Pixels().At(12, 2), IsColor({0, 0, 0, 255}));
}

}  // namespace
}  // namespace diorama
