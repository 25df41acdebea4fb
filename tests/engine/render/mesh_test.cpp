#include <GLES3/gl31.h>

#include "engine/render/skinned_mesh_renderer.h"
#include "stage.h"
#include "support/near.h"

namespace engine {
namespace {

using test::Near;
using MeshTest = Stage;

TEST_F(MeshTest, DataThatIsUnsafeToDrawIsRefused) {
    void (*const faults[])(MeshData&) = {
        [](MeshData& data) { data.indices[0] = 4; },
        [](MeshData& data) { data.indices.pop_back(); },
        [](MeshData& data) { data.uvs.pop_back(); },
        [](MeshData& data) { data.subMeshes = {{0xFFFFFFFF, 3}}; },
        [](MeshData& data) { data.boneWeights.resize(4); },
        [](MeshData& data) { data.blendShapes = {{"short", {kUp}}}; }};
    for (const auto fault : faults) {
        const auto mesh = New<Mesh>(PrimitiveMesh(PrimitiveType::Quad)->Data());
        EXPECT_THROW(mesh->Edit(fault), Error);
        EXPECT_EQ(mesh->VertexCount(), 0);
    }
}

// Each layout of a draw's vertex inputs may cost a driver code of its own: two meshes with the same
// lists lay them out alike, however many vertices each has.
TEST_F(MeshTest, ItsVertexLayoutDependsOnWhichListsItHasNotOnHowLongTheyAre) {
    const auto layoutOf = [](const MeshData& data) {
        const auto mesh = New<Mesh>(data);
        mesh->Bind();
        std::vector<std::array<GLint, 2>> inputs;  // The stride and the offset of each, if enabled.
        for (GLuint location = 0; location < 8; ++location) {
            GLint enabled = 0, stride = 0;
            void* at = nullptr;
            glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
            glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &at);
            if (enabled) inputs.push_back({stride, GLint(reinterpret_cast<std::intptr_t>(at))});
        }
        glBindVertexArray(0);
        return inputs;
    };
    MeshData small = PrimitiveMesh(PrimitiveType::Quad)->Data();
    small.tangents.assign(small.positions.size(), Vector4(1, 0, 0, 1));
    small.colors.assign(small.positions.size(), Color32{1, 2, 3, 4});
    small.boneWeights.assign(small.positions.size(), {{0, 0}, {1, 0, 0, 0}});
    small.bindPoses = {Matrix4()};
    MeshData large;
    for (std::uint32_t copy = 0; copy < 500; ++copy) {
        const auto first = std::uint32_t(large.positions.size());
        const auto append = [](auto& to, const auto& from) {
            to.insert(to.end(), from.begin(), from.end());
        };
        append(large.positions, small.positions);
        append(large.normals, small.normals);
        append(large.tangents, small.tangents);
        append(large.uvs, small.uvs);
        append(large.colors, small.colors);
        append(large.boneWeights, small.boneWeights);
        for (const std::uint32_t index : small.indices) large.indices.push_back(first + index);
    }
    large.bindPoses = small.bindPoses;

    const auto layout = layoutOf(small);
    ASSERT_EQ(layout.size(), 7u);  // All but the second coordinates.
    EXPECT_EQ(layoutOf(large), layout);
    for (const auto& [stride, at] : layout) EXPECT_EQ(stride, 12 + 12 + 16 + 8 + 4 + 24);

