/*
 * Drags a block of a test zone by calling PersonalZoneBrushBlock directly: Start on a press,
 * Update on a move and End on a release, each after the matching engine touch has been fed in. A
 * cell goes in as a finger position through the camera, and the outcome is read from the helper's
 * points, boxes and gray mask. Point lists and box lists run in parallel, so an index found in one
 * is used in the other. The last case checks the rounding of world points to cells without a zone.
 */
#include "features/zone/decoration/brush_block.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "features/zone/decoration/block_view.h"
#include "features/zone/decoration/gray_mask.h"
#include "space/elements/space_furniture_ability.h"
#include "support/zone/zone_tools_test.h"

namespace diorama {
namespace {

using EnShowType = BlockSelectBox::EnShowType;

/// The user's room of four blocks, (0, 0) to (1, 1), with the block at (1, 1) dragged.
class BrushBlockTest : public test::ZoneToolsTest {
protected:
    void SetUp() override {
        OpenZone("10001", 1);
        Decorate();
        for (const auto& block : Zone()->GetCollection<BlockComponent>()->ObjectList()) {
            if (BrushBlockHelper::GetBlockCoords(block) == Vector3Int(1, 0, 1)) block_ = block;
        }
        ASSERT_TRUE(block_);
        // The zone's own touch tools stay out of it, until the drag gives them back.
        Gestures()->OnSetInputEnable(false);
        brush_ = New<PersonalZoneBrushBlock>(Zone(), block_);
    }

    /// Where the finger goes for the middle of that cell; the tool looks a tenth of the screen
    /// above the finger.
    static Vector2 FingerAt(const Vector3Int& cell) {
        const auto camera = Zone()->GetAbility<SpaceCameraParamAbility>()->Camera();
        // A cell is 4 world units wide, so its middle is 2 further on: cell (1, 0, 1) gives the
        // point (6, 0, 6).
        const Vector3 middle = Vector3(cell) * 4.0f + Vector3(2, 0, 2);
        const Vector2 seen(camera->WorldToScreenPoint(middle));
        // Taking the tenth of the height off here cancels the offset the tool adds, for example
        // 200 pixels on a view 2000 high, so the point it looks at is the cell's middle.
        return seen - Vector2(0, 0.1f * float(camera->PixelArea().height));
    }

    void Press(const Vector3Int& cell) {
        Touch(engine::TouchPhase::Began, FingerAt(cell));
        brush_->Start(FingerAt(cell));
    }
    void MoveTo(const Vector3Int& cell) {
        Touch(engine::TouchPhase::Moved, FingerAt(cell));
        brush_->Update(FingerAt(cell));
    }
    // End takes no position, so where the block lands depends on the moves before it; the cell
    // here only sets the place of the engine's touch.
    void Release(const Vector3Int& cell) {
        Touch(engine::TouchPhase::Ended, FingerAt(cell));
        brush_->End();
        RunFrames(2);
    }

    const BrushBlockHelper& Helper() const { return *brush_->Feature(); }
    EnShowType DropBox(const Vector3Int& cell) const {
        const auto& cells = Helper().DropPoints();
        // The cell has to be one of the drop points: for another one find returns the end, and the
        // index would lie past the boxes.
        const auto at = std::ranges::find(cells, cell) - cells.begin();
        return Helper().BlockView()->SelectBoxes()[at]->curShowType();
    }
    /// The red box, if any: the cell of the unplaceable box that shows red.
    std::optional<Vector3Int> RedCell() const {
        const auto boxes = Helper().BlockView()->UnplacableBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i]->curShowType() == EnShowType::enRed) {
                return Helper().UnplacablePoints()[i];
            }
        }
        return std::nullopt;
    }

    Ref<CObject> block_;
    Ref<PersonalZoneBrushBlock> brush_;
};

TEST_F(BrushBlockTest, APressOffersTheFreeNeighboursOfTheOtherBlocksWithARingAround) {
    Press({1, 0, 1});
    RunFrames(10);
    std::vector<Vector3Int> cells = Helper().DropPoints();
    std::ranges::sort(cells,
                      [](auto a, auto b) { return std::tie(a.x, a.z) < std::tie(b.x, b.z); });
    // In x and z, the blocks that stay are (0, 0), (0, 1) and (1, 0). The dragged block's own cell
    // counts as free and borders two of them, yet is listed once, while (1, 2) and (2, 1) border
    // only the dragged block and are missing.
    const std::vector<Vector3Int> expected{{-1, 0, 0}, {-1, 0, 1}, {0, 0, -1}, {0, 0, 2},
                                           {1, 0, -1}, {1, 0, 1},  {2, 0, 0}};
    EXPECT_EQ(cells, expected);
    // The drop cells span x -1..2 and z -1..2: three cells more on each side, less themselves.
    EXPECT_EQ(Helper().UnplacablePoints().size(), 10u * 10u - 7u);
    const auto& view = *Helper().BlockView();
    ASSERT_EQ(view.SelectBoxes().size(), 7u);
    EXPECT_TRUE(view.Root()->ActiveSelf());
    for (std::size_t i = 0; i < 7; ++i) {
        const Vector3Int cell = Helper().DropPoints()[i];
        EXPECT_EQ(view.SelectBoxes()[i]->curShowType(), EnShowType::enBlack);
        const auto box = view.Root()->Children()[i];
        // Box positions use the low corner of the cell, not its middle: cell (-1, 0, 1) gives (-4,
        // 0.26, 4).
        EXPECT_EQ(box->LocalPosition(), Vector3(cell.x * 4.0f, 0.26f, cell.z * 4.0f));
        EXPECT_TRUE(box->ActiveSelf());
    }
    EXPECT_FALSE(RedCell());
    // The carried furniture is listed, and all of it and the block lie above the gray mask.
    EXPECT_FALSE(brush_->OverlapList().empty());
    const auto mask = Helper().GrayMask();
    ASSERT_TRUE(mask && mask->Mask());
    EXPECT_TRUE(mask->Mask()->ActiveSelf());
    const int selected = engine::NameToLayer("Selected");
    for (const auto& element : brush_->OverlapList()) {
        for (const auto& child : element->Transform()->Children()) {
            EXPECT_EQ(child->Layer(), selected);
        }
    }
    EXPECT_FALSE(Gestures()->CameraInput());
}

