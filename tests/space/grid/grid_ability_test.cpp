/*
 * Checks how furniture, wall containers and notes are placed in a room made of 16-unit blocks. The
 * fixture holds a room of four by four blocks, 64 by 16 by 64 units, and a reference to its grid
 * ability. Make creates an element without laying it, Put lays it as well, and the checks, falls,
 * searches and rays then answer against what has been laid. Adding or destroying a block shows at
 * once, whereas moving one needs RunFrames first. Positions are lowest corners in whole units, so
 * a box covers its position up to, but not including, position plus size.
 */
#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/block_components.h"
#include "space/elements/container_setting_info.h"
#include "space/elements/furniture_relation.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/world_grid_ability.h"
#include "support/allocations.h"
#include "support/engine_test.h"
#include "support/near.h"
#include "support/space/bare_room.h"

namespace diorama {
namespace {

using enum FaceDirection;
using enum ObjRotation;
using enum test::BareRoom::Kind;
using namespace SpacePlaceableObjHelper;
using Flag = RayTestAbilityComponet::Flag;

class GridAbilityTest : public test::EngineTest {
protected:
    static Ref<FurnitureRelationComponet> Relation(const Ref<CObject>& element) {
        return element->GetComp<FurnitureRelationComponet>();
    }

    // Keeps the direction the element has now and replaces its position. The rotation falls back
    // to the default, so this suits elements that have not been turned.
    bool Fits(const Ref<CObject>& element, const Vector3Int& position) {
        return grid.CheckSpace(element, {position, GetCSOPlacement(element).Direction});
    }

    // The size is given as for a wall facing X, thickness first: 1 by 16 by 16 fills one block's
    // wall, and on FaceZ the thickness lies along z instead. Both components go on before
    // LayDownObject, so that the grid takes the element in as a container rather than a plain box.
    Ref<CObject> PutContainer(const Vector3Int& position, FaceDirection face) {
        const auto container = room.Make(Plain, {1, 16, 16}, {position, face});
        container->AddComp<SpaceCSOContainerComponent>();
        container->AddComp<ContainerSettingInfoComponent>();
        grid.LayDownObject(container);
        return container;
    }

