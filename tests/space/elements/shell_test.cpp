/*
 * Builds blocks from floor and wall records and checks them through their components, views and
 * exports. Build creates a block under the room and settles, so that models are loaded before a
 * test looks at them. The later tests change standing blocks through the block ability, which can
 * swap, add or remove parts. A part fetched before such a call may be gone after it, so the tests
 * fetch parts again through FloorOf and WallOf.
 */
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "entity/entity.h"
#include "space/document/space_const.h"
#include "space/elements/block_builders.h"
#include "space/elements/block_components.h"
#include "space/elements/block_helper.h"
#include "space/elements/cso_faster.h"
#include "space/elements/room_test.h"
#include "space/elements/shell_views.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_elements_ability.h"

namespace diorama {
namespace {

namespace Props = test::Props;
constexpr ColorParam kPink{250, 200, 210, 255};

// Pink unless told otherwise, so that a part which takes the record's colour can be told from one
// which keeps the look of its own art.
Ref<SpaceWallModel> Wall(const char* assetId, ColorParam color = kPink) {
    const auto wall = New<SpaceWallModel>();
    wall->AssetId = assetId;
    wall->ColorParam = color;
    return wall;
}

Ref<SpaceFloorModel> Floor(const char* assetId, ColorParam color = kPink) {
    const auto floor = New<SpaceFloorModel>();
    floor->AssetId = assetId;
    floor->ColorParam = color;
    return floor;
}

// A null side stands for a part that the block does not have.
Ref<SpaceBlockModel> Block(const Vector3Int& position, Ref<SpaceWallModel> left,
                           Ref<SpaceWallModel> right, Ref<SpaceFloorModel> floor) {
    const auto block = New<SpaceBlockModel>();
    block->Position = position;
    block->LeftWall = std::move(left);
    block->RightWall = std::move(right);
    block->Floor = std::move(floor);
    return block;
}

// Serves both kinds of part: one without a wall view is taken for a floor, and its floor view is
// then used unchecked, so the argument has to be a floor or a wall. The colour is that of the
// first material on the first renderer found, so the model must have loaded.
Color ArtColor(const Ref<CObject>& part) {
    const auto art = part->GetView<WallViewComponent>();
    const auto& model = art ? art->WallGo() : part->GetView<FloorViewComponent>()->WallGo();
    return model->GetComponentInChildren<engine::MeshRenderer>()->Materials().at(0)->GetColor(
        "_BaseColor");
}

class ShellTest : public test::RoomTest {
protected:
    Ref<CObject> Build(const Ref<SpaceBlockModel>& model) {
        // The room is passed twice, as the parent and again among the builder's arguments.
        const auto block =
            CSO::CreateWithParent<BlockBuilder>(room.cso, "block", {model, room.cso});
        Settle();
        return block;
    }

    // The slot stays when its part goes, so this and WallOf give null for a missing part and can
    // be used directly in expectations.
    Ref<CObject> FloorOf(const Ref<CObject>& block) { return FastBlock(block).Floor()->Floor(); }
    Ref<CObject> WallOf(const Ref<CObject>& block, bool isLeft) {
        return WallSlot(block, isLeft)->Wall();
    }

