/*
 * Draws a quad skinned to one bone, with fur shells that a shader reads from the posed vertex
 * buffers. The fixture builds the rig, and the tests move the bone or switch the fur and then look
 * at pixels, draw counts and the number of live GL objects. Several frames are run before drawing,
 * so that the fur has its buffers and layer count by then.
 */
#include "look/fur/skinned_shell_based_fur.h"

#include "engine/render/gl/painter.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "fur_stage.h"
#include "look/fur/fur_layer_balancer.h"

namespace diorama {
namespace {

using test::IsColor;

/// Shell i of "_LayerCount", read from the posed vertices, pushed out along the normal.
constexpr std::string_view kSkinnedShells = R"({"name": "Test/SkinnedShells",
 "properties": {"_FurLength": 0.5}, "passes": [{"blend": "Additive", "depthTest": "Disabled"}]}
---
#include "common.glsl"
#ifdef VERTEX
layout(std430, binding = 1) readonly buffer _VertexBuffer { float vertices[]; };
layout(std430, binding = 2) readonly buffer _TexcoordBuffer { float texcoords[]; };
uniform int _VertexBufferStride;
uniform mat4 _ObjectToWorld;
uniform float _LayerCount;
void main() {
    int at = gl_VertexID * _VertexBufferStride / 4;
    vec3 position = vec3(vertices[at], vertices[at + 1], vertices[at + 2]);
    vec3 normal = vec3(vertices[at + 3], vertices[at + 4], vertices[at + 5]);
    position += normal * 0.5 * float(gl_InstanceID) / _LayerCount;
    gl_Position = _ViewProjection * (_ObjectToWorld * vec4(position, 1.0));
}
#endif
#ifdef FRAGMENT
void main() { outColor = vec4(0.05, 0.0, 0.0, 1.0); }
#endif
)";

/// A quad on one bone, 10 units ahead, turned to face the camera.
class SkinnedShellBasedFurTest : public FurStage {
protected:
    // The node stays inactive until mesh, bones and material are in place, so the components do
    // not start half set up.
    SkinnedShellBasedFurTest() {
        engine::MeshData data = engine::PrimitiveMesh(engine::PrimitiveType::Quad)->Data();
        // An identity bind pose leaves the vertices as they are, so the bone's transform alone
        // places the quad.
        data.bindPoses = {Matrix4(1)};
        // All four corners follow bone 0 with full weight.
        data.boneWeights.assign(4, {{0}, {1, 0, 0, 0}});
        const Ref<engine::Node> node = engine::Node::Create("Skin");
        node->SetActive(false);
        skin = node->AddComponent<engine::SkinnedMeshRenderer>();
        skin->mesh = New<engine::Mesh>(data);
        skin->bones = {bone};
        skin->rootBone = bone;
        bone->SetPosition({0, 0, 10});
        bone->SetLocalScale(Vector3(3));
        fur = node->AddComponent<SkinnedShellBasedFur>();
        fur->m_Material = FromSource(kSkinnedShells);
        node->SetActive(true);
    }

    // Initialised before the constructor's body runs, which already uses it.
    Ref<engine::Node> bone = engine::Node::Create("Bone");
    Ref<engine::SkinnedMeshRenderer> skin;
    Ref<SkinnedShellBasedFur> fur;
};

TEST_F(SkinnedShellBasedFurTest, OneProceduralDrawOfShellsThatFollowTheBones) {
    ASSERT_TRUE(fur->IsSupported());
    RunFrames(3);
    // The counter keeps running across frames, so only the difference around one frame says
    // anything.
    const auto before = engine::Painter::DrawCount();
    const engine::Image screen = DrawFrame();
    EXPECT_EQ(engine::Painter::DrawCount() - before, 2);  // The quad, and all its shells.
    // A shell adds 0.05, about 13 of 255, so a value this high needs many shells on top of each
    // other.
    EXPECT_GT(screen.At(32, 32).r, 200);
    // 40 bytes are ten floats a vertex; the shader above uses the first six, position and normal.
    EXPECT_EQ(fur->Properties().GetFloat("_VertexBufferStride"), 40);
    EXPECT_GT(fur->Properties().GetFloat("_LayerCount"), 1);

    // Scaled to 3 units, the quad now spans x from 2.5 to 5.5 and leaves the centre of the screen
    // bare.
    bone->SetPosition({4, 0, 10});
    RunFrames();
    const engine::Image moved = DrawFrame();
    EXPECT_LT(moved.At(32, 32).r, 50);
    const Vector2Int there = camera->WorldToScreenPoint({4, 0, 10});
    EXPECT_GT(moved.At(there.x, there.y).r, 200);
}

TEST_F(SkinnedShellBasedFurTest, DisablingGivesTheBuffersBackAndAMeshWithoutUvsGetsNoFur) {
    // One round of on and off comes first, so that objects made once and kept are already in the
    // idle count.
    RunFrames(3);
    DrawFrame();
    fur->SetEnabled(false);
    DrawFrame();
    const int idle = engine::GlObject::LiveCount();
    fur->SetEnabled(true);
    RunFrames(3);
    DrawFrame();
    EXPECT_GT(engine::GlObject::LiveCount(), idle);
    fur->SetEnabled(false);
    // A frame is drawn before counting, as it was for the idle count, to compare like with like.
    DrawFrame();
    EXPECT_EQ(engine::GlObject::LiveCount(), idle);
    EXPECT_TRUE(fur->Properties().Empty());

    // Changed while the fur is off, so it meets the mesh without UVs when it is enabled again.
    skin->mesh->Edit([](engine::MeshData& data) { data.uvs.clear(); });
    fur->SetEnabled(true);
    RunFrames(3);
    const auto before = engine::Painter::DrawCount();
    DrawFrame();
    // Only the quad itself is drawn.
    EXPECT_EQ(engine::Painter::DrawCount() - before, 1);
}

}  // namespace
}  // namespace diorama
