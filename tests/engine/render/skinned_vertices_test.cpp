/*
 * Compares vertices posed on the GPU with those of `BakeMesh`, which serves as the reference, and
 * with what is drawn. Asking the renderer for its vertex buffer, once its target includes `Raw`,
 * gives a handle whose contents follow the bones as frames are drawn. Both sides are brought to
 * world space before they are compared, the bake through the renderer's node and the buffer
 * through `PosedToWorld`. The last test follows the handle's life and the GL objects that come and
 * go with it.
 */
#include "engine/render/gl/painter.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "gpu_readback.h"
#include "stage.h"
#include "support/near.h"

namespace engine {
namespace {

using test::Near;

/// A quad that two bones and a blend shape move, as in the mesh's own test.
class SkinnedVerticesTest : public Stage {
protected:
    // Works out to a quad centred on (1.5, 3). The shape gives 75 percent of 2 units to the right.
    // The tip is bound at height 1 and stands at 5, so it lifts by 4, of which its weight of 0.75
    // leaves 3. The renderer's node is put far off at x = 50, so that a mix-up of its space with
    // that of the bones cannot go unseen.
    SkinnedVerticesTest() {
        MeshData data = PrimitiveMesh(PrimitiveType::Quad)->Data();
        data.bindPoses = {Matrix4(), glm::translate(Matrix4(), -kUp)};
        data.boneWeights.assign(4, {{0, 1}, {0.25f, 0.75f, 0, 0}});
        data.blendShapes = {{"aside", std::vector(4, 2.f * kRight)}};
        skin->GetNode()->SetPosition({50, 0, 0});
        skin->mesh = New<Mesh>(data);
        skin->sharedMaterials = {Unlit(kRed)};
        skin->bones = {root, tip};
        root->SetPosition({0, 0, 0});
        tip->SetPosition({0, 5, 0});
        skin->SetBlendShapeWeight(0, 75);
    }

    // The bake comes in the space of the renderer's node, so each position is taken through that
    // node to the world.
    std::vector<Vector3> Baked() const {
        const auto baked = New<Mesh>();
        skin->BakeMesh(*baked);
        std::vector<Vector3> world;
        for (const Vector3& at : baked->Data().positions) {
            world.push_back(MultiplyPoint(skin->GetNode()->LocalToWorld(), at));
        }
        return world;
    }

    static std::vector<Vector3> Positions(const GraphicsBuffer& posed) {
        const auto floats = ReadBack<float>(posed);
        std::vector<Vector3> positions;
        // A vertex is 10 floats, the stride of 40 bytes, with its position in the first three. The
        // condition stops before a record that is not whole.
        for (std::size_t at = 0; at + 10 <= floats.size(); at += 10) {
            positions.emplace_back(floats[at], floats[at + 1], floats[at + 2]);
        }
        return positions;
    }

    Ref<SkinnedMeshRenderer> skin = Node::Create()->AddComponent<SkinnedMeshRenderer>();
    Ref<Node> root = Node::Create("Root", skin->GetNode());
    Ref<Node> tip = Node::Create("Tip", root);
};

TEST_F(SkinnedVerticesTest, OnlyARawTargetGivesPosedVertices) {
    EXPECT_EQ(skin->GetVertexBuffer(), nullptr);
    // The flag is added to those already set rather than replacing them.
    skin->vertexBufferTarget = skin->vertexBufferTarget | GraphicsBuffer::Target::Raw;
    const Ref<GraphicsBuffer> posed = skin->GetVertexBuffer();
    ASSERT_TRUE(posed);
    EXPECT_EQ(posed->Stride(), 40);
    EXPECT_EQ(posed->Count(), 4);
}

TEST_F(SkinnedVerticesTest, TheGpuPosesAsABakeDoesAndTheOwnDrawReusesIt) {
    skin->vertexBufferTarget = GraphicsBuffer::Target::Raw;
    // Posed vertices are given relative to this bone. Moving and turning it makes its space differ
    // from the world, so a missing conversion would show.
    skin->rootBone = root;
    root->SetPosition({0, 1, 0});
    root->SetEulerAngles({0, 0, 20});
    tip->SetPosition({0, 1, 0});
    const Ref<GraphicsBuffer> posed = skin->GetVertexBuffer();
    const std::vector<Vector3> expected = Baked();
    // The mean of the four corners is the middle of the quad; 2 units further both ways is well
    // outside it.
    const Vector3 middle = (expected[0] + expected[1] + expected[2] + expected[3]) / 4.f;
    EXPECT_EQ(Drawn(middle.x, middle.y), kRed);
    EXPECT_EQ(Drawn(middle.x + 2, middle.y + 2), kBlack);

    // In the root bone's space, and back in the world through PosedToWorld.
    const std::vector<Vector3> positions = Positions(*posed);
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t at = 0; at < positions.size(); ++at) {
        EXPECT_THAT(MultiplyPoint(skin->PosedToWorld(), positions[at]), Near(expected[at], 1e-4f));
    }