    test::BareRoom room;
    // Must stay below room: members are initialised in order of declaration, and this one is bound
    // through it.
    SpaceGridAbility& grid = *room.grid;
};

TEST_F(GridAbilityTest, FollowsItsBlocksAndKeepsItsElements) {
    EXPECT_EQ(grid.RoomMax(), Vector3Int(64, 16, 64));
    const auto table = room.Put(Table, {4, 4, 4}, {0, 0, 0});
    const auto gone = room.Put(Table, {4, 4, 4}, {8, 0, 0});
    gone->Destroy();

    room.AddBlock({80, 0, 0}, false, false);  // Beyond the limit.
    // The corner cell goes, yet the range still ends at 64, because other blocks in the last row
    // and column reach that far.
    grid.FindPlacementBlock({63, 0, 63})->Destroy();
    EXPECT_EQ(grid.RoomMax(), Vector3Int(64, 16, 64));
    // A table of 4 at 46 covers 46 to 50 and straddles the missing cell, which starts at 48. At 48
    // it lies wholly inside that cell.
    EXPECT_EQ(grid.CheckPlacementInRoomSpace(table, {{46, 0, 46}}), OverlapType::Intersection);
    EXPECT_EQ(grid.CheckPlacementInRoomSpace(table, {{48, 0, 48}}), OverlapType::Allout);
    // The table is still laid at the origin and counts against itself: at 3 it shares the unit
    // from 3 to 4 with its own body. The place at 8 is free since Destroy took the second table
    // out.
    EXPECT_TRUE(grid.CheckPlacementCollision(table, {{3, 3, 3}}));
    EXPECT_FALSE(grid.CheckPlacementCollision(table, {{8, 0, 0}}));
}

TEST_F(GridAbilityTest, EachCellTakesTheWallsOfItsLastBlockAsBlocksComeMoveAndGo) {
    const auto& data = *room.cso->GetComp<SpaceGridDataComponent>();
    // Writes a cell's z wall before the bar and its x wall after it, and "none" if either grid
    // lacks the cell. Cells are indices, a position divided by 16, so the block at (16, 0, 0) is
    // cell (1, 0, 0).
    const auto walls = [&](const Vector3Int& cell) {
        const CellData* found = data.spaceGrid->GetCell(cell);
        const CellData* plane = data.spaceXGrid->GetCell(cell);
        if (!found || !plane) return std::string("none");
        EXPECT_EQ(found->ZWall + found->XWall, plane->ZWall + plane->XWall) << "the grids agree";
        return fmt::format("{}|{}", found->ZWall, found->XWall);
    };
    ASSERT_EQ(walls({1, 0, 0}), "wall|");
    ASSERT_EQ(walls({0, 0, 1}), "|wall");

    // A second block in a cell: the later one's walls are the cell's, until it goes.
    const auto later = room.AddBlock({16, 0, 0}, false, true);
    EXPECT_EQ(walls({1, 0, 0}), "|wall");
    later->Destroy();
    EXPECT_EQ(walls({1, 0, 0}), "wall|");

    // A wall switched off is seen at the next notice of any block, the one of a block that
    // moves out of the room's reach included; the cell that it left goes.
    const auto corner = grid.FindPlacementBlock({48, 0, 48});
    grid.FindPlacementBlock({0, 0, 16})->GetComp<RightWallComponent>()->SetIsWallEnable(false);
    // From cell 3, the last one, to cell 5, which the grids do not hold.
    corner->GetComp<PosComponent>()->SetPos({80, 0, 80});
    RunFrames();
    EXPECT_EQ(walls({0, 0, 1}), "|");
    EXPECT_EQ(walls({3, 0, 3}), "none");
    EXPECT_EQ(grid.RoomMax(), Vector3Int(64, 16, 64));

    // A new block on the cell that the grids now lack gives it back, with its own walls.
    const auto fresh = room.AddBlock({48, 0, 48}, true, false);
    EXPECT_EQ(walls({3, 0, 3}), "wall|");
    fresh->Destroy();
    EXPECT_EQ(walls({3, 0, 3}), "none");

    // And coming back, it takes its cell again.
    corner->GetComp<PosComponent>()->SetPos({48, 0, 48});
    RunFrames();
    EXPECT_EQ(walls({3, 0, 3}), "|");
}

TEST_F(GridAbilityTest, BlocksAnnouncedOneByOneLeaveTheGridsAsAFullUpdateDoes) {
    // Every cell of the four grids, with its walls, and their range.
    const auto grids = [&] {
        const auto& data = *room.cso->GetComp<SpaceGridDataComponent>();
        const Vector3Int &low = grid.RoomMin(), &high = grid.RoomMax();
        std::string seen = fmt::format("{},{} to {},{}", low.x, low.z, high.x, high.z);
        for (const auto& each :
             {data.spaceGrid, data.spaceXGrid, data.spaceYGrid, data.spaceZGrid}) {
            // Cells -1 and 4 to 6 lie outside the room's 0 to 3, so a block wrongly let in would
            // show up in the text.
            for (int x = -1; x <= 6; ++x) {
                for (int z = -1; z <= 6; ++z) {
                    if (const CellData* cell = each->GetCell({x, 0, z})) {
                        seen += fmt::format(" {},{}:{}|{}", x, z, cell->ZWall, cell->XWall);
                    }
                }
            }
        }
        return seen;
    };
    // Blocks on cells that have one, beyond the grids' reach and before the room's first cell,
    // some of them moved, a wall switched off, and one taken away.
    std::vector<Ref<CObject>> blocks;
    for (int index = 0; index < 40; ++index) {
        // Gives cells -1 to 5 along x and 0 to 5 along z. Index 17 lands on cell (2, 2), which
        // already has the room's own block, and index 33 on (4, 4), beyond the room.
        const Vector3Int at((index % 7 - 1) * 16, 0, (index / 7 % 6) * 16);
        blocks.push_back(room.AddBlock(at, index % 2 == 0, index % 3 == 0));
    }
    // Block 5 goes from one cell outside, (4, 0), to another, (-1, -1). Block 33 comes in from (4,
    // 4) to cell (2, 2), which block 17 and the room's own block already share.
    blocks[5]->GetComp<PosComponent>()->SetPos({-16, 0, -16});
    blocks[9]->GetComp<LeftWallComponent>()->SetIsWallEnable(false);
    blocks[33]->GetComp<PosComponent>()->SetPos({32, 0, 32});
    blocks[20]->Destroy();
    RunFrames();

    // Must be taken before UpdateBlockGrid, or the full update would be compared with itself.
    const std::string announced = grids();
    grid.UpdateBlockGrid();
    EXPECT_EQ(announced, grids());
}

TEST_F(GridAbilityTest, AStackIsCheckedAndMovedAsOne) {
    room.Put(Plain, {8, 0, 8}, {8, 0, 8});
    const auto table = room.Make(Table, {8, 6, 8}, {{8, 0, 8}, FaceY});
    EXPECT_TRUE(grid.CheckSpace(table)) << "a rug is no obstacle";
    grid.LayDownObject(table);

    // 14 plus 2 is 16, the table's far edge, so the vase just fits. At 15 it would stick out by
    // one unit.
    const auto vase = room.Make(Vase, {2, 4, 2}, {{14, 6, 14}, FaceY});
    EXPECT_TRUE(grid.CheckSpace(vase));
    EXPECT_FALSE(Fits(vase, {15, 6, 14})) << "overhanging";
    grid.LayDownObject(vase);
    EXPECT_EQ(Relation(vase)->Parent(), table);

    room.Put(Picture, {4, 4, 4}, {36, 8, 36});
    // Lifting the table keeps it from colliding with itself. The vase keeps its offset of (6, 6,
    // 6), so a table at (30, 0, 30) would bring it to (36, 6, 36), where its heights 6 to 10 meet
    // the picture's 8 to 12. The table, 6 high, would pass underneath.
    grid.CollectObject(table);
    EXPECT_FALSE(Fits(table, {30, 0, 30})) << "the vase would hit it";
    grid.LayDownObject(table, {{12, 0, 8}, FaceY});
    // Laying the table carried the vase along by 4 in x, from (14, 6, 14), and gave up its old
    // place in the grid.
    EXPECT_EQ(grid.GetSpace(vase)->GetColliding(Vector3Int(18, 6, 14)), vase);
    EXPECT_FALSE(grid.GetSpace(vase)->IsColliding({14, 6, 14}));

    table->Destroy();
    grid.UpdateFurnitureRelation(vase);
    EXPECT_FALSE(Relation(vase)->Parent());
}

TEST_F(GridAbilityTest, AStackTurnsWithItsBase) {
    const auto table = room.Put(Table, {2, 1, 1}, {0, 0, 0});
    const auto cup = room.Put(Vase, {1, 1, 1}, {1, 1, 0});
    // The quarter turn keeps the table's lowest corner in place and swings its long side from x to
    // z. The cup's end, at x = 1, becomes the end at z = 0, so the cup lands on (0, 1, 0) and
    // takes over the turn.
    SetObjectPlacement(table, {{0, 0, 0}, FaceY, Turn1});
    EXPECT_EQ(GetCSOPlacement(cup), FurniturePlacement({0, 1, 0}, FaceY, Turn1));
    // Three more quarter turns close the circle. The cup must be back exactly where it began, so
    // no step may lose a unit to rounding.
    for (const auto turn : {Turn2, Turn3, Zero}) SetObjectPlacement(table, {{}, FaceY, turn});
    EXPECT_EQ(GetCSOPlacement(cup), FurniturePlacement({1, 1, 0}, FaceY, Zero));

    // A stack on the floor cannot be moved to a wall. The exception must leave both placements as
    // they were, base and child alike.
    EXPECT_THAT(
        [&] { SetObjectPlacement(table, {{0, 4, 4}, FaceX}); },
        testing::ThrowsMessage<NotImplementedError>("SetDirection old:(0, 0, 0) new FaceX"));
    EXPECT_EQ(GetCSOPlacement(table), FurniturePlacement({0, 0, 0}, FaceY, Zero));
    EXPECT_EQ(GetCSOPlacement(cup), FurniturePlacement({1, 1, 0}, FaceY, Zero)) << "not split";
}

TEST_F(GridAbilityTest, AStackChangesWallsAndSurvivesACircle) {
    const auto board = room.Put(Picture, {1, 4, 8}, {0, 4, 4}, FaceX);
    const auto pin = room.Put(Picture, {1, 1, 2}, {1, 5, 5}, FaceX);
    // Board and pin are now each other's child, so a walk over children has to stop at an element
    // it has already met or it would not end.
    Relation(board)->AddChild(pin);
    Relation(pin)->AddChild(board);
    // The board's 8 units turn from z to x, and offsets along it are mirrored: the pin, 2 long and
    // 1 from the start, ends up 8 - 1 - 2 = 5 from it, at x = 25. Its height offset of 1 stays,
    // and its 1 unit off the wall now counts along z.
    SetObjectPlacement(board, {{20, 6, 0}, FaceZ});
    EXPECT_EQ(GetCSOPlacement(pin), FurniturePlacement({25, 7, 1}, FaceZ));
    SetObjectPlacement(board, {{0, 4, 4}, FaceX});
    EXPECT_EQ(GetCSOPlacement(pin), FurniturePlacement({1, 5, 5}, FaceX));
}

TEST_F(GridAbilityTest, TurnsAboutACentre) {
    FurniturePlacement placement{{0, 0, 0}, FaceY};
    // A footprint of 2 by 3 has its centre at (1, 1.5). Turned to 3 by 2 about that point, its
    // corner would be at (-0.5, 0.5), which rounded down is (-1, 0). Rounding towards zero would
    // give 0 for x.
    OldFurnitureHelper::RotateY(placement, {2, 1, 3});
    EXPECT_EQ(placement, FurniturePlacement({-1, 0, 0}, FaceY, Turn1));

    for (const FaceDirection face : {FaceX, FaceY, FaceZ, FaceXB, FaceZB}) {
        FurniturePlacement twice{{3, 1, 8}, face};
        FurniturePlacement half = twice;
        // Both calls get the unturned size, though the first leaves the placement turned. The pair
        // must still end where a single half turn does.
        OldFurnitureHelper::RotateY90(twice, {10, 0, 12}, {2, 1, 4}, false);
        OldFurnitureHelper::RotateY90(twice, {10, 0, 12}, {2, 1, 4}, false);
        OldFurnitureHelper::RotateY180(half, {10, 0, 12}, {2, 1, 4}, false);
        EXPECT_EQ(half, twice) << EnumName(face);
    }
}

TEST_F(GridAbilityTest, NeedsAFoundation) {
    const auto picture = room.Make(Picture, {0, 4, 8}, {{0, 4, 12}, FaceX});
    EXPECT_TRUE(grid.CheckSpace(picture));
    // The picture covers z 12 to 20 and so needs the walls of two blocks. In the first round
    // neither has one at x = 16, in the second just the block at z = 0 has, and both times the
    // picture is refused.
    for (const int z : {0, 16}) {
        EXPECT_FALSE(Fits(picture, {16, 4, 12})) << "an end has no wall";
        const auto block = grid.FindPlacementBlock({16, 0, z});
        block->GetComp<RightWallComponent>()->SetWall(CSO::CreateWithParent(block, "wall"));
        // Brings the new wall into the grids before the next check reads them.
        grid.UpdateBlockGrid();
    }
    EXPECT_TRUE(Fits(picture, {16, 4, 12}));
    EXPECT_FALSE(Fits(picture, {17, 4, 12}));

    const auto table = room.Put(Table, {8, 6, 8}, {30, 0, 30});
    // The side at x = 38 is 8 wide and 6 high. The picture takes z 30 to 38 and heights 1 to 5, so
    // it is backed over its full area.
    EXPECT_TRUE(Fits(picture, {38, 1, 30})) << "on the table's side";
    // 62 plus 2 is 64, the far side of the room, where no wall stands to hang from.
    EXPECT_FALSE(grid.CheckFundation({2, 2, 2}, {{62, 4, 4}, FaceXB}, StackType::CanBeHung));
    EXPECT_THROW(grid.CheckFundation({}, {}, {}), NotImplementedError);

    const auto stool = room.Make(Table, {2, 2, 2}, {{}, FaceY});
    EXPECT_EQ(grid.FallDown(stool, {{4, 9, 4}, FaceY}).Position.y, 0);
    // The table covers 30 to 38 and is 6 high, so a fall over it ends on its top, even from the
    // greatest height.
    EXPECT_EQ(grid.FallDown(stool, {{31, kMaxGridCoordinate, 31}, FaceY}).Position.y, 6);
}

TEST_F(GridAbilityTest, AWallHoldsOneContainerAndThenOnlyNotes) {
    const auto left = PutContainer({0, 0, 0}, FaceZ);
    PutContainer({0, 0, 0}, FaceX);
    // The container's own body, still laid at the origin, does not count. The refusals below come
    // from the second container on the x wall, from a floor placement and from a start before the
    // room.
    EXPECT_TRUE(grid.CheckContainerSpace(left, {{2, 0, 0}, FaceZ}));
    EXPECT_TRUE(grid.CheckContainerSpace(left, {{0, 0, 16}, FaceX}));
    EXPECT_FALSE(grid.CheckContainerSpace(left, {{0, 0, 0}, FaceX}));
    EXPECT_FALSE(grid.CheckContainerSpace(left, {{0, 0, 0}, FaceY}));
    EXPECT_FALSE(grid.CheckContainerSpace(left, {{-1, 0, 0}, FaceZ}));

    EXPECT_FALSE(grid.CheckSpace(room.Make(Picture, {0, 2, 2}, {{4, 4, 0}, FaceZ})));
    EXPECT_TRUE(grid.CheckSpace(room.Make(Note, {0, 2, 2}, {{4, 4, 0}, FaceZ})));
}

TEST_F(GridAbilityTest, ANoteHearsOfWhatCoversIt) {
    const auto note = room.Put(Note, {1, 2, 2}, {0, 4, 4}, FaceX);
    std::vector<Ref<CObject>> heard;
    note->GetComp<SpacePlacementComponent>()->SetEventColider(
        [&](const Ref<CObject>& self, const Ref<CObject>& other) {
            heard.push_back(other);
            // The note leaves the grid while the call that lays its cover is still under way, so
            // that call has to cope with a listener vanishing during its own notice.
            self->Destroy();
        });
    room.Put(Picture, {1, 2, 2}, {0, 4, 6}, FaceX);
    EXPECT_TRUE(grid.CheckEventColision({{0, 5, 5}, {1, 6, 6}}));
    // Covers heights 3 to 7 over the note's z range of 4 to 6. The earlier picture began at z = 6,
    // where the note ends, and touching alone gives no notice.
    const auto cover = room.Put(Picture, {1, 4, 2}, {0, 3, 4}, FaceX);
    EXPECT_THAT(heard, testing::ElementsAre(cover));
    // The cover fills this box by now, yet the answer is false: the query looks for notes, not for
    // ordinary elements.
    EXPECT_FALSE(grid.CheckEventColision({{0, 5, 5}, {1, 6, 6}}));
}

TEST_F(GridAbilityTest, TheSearchFindsExactlyTheFreeBoxes) {
    // A fixed seed gives the same scene on every run.
    Random random(3);
    for (int count = 0; count < 80; ++count) {
        room.Put(Plain, {random.Range(1, 9), 3, random.Range(1, 9)},
                 {random.Range(0, 60), 0, random.Range(0, 60)});
    }
    grid.FindPlacementBlock({16, 0, 16})->Destroy();
    const auto space = grid.GetSpace(Vector3Int(1), FaceY);

    std::vector<IntBounds> expected, found;
    // Asks for the box at one floor corner after another, with x as the outer loop. The comparison
    // below is ordered, so the search must also deliver its boxes by rising x and then rising z.
    for (int x = 0; x < 64; ++x) {
        for (int z = 0; z < 64; ++z) {
            const IntBounds box = IntBounds::At({x, 0, z}, {3, 2, 5});
            if (space->Check(box)) expected.push_back(box);
        }
    }
    space->GetFreeBoundsList({3, 2, 5}, {0, 1, 0}, {}, found);
    EXPECT_TRUE(found == expected);

    found.clear();
    space->GetFreeBoundsList({1, 2, 2}, {1, 0, 0}, {}, found);
    for (const auto& [min, max] : found) {
        // A box with its back to an x face stands at the room's side, x = 0, or beside the missing
        // cell. That cell spans 16 to 32, so floor begins again at x = 32 for z from 16 to 32.
        ASSERT_TRUE(min.x == 0 || (min.x == 32 && min.z >= 16 && max.z <= 32)) << min.x;
    }
}

TEST_F(GridAbilityTest, TheRoomGridAnswersWhatItsCallersAsk) {
    // These are cell indices, and the grid reaches 0 to 3 along x and z and 0 along y, so none of
    // the three is taken in. The range then is that of a single cell, 0 to 16.
    const std::array beyond{Vector3Int(5, 0, 0), Vector3Int(0, 1, 0), Vector3Int(0, 0, 4)};
    const auto lone = New<CSOSpaceGrid>(beyond);
    EXPECT_EQ(IntBounds(lone->RoomMin(), lone->RoomMax()), IntBounds({}, Vector3Int(16)));

    const auto shelf = room.Put(Ornament, {8, 4, 8}, {0, 0, 0});
    const auto bed = room.Put(Plain, {12, 2, 12}, {20, 0, 20});
    const CSOSpaceGrid& space = *grid.GetSpace(shelf);
    std::vector<Ref<CObject>> inside;
    std::vector<Ref<CObject>> across;
    // The box ends at 24: the shelf, 0 to 8, is wholly inside, and the bed, 20 to 32, crosses the
    // edge.
    space.GetColliding(IntBounds({0, 0, 0}, {24, 8, 24}), inside, across);
    EXPECT_THAT(inside, testing::ElementsAre(shelf));
    EXPECT_THAT(across, testing::ElementsAre(bed));

    // What to clear away for a box: a small element low down that is wide enough, wherever it is,
    // or else all that the box meets.
    EXPECT_THAT(space.GetMinEntityFromBounds({{40, 0, 40}, {44, 4, 44}}),
                testing::ElementsAre(shelf));
    // This box is 10 wide, too much for the shelf's 8, whereas the box of 4 above settled for the
    // shelf. The bed, 12 wide, is the one left, and it also meets the box.
    EXPECT_THAT(space.GetMinEntityFromBounds({{16, 0, 16}, {26, 4, 26}}),
                testing::ElementsAre(bed));

    // Only an element that can be nothing but a child has room on its top.
    const auto top = grid.GetSpace(shelf)->GetFreeFurntrueBounds({2, 2, 2});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->min.y, 4);
    EXPECT_LT(std::max(top->min.x, top->min.z), 8);
    EXPECT_FALSE(grid.GetSpace(shelf)->GetFreeFurntrueBounds({9, 2, 2})) << "wider than its top";
}

TEST_F(GridAbilityTest, ADraggedElementIsBroughtIntoTheNearestCell) {
    grid.FindPlacementBlock({16, 0, 16})->Destroy();
    const struct {
        Vector3Int size;
        FurniturePlacement placement;
        Vector3Int whole, onlyMin, yMax;
    } cases[] = {
        {{4, 4, 4}, {{4, 0, 4}, FaceY}, {4, 0, 4}, {4, 0, 4}, {4, 0, 4}},
        {{4, 4, 4}, {{-3, 0, 5}, FaceY}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5}},
        // Over the missing cell: the first of two equally near cells wins, and raising it to a
        // cell's lowest corner leaves it where it is.
        {{4, 4, 4}, {{14, 0, 14}, FaceY}, {12, 0, 12}, {14, 0, 14}, {14, 0, 14}},
        {{0, 8, 8}, {{0, 12, 4}, FaceX}, {0, 8, 4}, {0, 12, 4}, {0, 8, 4}},
    };
    const CSOSpaceGrid& space = *grid.GetSpace(Vector3Int(1), FaceY);
    for (const auto& [size, placement, whole, onlyMin, yMax] : cases) {
        const FurnitureSize allSize{size, {}, {}};
        const auto at = testing::PrintToString(placement.Position);
        // A placement counts as valid exactly when clamping it whole would leave it in place.
        EXPECT_EQ(space.CheckValid(allSize, placement), placement.Position == whole) << at;
        EXPECT_EQ(space.GetNearestPos(allSize, placement, CellClamp::Whole), whole) << at;
        // OnlyMin lifts a position to the cell's lowest corner and lets the far side overrun. YMax
        // also keeps the top within the cell: in the last case 12 plus 8 is 20, so it lowers the
        // height to 16 - 8 = 8, where OnlyMin keeps 12.
        EXPECT_EQ(space.GetNearestPos(allSize, placement, CellClamp::OnlyMin), onlyMin) << at;
        EXPECT_EQ(space.GetNearestPos(allSize, placement, CellClamp::YMax), yMax) << at;
    }
    // The first case accepts this position with FaceY. A direction number that the grid does not
    // handle is answered with false, not with an exception.
    EXPECT_FALSE(space.CheckValid({{4, 4, 4}, {}, {}}, {{4, 0, 4}, static_cast<FaceDirection>(5)}));
}

