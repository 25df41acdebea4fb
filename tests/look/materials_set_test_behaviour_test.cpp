/*
 * Checks which material of a box MaterialsSetTest picks and that it keeps writing its own vectors
 * into that one. The choice goes by shader, and the result is read back from the box's shared
 * materials after a frame has run.
 */
#include "look/materials_set_test_behaviour.h"

#include "look_test.h"

namespace diorama {
namespace {

using namespace engine;

using MaterialsSetTestTest = test::LookTest;

TEST_F(MaterialsSetTestTest, SizesTheLastFallBackMaterialEachFrame) {
    const auto box = Node::Create()->AddComponent<MeshRenderer>();
    const auto fallBack = Load<Shader>("shaders/look/FallBackBox.shader");
    // The last material lacks the shader, so the last match is index 1 and not the end of the
    // list.
    box->sharedMaterials = {New<Material>(fallBack), New<Material>(fallBack), New<Material>()};
    const auto tester = box->GetNode()->AddComponent<MaterialsSetTest>();
    tester->FallBackBox = box;
    tester->Length = {3, 0, 0, 0};
    RunFrames();
    EXPECT_EQ(tester->Chosen(), box->sharedMaterials[1]);
    EXPECT_EQ(box->sharedMaterials[1]->GetVector("_Length"), Vector4(3, 0, 0, 0));
    EXPECT_EQ(box->sharedMaterials[0]->GetVector("_Length"), Vector4(1, 0, 0, 0))
        << "the shader's default";

    tester->Height = {2, 0, 0, 0};
    // Wiping the value behind the component's back shows that it is written again each frame, not
    // just when Length changes.
    box->sharedMaterials[1]->SetVector("_Length", {});
    RunFrames();
    EXPECT_EQ(box->sharedMaterials[1]->GetVector("_Length"), Vector4(3, 0, 0, 0));
    EXPECT_EQ(box->sharedMaterials[1]->GetVector("_Height"), Vector4(2, 0, 0, 0));
}

TEST_F(MaterialsSetTestTest, ABoxWithoutTheShaderIsLeftAlone) {
    const auto box = Node::Create()->AddComponent<MeshRenderer>();
    box->sharedMaterials = {New<Material>()};
    const auto tester = box->GetNode()->AddComponent<MaterialsSetTest>();
    tester->FallBackBox = box;
    tester->Length = {3, 0, 0, 0};
    RunFrames();
    EXPECT_FALSE(tester->Chosen());
    // Looks at the stored properties, since GetVector() can also answer with a shader's default.
    EXPECT_FALSE(box->sharedMaterials[0]->properties.Find("_Length"));
}

}  // namespace
}  // namespace diorama