TEST_F(BrushBlockTest, TheFingerTurnsADropBoxGreenAndARingBoxRedAndNothingBeyond) {
    Press({1, 0, 1});
    MoveTo({0, 0, 2});
    EXPECT_EQ(DropBox({0, 0, 2}), EnShowType::enGreen);
    EXPECT_EQ(Helper().ToBlockCoord(), Vector3Int(0, 0, 2));
    // The ring reaches from -4 to 5 on both axes, so x 3, z 3 is inside it and x 6, z 6 is
    // outside.
    MoveTo({3, 0, 3});
    EXPECT_EQ(RedCell(), Vector3Int(3, 0, 3));
    EXPECT_EQ(DropBox({0, 0, 2}), EnShowType::enBlack);
    MoveTo({6, 0, 6});
    EXPECT_FALSE(RedCell());
    EXPECT_EQ(Helper().ToBlockCoord(), Vector3Int(0, 0, 2)) << "the last candidate stays chosen";
}

TEST_F(BrushBlockTest, AReleaseMovesTheBlockAndWhatItCarriesToTheLastCandidate) {
    std::vector<std::pair<Ref<CObject>, Vector3Int>> carried;
    Press({1, 0, 1});
    for (const auto& element : brush_->OverlapList()) {
        carried.emplace_back(element, element->GetComp<SpacePlacementComponent>()->Pos());
    }
    ASSERT_FALSE(carried.empty());
    MoveTo({-1, 0, 1});
    MoveTo({-3, 0, 3});  // on into the ring
    Release({-3, 0, 3});
    // Block positions count 16 to a cell: (-1, 0, 1) becomes (-16, 0, 16). The block came from x
    // 16, so what it carries has to shift by -32 in x and by nothing in z.
    EXPECT_EQ(block_->GetComp<PosComponent>()->Pos(), Vector3Int(-16, 0, 16));
    for (const auto& [element, was] : carried) {
        EXPECT_EQ(element->GetComp<SpacePlacementComponent>()->Pos(), was + Vector3Int(-32, 0, 0));
    }
    EXPECT_FALSE(Helper().BlockView()->Root()->ActiveSelf());
    EXPECT_FALSE(Helper().GrayMask()->Mask()->ActiveSelf());
    EXPECT_EQ(Helper().GrayMask()->SelectedCount(), 0u);
    const int selected = engine::NameToLayer("Selected");
    for (const auto& child : block_->Transform()->Children()) EXPECT_NE(child->Layer(), selected);
    EXPECT_TRUE(Helper().DropPoints().empty());
    EXPECT_FALSE(Helper().UnplacablePoints().empty()) << "kept for later drags";
    EXPECT_TRUE(RunUntilRecord({{"call", "StaticService/track"},
                                {"params",
                                 {{"event", "pressWidget"},
                                  {"params",
                                   {{"page", "PageHardDecorate"},
                                    {"card", "room_card"},
                                    {"lounge_id", "10001"},
                                    {"room_num", "4"}}}}}}));
    // SetUp switched the gesture input off, so these two pass only if the end of the drag switches
    // it on again.
    EXPECT_TRUE(Gestures()->Recognisers()->Enabled());
    EXPECT_TRUE(Gestures()->CameraInput());
}

TEST_F(BrushBlockTest, AReleaseBeforeAnyCandidateLeavesEverythingWhereItWas) {
    Press({1, 0, 1});
    const auto first = brush_->OverlapList().front();
    const Vector3Int was = first->GetComp<SpacePlacementComponent>()->Pos();
    // This cell is in the ring and is no drop point, so the move names no new place for the block.
    MoveTo({3, 0, 3});
    Release({3, 0, 3});
    EXPECT_EQ(block_->GetComp<PosComponent>()->Pos(), Vector3Int(16, 0, 16));
    EXPECT_EQ(first->GetComp<SpacePlacementComponent>()->Pos(), was);
    EXPECT_FALSE(Helper().GrayMask()->Mask()->ActiveSelf());
}

TEST(BrushBlockHelperTest, CellsAreFlooredAlsoBelowZero) {
    // Rounding toward zero would put -0.5 in cell 0; flooring -0.125 gives -1, and -4.01 / 4 gives
    // -2, while -4 exactly stays in -1. The height of 5 in the second point is dropped, since the
    // cell's y is 0.
    const std::pair<Vector3, Vector3Int> cases[] = {
        {{0, 0, 0}, {0, 0, 0}},      {{3.99f, 5, 0.1f}, {0, 0, 0}},  {{4, 0, 8}, {1, 0, 2}},
        {{-0.5f, 0, 0}, {-1, 0, 0}}, {{-4, 0, -4.01f}, {-1, 0, -2}},
    };
    for (const auto& [point, cell] : cases) {
        EXPECT_EQ(BrushBlockHelper::GetBlockPos(point), cell) << point.x << ", " << point.z;
    }
}

}  // namespace
}  // namespace diorama