TEST_F(GridAbilityTest, FindsPlacesOnTheFloorThenOnWalls) {
    // The wanted z of 90 is outside, so the nearest place is 64 - 4 = 60, with x kept at 10.
    EXPECT_EQ(grid.GetFreeBounds(::Asset::YDirection, {4, 4, 4}, {10, 0, 90})->bounds.min,
              Vector3Int(10, 0, 60));
    // Counts places that do not overlap: four along x times two along z.
    EXPECT_EQ(grid.GetSpace(Vector3Int(1), FaceY)->GetFreeBoundsNum({16, 4, 32}, {0, 1, 0}, {}), 8);

    // The slab takes the whole floor. YDirection then finds nothing, while XYZDirection goes on to
    // the walls.
    room.Put(Plain, {64, 1, 64}, {0, 0, 0});
    EXPECT_EQ(grid.GetFreeBoundsNum(), 0);
    EXPECT_FALSE(grid.GetFreeBounds(::Asset::YDirection, {4, 4, 4}));
    EXPECT_NE(grid.GetFreeBounds(::Asset::XYZDirection, {4, 4, 4})->direction, FaceY);

    // The filter accepts z walls alone. A thickness of 0 comes back as a box one unit deep, and
    // the size's 12 along z runs along x on this wall.
    const auto poster = grid.GetFreeBounds(::Asset::XZDirection, {0, 8, 12}, {0, 0, 0},
                                           [](const IntBounds&, bool zWall) { return zWall; });
    EXPECT_EQ(poster->direction, FaceZ);
    EXPECT_EQ(poster->bounds, IntBounds({0, 0, 0}, {12, 8, 1})) << "the floor's box is no obstacle";
}