    // The pose follows the bones from frame to frame.
    tip->SetPosition({0, -1, 0});
    const std::vector<Vector3> moved = Baked();
    const Vector3 there = (moved[0] + moved[1] + moved[2] + moved[3]) / 4.f;
    EXPECT_EQ(Drawn(there.x, there.y), kRed);
    EXPECT_THAT(MultiplyPoint(skin->PosedToWorld(), Positions(*posed)[0]), Near(Baked()[0], 1e-4f));
}

TEST_F(SkinnedVerticesTest, TheGpuTakesTheHeaviestShapesAsTheVertexStageDoes) {
    // One shape more than a draw takes: the last, and heaviest, moves the quad aside; the 48 light
    // ones each lift it a little, so that leaving out one of them is a near miss.
    MeshData data = skin->mesh->Data();
    data.blendShapes.assign(Deformation::kMaxMorphs, {"lift", std::vector(4, 0.1f * kUp)});
    data.blendShapes.push_back({"aside", std::vector(4, 2.f * kRight)});
    skin->mesh = New<Mesh>(data);
    // At weight 1 of 100 each small shape lifts by 0.001, so losing one stays within the tolerance
    // of 0.002. Losing the heavy shape would be 1.5 units off.
    for (int shape = 0; shape < Deformation::kMaxMorphs; ++shape) {
        skin->SetBlendShapeWeight(shape, 1);
    }
    // Shapes are counted from 0, so this index is the one past the limit, the last added.
    skin->SetBlendShapeWeight(Deformation::kMaxMorphs, 75);
    skin->vertexBufferTarget = GraphicsBuffer::Target::Raw;
    const Ref<GraphicsBuffer> posed = skin->GetVertexBuffer();
    const std::vector<Vector3> expected = Baked();
    const Vector3 middle = (expected[0] + expected[1] + expected[2] + expected[3]) / 4.f;
    EXPECT_EQ(Drawn(middle.x, middle.y), kRed);

    const std::vector<Vector3> positions = Positions(*posed);
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t at = 0; at < positions.size(); ++at) {
        EXPECT_THAT(MultiplyPoint(skin->PosedToWorld(), positions[at]), Near(expected[at], 2e-3f));
    }
}

TEST_F(SkinnedVerticesTest, WithTheLastHandleGoesWhatPosedTheVertices) {
    skin->vertexBufferTarget = GraphicsBuffer::Target::Raw;
    // A first round makes what lasts: the kernel, and the mesh's arrays and blend shapes.
    Ref<GraphicsBuffer> first = skin->GetVertexBuffer();
    // The quad spans 1 to 2 across and 2.5 to 3.5 up, so this point lies just inside its lower
    // left corner and a small error in the pose would miss it.
    EXPECT_EQ(Drawn(1.1f, 2.6f), kRed);
    first->Dispose();
    EXPECT_EQ(Drawn(1.1f, 2.6f), kRed);
    // Counted after a frame without a handle, so both the lasting objects and the release of the
    // first round are already in the number.
    const int before = GlObject::LiveCount();

    Ref<GraphicsBuffer> posed = skin->GetVertexBuffer();
    EXPECT_EQ(Drawn(1.1f, 2.6f), kRed);
    EXPECT_GT(GlObject::LiveCount(), before);
    posed->Dispose();
    EXPECT_EQ(Drawn(1.1f, 2.6f), kRed);  // Skinned as before, in the vertex stage.
    EXPECT_EQ(GlObject::LiveCount(), before);
}

}  // namespace
}  // namespace engine
