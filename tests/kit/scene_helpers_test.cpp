/*
 * Tests helpers that search a node tree, change its layers, and hide, delay or destroy through a
 * component. All the tests share one small tree: root holds arm and shallow, and arm holds deep.
 * Three of the four nodes are named "Bone", so a result shows the order of the search and whether
 * its start was counted. Since arm is inactive, reaching deep also shows that inactive branches
 * are walked.
 */
#include "kit/layer_utility.h"
#include "kit/scene_object_extension.h"
#include "kit/scene_search.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using engine::Node;
using testing::ElementsAre;

class SceneHelpersTest : public test::EngineTest {
protected:
    SceneHelpersTest() { arm->SetActive(false); }

    // The nodes are made in the order of declaration, so a parent must stand above its children.
    // The constructor's body runs after them, when arm exists.
    Ref<Node> root = Node::Create("Bone");
    Ref<Node> arm = Node::Create("vfx_arm", root);
    Ref<Node> deep = Node::Create("Bone", arm);
    Ref<Node> shallow = Node::Create("Bone", root);
};

TEST_F(SceneHelpersTest, SearchesGoDepthFirstAndDifferInWhetherTheStartCounts) {
    using namespace TransformExtension;
    EXPECT_EQ(FindChildRecursion(root, "Bone"), root);
    EXPECT_EQ(FindChildRecursion(arm, "bone", NameCase::Ignored), deep);
    EXPECT_FALSE(FindChildRecursion(arm, "bone"));
    // Skips the start, and finds deep before shallow because arm's branch is searched to its end
    // first.
    EXPECT_EQ(FindChildByName(root, "Bone"), deep);
    EXPECT_EQ(FindDeepChildTransform(root, "Bone"), root);
    EXPECT_EQ(FindDeepChildTransform(arm, "Bone"), deep);
    EXPECT_FALSE(FindDeepChildTransform(nullptr, "Bone"));

    // Starts with an entry in it to show that the search appends and does not clear.
    std::vector found{arm};
    FindAllChildrenWithName(root, "Bone", found);
    EXPECT_THAT(found, ElementsAre(arm, deep, shallow));

    found.clear();
    ComponentExtension::GetAllChild(root, [&](const Ref<Node>& node) { found.push_back(node); });
    // A child comes before its parent here, and root itself is left out.
    EXPECT_THAT(found, ElementsAre(deep, arm, shallow));

    EXPECT_TRUE(EngineUtility::CheckPathContains(deep, "vfx"));
    EXPECT_FALSE(EngineUtility::CheckPathContains(shallow, "vfx"));
}

TEST_F(SceneHelpersTest, ATreesLayersCanBeReplacedAndRestored) {
    const auto layers = [&] { return std::vector{root->Layer(), deep->Layer(), shallow->Layer()}; };
    LayerUtility::SetLayer(arm, LayerUtility::UILayer());
    // A layer of -1 changes nothing: root and shallow stay at 0 and deep keeps the 5 it got
    // through arm.
    LayerUtility::SetLayer(root, -1);
    const auto before = layers();
    EXPECT_THAT(before, ElementsAre(0, 5, 0));

    const auto original = LayerUtility::SetObjLayer(root, 2, true);
    EXPECT_THAT(layers(), ElementsAre(2, 2, 2));
    LayerUtility::RestoreLayers(original);
    EXPECT_EQ(layers(), before);
}

TEST_F(SceneHelpersTest, AComponentStandsForItsNodeAndItsDelayEndsWithIt) {
    const auto kept = root->AddComponent<engine::Behaviour>();
    const auto hidden = shallow->AddComponent<engine::Behaviour>();
    int calls = 0;
    // The amounts 1 and 10 tell the two calls apart in the sum. Only 1 arrives, because hiding the
    // other component deactivates its node and ends its delay.
    BehaviourExtension::Delay(kept, 1, [&] { calls += 1; });
    BehaviourExtension::Delay(hidden, 1, [&] { calls += 10; });

    SceneObjectExtension::Hide(hidden);
    SceneObjectExtension::Show(Ref<Node>());
    RunSeconds(0.9);
    EXPECT_EQ(calls, 0);
    RunSeconds(0.2);
    EXPECT_EQ(calls, 1);

    SceneObjectExtension::DestroySceneObj(hidden);
    RunFrames();
    // The variable still holds the component, yet it counts as nil once its node has been
    // destroyed.
    EXPECT_TRUE(BehaviourExtension::IsNil(hidden));
    EXPECT_FALSE(BehaviourExtension::IsNil(kept));
}

}  // namespace
}  // namespace diorama