TEST_F(GridAbilityTest, ARayLandsOnTheNearestSurfaceAskedFor) {
    room.Put(Table, {8, 6, 8}, {20, 0, 20});
    // Made but not laid, so it cannot block the ray. Its placement at (50, 0, 50) is what comes
    // back when the ray meets no surface of the kinds asked for.
    const auto box = room.Make(Vase, {2, 2, 4}, {{50, 0, 50}, FaceY});
    const Flag standing = Flag::YGround | Flag::YPlatform;
    const Flag hanging = Flag::Wall | Flag::XZPlatform | Flag::XZGround;
    const struct {
        Flag flag;
        Vector3 aim;
        FurniturePlacement expected;
    } cases[] = {
        {standing, {40, 0, 10}, {{39, 0, 8}, FaceY}},
        {standing, {24, 6, 24}, {{23, 6, 22}, FaceY}},
        {Flag::YGround, {24, 6, 24}, {{17, 0, 16}, FaceY}},
        {standing, {-9, 0, 10}, {{0, 0, 8}, FaceY}},
        {hanging, {0, 8, 50}, {{0, 7, 48}, FaceX}},
        {hanging, {50, 8, 0}, {{48, 7, 0}, FaceZ}},
        {hanging, {28, 3, 23}, {{28, 2, 21}, FaceX}},
        {hanging, {0, 30, 50}, {{0, 14, 48}, FaceX}},
        {Flag::YPlatform, {40, 0, 10}, {{50, 0, 50}, FaceY}},
    };
    for (const auto& [flag, aim, expected] : cases) {
        // Starts out on the diagonal and runs through the aim point. The element is centred on the
        // hit: 40 and 10 with a base of 2 by 4 give 39 and 8. Without YPlatform the ray passes the
        // table's top at (24, 6, 24) and meets the floor at (18, 0, 18), hence (17, 0, 16).
        // Results outside are brought in, so a wall hit at height 30 ends at 16 - 2 = 14.
        const Ray ray{aim + 100.0f, Normalized(Vector3(-1))};
        const FurniturePlacement landed = room.rays->GetPlacementByRay(box, flag, ray);
        EXPECT_EQ(landed.Position, expected.Position) << testing::PrintToString(aim);
        EXPECT_EQ(landed.Direction, expected.Direction) << testing::PrintToString(aim);
    }
}

