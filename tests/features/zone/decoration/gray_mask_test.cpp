/*
 * Runs the gray mask over a small node tree and checks which nodes change layer. Nodes are listed
 * through AddSelectObj, isOn is flipped, and UpdateMask then applies the difference. The results
 * are read back from the nodes' own layers.
 */
#include "features/zone/decoration/gray_mask.h"

#include <gtest/gtest.h>

#include "engine/scene/layers.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

class GrayMaskTest : public test::EngineTest {
protected:
    GrayMaskTest() {
        mask = root->AddComponent<PersonalZoneRenderGrayMask>();
        block = engine::Node::Create("Block", root);
        floor = engine::Node::Create("Floor", block);
        tile = engine::Node::Create("Tile", floor);
        wall = engine::Node::Create("Wall", block);
        // Of the listed nodes, this one starts on a layer other than 0, so restoring a remembered
        // layer can be told from resetting to 0.
        wall->SetLayer(engine::NameToLayer("Space"));
    }
    ~GrayMaskTest() override { root->Destroy(); }

    Ref<engine::Node> root = engine::Node::Create("Zone");
    Ref<PersonalZoneRenderGrayMask> mask;
    Ref<engine::Node> block, floor, tile, wall;
    const int selected = engine::NameToLayer("Selected");
};

TEST_F(GrayMaskTest, TheListedDescendantsRiseAboveTheMaskAndGoBackToTheirOwnLayers) {
    mask->AddSelectObj(block);
    EXPECT_EQ(mask->SelectedCount(), 3u) << "the descendants, not the object";
    mask->isOn = true;
    mask->UpdateMask();
    EXPECT_EQ(block->Layer(), 0);
    for (const auto& node : {floor, tile, wall}) EXPECT_EQ(node->Layer(), selected);

    // On again: nothing is done twice.
    floor->SetLayer(0);
    mask->UpdateMask();
    EXPECT_EQ(floor->Layer(), 0);

    // A listed node may die while raised; turning the mask off must pass over it and still restore
    // the others.
    tile->Destroy();
    mask->isOn = false;
    mask->UpdateMask();
    EXPECT_EQ(floor->Layer(), 0);
    EXPECT_EQ(wall->Layer(), engine::NameToLayer("Space"));
    EXPECT_EQ(mask->SelectedCount(), 0u);

    // Off again does nothing; on with a new list relayers it.
    mask->UpdateMask();
    mask->AddSelectObj(block);
    mask->isOn = true;
    mask->UpdateMask();
    EXPECT_EQ(floor->Layer(), selected);
}

}  // namespace
}  // namespace diorama
