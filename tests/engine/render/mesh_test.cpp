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

}  // namespace
}  // namespace engine