TEST_F(GridAbilityTest, ARayCentresAWallContainerOnlyOnAWallAndNeverBringsItIn) {
    const auto container = room.Make(Plain, {1, 16, 16}, {{0, 0, 0}, FaceZ});
    container->AddComp<SpaceCSOContainerComponent>();
    const auto land = [&](Flag flag, const Vector3& aim) {
        return room.rays
            ->GetPlacementByRay(container, flag, {aim + 100.0f, Normalized(Vector3(-1))})
            .Position;
    };
    // 60 - 8 = 52, so the container would run to 68, past the room's 64, and is not pulled back to
    // 48. On the floor the hit point itself comes back, without centring.
    EXPECT_EQ(land(Flag::Wall, {60, 8, 0}), Vector3Int(52, 0, 0)) << "half off the room";
    EXPECT_EQ(land(Flag::YGround, {40, 0, 10}), Vector3Int(40, 0, 10));
}

TEST_F(GridAbilityTest, QueriesAllocateNothing) {
    const auto table = room.Put(Table, {8, 6, 8}, {20, 0, 20});
    room.Put(Vase, {2, 2, 2}, {21, 6, 21});
    const auto stool = room.Put(Plain, {4, 2, 4}, {40, 0, 40});
    grid.CollectObject(table);
    std::vector<Ref<CObject>> inside;
    std::vector<Ref<CObject>> across;
    const auto query = [&] {
        // Clearing keeps a vector's capacity, so later rounds refill both without allocating. For
        // that they have to live outside the lambda.
        inside.clear();
        across.clear();
        grid.GetSpace(stool)->GetColliding(IntBounds({36, 0, 36}, {48, 4, 48}), inside, across);
        const Ray ray{Vector3(100), Normalized(Vector3(-1))};
        const Flag all =
            Flag::YGround | Flag::YPlatform | Flag::XZGround | Flag::XZPlatform | Flag::Wall;
        grid.CheckSpace(table, grid.FallDown(table, room.rays->GetPlacementByRay(table, all, ray)));
        grid.GetFreeBounds(::Asset::YDirection, {4, 4, 4});
        grid.GetFreeBounds(::Asset::XZDirection, {0, 4, 4});
    };
    // Lets buffers grow to their working size first, so that the count covers a settled query.
    for (int warming = 0; warming < 4; ++warming) query();
    EXPECT_EQ(test::CountAllocations(query), 0);
    EXPECT_THAT(inside, testing::ElementsAre(stool));
}