    // The second coordinates come last, so that a shader that does not read them meets one
    // layout whether a mesh has them or not.
    MeshData marked = small;
    marked.uvs2.assign(marked.positions.size(), Vector2(1, 0));
    auto markedLayout = layoutOf(marked);
    ASSERT_EQ(markedLayout.size(), 8u);
    const auto secondUvs = markedLayout.begin() + 4;  // By location, as vertex.glsl has them.
    EXPECT_EQ((*secondUvs)[1], 12 + 12 + 16 + 8 + 4 + 24);
    markedLayout.erase(secondUvs);
    for (std::size_t input = 0; input < layout.size(); ++input) {
        EXPECT_EQ(markedLayout[input][1], layout[input][1]) << "input " << input;
    }
}

TEST_F(MeshTest, RecalculatedNormalsAndTangentsFollowTheWinding) {
    MeshData cube = PrimitiveMesh(PrimitiveType::Cube)->Data();
    const std::vector<Vector3> authored = cube.normals;
    cube.RecalculateNormals();
    cube.RecalculateTangents();
    EXPECT_EQ(cube.normals, authored);
    EXPECT_THAT(Vector3(cube.tangents.back()), Near(kRight));
}

TEST_F(MeshTest, BonesAndBlendShapesPutAVertexInTheSamePlaceOnTheGpuAndInABake) {
    MeshData data = PrimitiveMesh(PrimitiveType::Quad)->Data();
    data.bindPoses = {Matrix4(), glm::translate(Matrix4(), -kUp)};
    data.boneWeights.assign(4, {{0, 1}, {0.25f, 0.75f, 0, 0}});
    data.blendShapes = {{"unused", std::vector(4, kUp)}, {"aside", std::vector(4, 2.f * kRight)}};

    // Its own node is far out of view, and only its bones bring it in.
    const auto skin = Node::Create()->AddComponent<SkinnedMeshRenderer>();
    skin->GetNode()->SetPosition({50, 0, 0});
    skin->mesh = New<Mesh>(data);
    skin->sharedMaterials = {Unlit(kRed)};
    const Ref<Node> root = Node::Create("Root", skin->GetNode()), tip = Node::Create("Tip", root);
    skin->bones = {root, tip};
    root->SetPosition({0, 0, 0});
    tip->SetPosition({0, 5, 0});
    skin->SetBlendShapeWeight(skin->mesh->GetBlendShapeIndex("aside"), 75);

    EXPECT_EQ(Drawn(1.1f, 2.6f), kRed);
    EXPECT_EQ(Drawn(1.9f, 3.4f), kRed);
    EXPECT_EQ(Drawn(0.9f, 2.6f), kBlack);
    EXPECT_EQ(Drawn(1.1f, 2.4f), kBlack);

    const auto baked = New<Mesh>();
    skin->BakeMesh(*baked);
    EXPECT_THAT(baked->Data().positions[0], Near({1 - 50, 2.5f, 0}));
    EXPECT_TRUE(skin->WorldBounds().Contains({2, 3.5f, 0}));

    const Ref<Node> copy = skin->GetNode()->Instantiate();
    copy->Find("Root/Tip")->SetPosition({0, -3, 0});
    tip->DestroyNow();
    EXPECT_EQ(Drawn(1.5f, -3), kRed);
}

// Every deformed mesh is drawn by the variant that skins and morphs: one without bones stands where
// its node puts it, one without weighted shapes keeps its shape, whatever was drawn before it.
TEST_F(MeshTest, ADeformedMeshWithoutBonesOrWeightedShapesIsDrawnAsItIs) {
    MeshData data = PrimitiveMesh(PrimitiveType::Quad)->Data();
    data.blendShapes = {{"aside", std::vector(4, 1.5f * kRight)}};
    const auto mesh = New<Mesh>(data);
    const auto place = [&](float x) {
        const auto skin = Node::Create()->AddComponent<SkinnedMeshRenderer>();
        skin->GetNode()->SetPosition({x, 0, 0});
        skin->mesh = mesh;
        skin->sharedMaterials = {Unlit(kRed)};
        return skin;
    };
    const auto left = place(-2), right = place(1);
    for (const auto& [moved, still] : {std::pair{left, right}, std::pair{right, left}}) {
        moved->SetBlendShapeWeight(0, 100);
        still->SetBlendShapeWeight(0, 0);
        const float from = moved->GetNode()->Position().x, at = still->GetNode()->Position().x;
        EXPECT_EQ(Drawn(from + 1.5f, 0), kRed);
        EXPECT_EQ(Drawn(from, 0), kBlack);
        EXPECT_EQ(Drawn(at, 0), kRed);
        EXPECT_EQ(Drawn(at + 1.5f, 0), kBlack);
    }
}

TEST_F(MeshTest, ASkinsBoxHoldsItsBlendShapesAtTheirWeightsAndNoMore) {
    // A hair mesh whose one shape lifts it far, on a turned head, and the same on two bones.
    MeshData data = PrimitiveMesh(PrimitiveType::Quad)->Data();
    const auto plain = New<Mesh>(data);
    data.blendShapes = {{"lifted", std::vector(4, 3.f * kUp)}};
    const auto unskinned = Node::Create()->AddComponent<SkinnedMeshRenderer>();
    unskinned->GetNode()->SetPosition({2, 0, 0});
    unskinned->GetNode()->SetEulerAngles({0, 0, 30});
    unskinned->mesh = New<Mesh>(data);

    data.bindPoses = {Matrix4(), glm::translate(Matrix4(), -kUp)};
    data.boneWeights.assign(4, {{0, 1}, {0.25f, 0.75f, 0, 0}});
    MeshData unshapedData = data;
    unshapedData.blendShapes.clear();
    const auto plainSkinned = New<Mesh>(unshapedData);
    const auto skinned = Node::Create()->AddComponent<SkinnedMeshRenderer>();
    skinned->mesh = New<Mesh>(data);
    const Ref<Node> root = Node::Create("Root", skinned->GetNode());
    const Ref<Node> tip = Node::Create("Tip", root);
    tip->SetPosition({0, 2, 0});
    tip->SetEulerAngles({0, 0, 40});
    skinned->bones = {root, tip};

    for (const auto& [skin, withoutShapes] :
         {std::pair(unskinned, plain), std::pair(skinned, plainSkinned)}) {
        const Ref<Mesh> shaped = skin->mesh;
        skin->mesh = withoutShapes;
        const Bounds unshaped = skin->WorldBounds();
        skin->mesh = shaped;
        // A shape at no weight makes no room; weights are not clamped, and a negative one moves
        // the vertices the other way.
        EXPECT_THAT(skin->WorldBounds().size, Near(unshaped.size));
        for (const float weight : {40.f, 100.f, -100.f, 250.f}) {
            SCOPED_TRACE(testing::Message() << skin->bones.size() << " bones, weight " << weight);
            skin->SetBlendShapeWeight(0, weight);
            const auto baked = New<Mesh>();
            skin->BakeMesh(*baked);
            const Bounds box = skin->WorldBounds();
            for (const Vector3& at : baked->Data().positions) {
                EXPECT_TRUE(box.Contains(MultiplyPoint(skin->GetNode()->LocalToWorld(), at)));
            }
        }
    }
}

}  // namespace
}  // namespace engine