    // The base class is constructed first, so the room is ready when this initialiser asks it for
    // the ability.
    Ref<SpaceBlockAbilityComponent> blocks = room.cso->GetAbility<SpaceBlockAbilityComponent>();
};

TEST_F(ShellTest, ABlockStandsAtItsPositionAndLiesInItsCell) {
    const auto block = Build(Block({16, 0, 32}, nullptr, nullptr, Floor(SpaceConst::DefaultFloor)));
    // Four position steps make one unit, so 16 becomes 4 and 32 becomes 8. A cell is 16 steps
    // wide, which puts the block in cell 1 along x and cell 2 along z.
    EXPECT_EQ(block->Transform()->LocalPosition(), Vector3(4, 0, 8));
    EXPECT_EQ(block->Transform()->Parent(), room.cso->Transform());
    EXPECT_EQ(CSOBlockHelper::GetBlockCoords(block), Vector3Int(1, 0, 2));
    const auto left = Build(Block({-8, 0, 0}, nullptr, nullptr, nullptr));
    // The cell is not simply rounded down: -8 is half a cell to the left, and 16 goes into it -0.5
    // times, yet the result is 0 and not -1.
    EXPECT_EQ(CSOBlockHelper::GetBlockCoords(left), Vector3Int(0, 0, 0));
    EXPECT_FALSE(FloorOf(left));
}

TEST_F(ShellTest, OnlyTheDefaultFloorAndWallsTakeTheColour) {
    const Color pink = kPink.ToColor();
    const auto plain =
        Build(Block({}, Wall(SpaceConst::DefaultLeftWall), Wall(SpaceConst::DefaultRightWall),
                    Floor(SpaceConst::DefaultFloor)));
    EXPECT_EQ(ArtColor(FloorOf(plain)), pink);
    EXPECT_EQ(ArtColor(WallOf(plain, true)), pink);
    EXPECT_EQ(ArtColor(WallOf(plain, false)), pink);

    const auto papered =
        Build(Block({16, 0, 0}, Wall(Props::PaperLeftWall), nullptr, Floor(Props::WoodFloor)));
    // These records carry the same pink as the default ones, but the art of other assets keeps its
    // own colour.
    EXPECT_NE(ArtColor(FloorOf(papered)), pink);
    EXPECT_NE(ArtColor(WallOf(papered, true)), pink);

    // The camera does not draw the layer of what a touch hits, so no drawn mesh may be on it.
    const int space = engine::NameToLayer("Space");
    const auto& art = WallOf(plain, true)->GetView<WallViewComponent>()->WallGo();
    // A node has one layer, so the collider and the drawn meshes have to sit on separate nodes of
    // the model.
    EXPECT_EQ(art->GetComponentInChildren<engine::Collider>()->GetNode()->Layer(), space);
    for (const auto& renderer : art->GetComponentsInChildren<engine::MeshRenderer>()) {
        EXPECT_NE(renderer->GetNode()->Layer(), space);
    }

    // A new colour takes at once, without a load.
    FloorOf(plain)->GetComp<ColorParamComponent>()->SetColorParam({0, 0, 255, 255});
    RunFrames();
    // Channels run from 0 to 255 in the record and from 0 to 1 in the material, so 255 is read
    // back as 1.
    EXPECT_EQ(ArtColor(FloorOf(plain)), Color(0, 0, 1, 1));
}

TEST_F(ShellTest, AFloorEndsWithTheAssetItWasLastGiven) {
    const auto block = Build(Block({}, nullptr, nullptr, Floor(SpaceConst::DefaultFloor)));
    const auto asset = FloorOf(block)->GetComp<AssetIdComponent>();
    asset->SetAssetId(Props::WoodFloor);
    RunFrames();  // The wood is on its way...
    // Set while the wood may still be loading. Whichever load ends last, the shown model and the
    // export both have to come out as tiles.
    asset->SetAssetId(Props::TileFloor);
    Settle();
    EXPECT_THAT(FloorOf(block)->GetView<FloorViewComponent>()->WallGo()->Name(),
                testing::HasSubstr("tiles"));
    EXPECT_EQ(FloorBuilder::Export(FloorOf(block))->AssetId, Props::TileFloor);
}

TEST_F(ShellTest, ExportsEachSideAsItStands) {
    auto left = Wall(SpaceConst::DefaultLeftWall);
    left->Ornament = New<SpaceWallOrnament>();
    left->Ornament->AssetId = "ornament";
    left->ContainerConfig = SpaceWallContainerConfigModel{.title = "wall", .sortType = 1};
    const auto model = Block({16, 0, 0}, left, Wall(SpaceConst::DefaultRightWall),
                             Floor(SpaceConst::DefaultFloor));
    model->Index = 3;
    const auto block = Build(model);

    // The standing wall is changed and not the record it was built from, so the export has to read
    // the colour from the component to get it right.
    WallOf(block, true)->GetComp<ColorParamComponent>()->SetColorParam({1, 2, 3, 255});
    auto exported = BlockBuilder::Export(block);
    EXPECT_EQ(exported->Index, 3);
    EXPECT_EQ(exported->Position, Vector3Int(16, 0, 0));
    // Index and position are carried over, but the exported record has a different id from the one
    // the block was built from.
    EXPECT_NE(exported->ObjectId(), model->ObjectId());
    EXPECT_EQ(exported->LeftWall->ColorParam, ColorParam(1, 2, 3, 255));
    EXPECT_EQ(exported->LeftWall->Ornament, left->Ornament);
    EXPECT_EQ(exported->LeftWall->ContainerConfig, left->ContainerConfig);
    EXPECT_EQ(exported->RightWall->AssetId, SpaceConst::DefaultRightWall);
    EXPECT_EQ(exported->Floor->ColorParam, kPink);

    // A side whose wall went exports none; one that holds a container exports the container.
    SpaceBlockAbilityComponent::WallRemove(block, false);
    const auto container = CSO::CreateWithParent(room.cso, "container");
    container->AddComp<ObjectIdComponent>("photos");
    container->AddComp<AssetIdComponent>()->SetAssetId("photo wall");
    // The wall goes first, and the container then takes the emptied side.
    SpaceBlockAbilityComponent::WallRemove(block, true);
    WallSlot(block, true)->SetContainer(container);
    exported = BlockBuilder::Export(block);
    EXPECT_FALSE(exported->RightWall);
    EXPECT_EQ(exported->LeftWall->ObjectId(), "photos");
    EXPECT_EQ(exported->LeftWall->AssetId, "photo wall");
    // The container settings came with the wall that was removed, yet the export still has them:
    // they are kept for the side and not lost with its wall.
    EXPECT_EQ(exported->LeftWall->ContainerConfig, left->ContainerConfig);
    EXPECT_FALSE(WallSlot(block, true)->IsWallEnable());
}

TEST_F(ShellTest, AnUpdateBringsTheFloorAndWallsInLine) {
    const auto model =
        Block({}, Wall(SpaceConst::DefaultLeftWall), nullptr, Floor(SpaceConst::DefaultFloor));
    const auto block = Build(model);
    const auto floor = FloorOf(block);

    // One call covers three cases: the left wall is there before and after and gets another asset,
    // the right wall is new and is added, and the floor is missing from the new record and is
    // destroyed.
    blocks->Update(block,
                   Block({}, Wall(Props::PaperLeftWall), Wall(Props::PaperRightWall), nullptr));
    EXPECT_TRUE(floor->Destroyed());
    EXPECT_FALSE(FloorOf(block));
    EXPECT_EQ(FastWall(WallOf(block, true)).AssetId()->AssetId(), Props::PaperLeftWall);
    ASSERT_TRUE(WallOf(block, false));

    // The other way round: both walls are taken away and a floor is added where there was none.
    blocks->Update(block, Block({}, nullptr, nullptr, Floor(Props::WoodFloor)));
    EXPECT_FALSE(WallOf(block, true));
    EXPECT_FALSE(WallOf(block, false));
    ASSERT_TRUE(FloorOf(block));
    EXPECT_EQ(FastFloor(FloorOf(block)).AssetId()->AssetId(), Props::WoodFloor);
}

TEST_F(ShellTest, PickingTheRightWallsOwnAssetTakesItAway) {
    const auto block =
        Build(Block({}, Wall(SpaceConst::DefaultLeftWall), Wall(SpaceConst::DefaultRightWall),
                    Floor(SpaceConst::DefaultFloor)));
    const auto outline = block->GetComp<BlockOutlineComponent>();

    // Picking the left wall's own asset leaves that wall standing, unlike the right wall below.
    // The outline turns green to mark the block.
    blocks->SetHardFurniture(block, SpaceConst::DefaultLeftWall);
    EXPECT_TRUE(WallOf(block, true));
    EXPECT_EQ(outline->BlockColorType(), EmBlockColorType::enGreen);

    blocks->SetHardFurniture(block, SpaceConst::DefaultRightWall);
    EXPECT_FALSE(WallOf(block, false));

    // Picked again, it comes back with a fresh id and no colour.
    blocks->SetHardFurniture(block, SpaceConst::DefaultRightWall);
    ASSERT_TRUE(WallOf(block, false));
    // The wall is built anew, so it has the default colour parameter and not the pink of the one
    // that was taken away.
    EXPECT_EQ(WallOf(block, false)->GetComp<ColorParamComponent>()->ColorParam(), ColorParam());

    blocks->SetHardFurniture(block, Props::TileFloor);
    EXPECT_EQ(FloorOf(block)->GetComp<AssetIdComponent>()->AssetId(), Props::TileFloor);

    // Reset first, so that a green left over from the earlier picks cannot be taken for an effect
    // of this call.
    outline->SetBlockColorType(EmBlockColorType::None);
    blocks->SetHardFurniture(block, "0");  // Not in the catalogue: nothing changes.
    EXPECT_EQ(outline->BlockColorType(), EmBlockColorType::None);
}

TEST_F(ShellTest, ApplyingToAllCopiesOneKindOfPart) {
    room.Load(test::ShellDocument(2));
    Settle();
    const auto first = room.cso->GetCollection<SpaceCSOBlockComponent>()->ObjectList()[0];
    const auto source = WallOf(first, true);
    source->GetComp<AssetIdComponent>()->SetAssetId(Props::PaperLeftWall);
    source->GetComp<ColorParamComponent>()->SetColorParam({9, 9, 9, 255});
    // The source is a left wall, so left walls take its asset while right walls and floors must
    // keep their defaults.
    blocks->FullApply(source);
    for (const auto& block : room.cso->GetCollection<SpaceCSOBlockComponent>()->ObjectList()) {
        // A block may lack either wall, and a missing one is skipped; a floor is expected on every
        // block.
        if (const auto left = WallOf(block, true)) {
            EXPECT_EQ(left->GetComp<AssetIdComponent>()->AssetId(), Props::PaperLeftWall);
        }
        if (const auto right = WallOf(block, false)) {
            EXPECT_EQ(right->GetComp<AssetIdComponent>()->AssetId(), SpaceConst::DefaultRightWall);
        }
        EXPECT_EQ(FloorOf(block)->GetComp<AssetIdComponent>()->AssetId(), SpaceConst::DefaultFloor);
    }
    EXPECT_TRUE(
        room.cso->GetAbility<SpaceElementsAbility>()->CheckHasAssetIdInSpace(Props::PaperLeftWall));
}

}  // namespace
}  // namespace diorama