TEST_F(GridAbilityTest, TheWorldGridHoldsWhatFitsItsArea) {
    const auto world = room.cso->AddAbility<WorldGridAbility>();
    world->SetGridSize(Vector3Int(0), Vector3Int(26));
    const auto put = [&](auto kind, const Vector3Int& size, const Vector3Int& position) {
        const auto element = room.Make(kind, size, {});
        // Must come before the element is laid, since Make prepares it for the room's grid and not
        // the world's.
        SwitchSpaceToWorldPlaceable(element);
        world->LayDownObject(element, {position, FaceY});
        return element;
    };
    // Far larger than the area of 26: it is turned away without an exception, and the grid stays
    // empty.
    put(Plain, Vector3Int(100), {});
    EXPECT_TRUE(world->Grid()->AllObjects().empty());

    const auto table = put(Table, {26, 4, 22}, {});
    const auto vase = put(Vase, {2, 2, 2}, {4, 4, 4});
    // The table covers z 0 to 22, which leaves a strip of exactly 4 behind it.
    EXPECT_EQ(world->GetFreeBounds(::Asset::YDirection, {4, 4, 4})->bounds.min.z, 22);
    EXPECT_FALSE(world->GetFreeBounds(::Asset::XDirection, {4, 4, 4}));

    world->CollectObject(table);
    // 5 plus 22 is 27, one too many, while 4 plus 22 just fits. The vase then rides along by 4,
    // from z = 4 to z = 8.
    EXPECT_FALSE(world->CheckSpace(table, {{0, 0, 5}, FaceY}));
    world->LayDownObject(table, {{0, 0, 4}, FaceY});
    EXPECT_EQ(world->Grid()->GetColliding(Vector3Int(4, 4, 8)), vase);
}

}  // namespace
}  // namespace diorama
