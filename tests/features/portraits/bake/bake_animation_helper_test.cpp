#include "features/portraits/bake/bake_animation_helper.h"

#include <gmock/gmock.h>

#include <random>

#include "engine/render/compute_shader.h"
#include "engine/scene/assets.h"
#include "support/gl/gl_test.h"

namespace diorama {
namespace {

using engine::Color32;
using engine::Image;
using testing::ElementsAre;

constexpr Color32 kInk{200, 40, 90, 255};

class BakeAnimationHelperTest : public test::GlTest {
protected:
    BakeAnimationHelperTest() {
        options.platform.folders.resources = DIORAMA_BUILTIN_CONTENT;
        Restart();
    }

    /// An atlas of `columns` x `rows` cells of `cell` pixels, with scattered translucent pixels
    /// in every cell but the last ones, as a bake of fewer frames than cells leaves it.
    static Image Scattered(int columns, int rows, int cell, int emptyCells, unsigned seed) {
        Image atlas(columns * cell, rows * cell);
        std::mt19937 random(seed);
        for (int index = 0; index < columns * rows - emptyCells; ++index) {
            // Frames fill the grid from the top; rows of the picture count from the bottom.
            const int row = rows - 1 - index / columns;
            const int column = index % columns;
            const int count = 1 + static_cast<int>(random() % 6);
            for (int dot = 0; dot < count; ++dot) {
                const int x = column * cell + static_cast<int>(random() % cell);
                const int y = row * cell + static_cast<int>(random() % cell);
                atlas.At(x, y) = {static_cast<std::uint8_t>(random()),
                                  static_cast<std::uint8_t>(random()),
                                  static_cast<std::uint8_t>(random()),
                                  static_cast<std::uint8_t>(1 + random() % 255)};
            }
        }
        return atlas;
    }
};

TEST_F(BakeAnimationHelperTest, BoxesHoldWhatEachCellShowsWidenedByTheMarginWithinTheCell) {
    // Two columns by two rows of 8 x 8 cells; row 0 is the bottom one.
    Image atlas(16, 16);
    atlas.At(2, 3) = kInk;                  // cell (0, 0)
    atlas.At(5, 6) = kInk;                  // cell (0, 0)
    atlas.At(8, 0) = kInk;                  // cell (0, 1), on its lower left corner
    atlas.At(7, 15) = kInk;                 // cell (1, 0), on its upper right corner
    atlas.At(12, 12) = {0, 0, 0, 1};        // cell (1, 1): the faintest alpha still counts
    atlas.At(13, 13) = {255, 255, 255, 0};  // and a colour with no alpha does not

    EXPECT_THAT(BakeAnimationHelper::FindBoundingBoxes(atlas, 2, 2, 0),
                ElementsAre(BoundingBox{2, 3, 5, 6}, BoundingBox{0, 0, 0, 0},
                            BoundingBox{7, 7, 7, 7}, BoundingBox{4, 4, 4, 4}));
    EXPECT_THAT(BakeAnimationHelper::FindBoundingBoxes(atlas, 2, 2, 2),
                ElementsAre(BoundingBox{0, 1, 7, 7}, BoundingBox{0, 0, 2, 2},
                            BoundingBox{5, 5, 7, 7}, BoundingBox{2, 2, 6, 6}));

    Image blank(16, 16);
    EXPECT_THAT(BakeAnimationHelper::FindBoundingBoxes(blank, 2, 2, 2),
                testing::Each(BoundingBox{0, 0, 2, 2}));
}

TEST_F(BakeAnimationHelperTest, CellsArePackedInTheirOrderIntoSlotsOfTheLargestBox) {
    Image atlas(16, 16);
    atlas.At(2, 3) = kInk;
    atlas.At(5, 6) = {1, 2, 3, 4};
    atlas.At(8, 0) = {9, 9, 9, 9};
    atlas.At(15, 15) = {7, 7, 7, 7};
    const TrimData data{atlas, 2, 2, 0};
    const auto boxes = BakeAnimationHelper::FindBoundingBoxes(atlas, 2, 2, 0);
    EXPECT_EQ(BakeAnimationHelper::SlotSize(boxes), Vector2Int(4, 4));

    const Image packed = BakeAnimationHelper::PackOnCpu(data, boxes);
    ASSERT_EQ(packed.Area(), (engine::PixelRect{0, 0, 8, 8}));
    EXPECT_EQ(packed.At(0, 0), kInk);  // the box's corner on the slot's
    EXPECT_EQ(packed.At(3, 3), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(packed.At(4, 0), (Color32{9, 9, 9, 9}));  // slot (0, 1)
    EXPECT_EQ(packed.At(4, 4), (Color32{7, 7, 7, 7}));  // slot (1, 1)
    int visible = 0;
    for (const Color32& pixel : packed.Pixels()) visible += pixel.a != 0;
    EXPECT_EQ(visible, 4);
}

TEST_F(BakeAnimationHelperTest, ABadGridIsRefused) {
    const Image atlas(16, 16);
    for (const auto& [columns, rows] : {std::pair{0, 2}, {2, 0}, {17, 1}, {1, 17}})
        EXPECT_THROW(BakeAnimationHelper::FindBoundingBoxes(atlas, columns, rows, 0), Error)
            << columns << " x " << rows;
    const std::vector<BoundingBox> tooFew(3);
    EXPECT_THROW(BakeAnimationHelper::PackOnCpu({atlas, 2, 2, 0}, tooFew), Error);
}

TEST_F(BakeAnimationHelperTest, TheKernelPacksTheSamePixelsAsTheCpu) {
    ASSERT_TRUE(engine::ComputeShader::IsSupported());
    const auto kernel = engine::BuiltInResources().Load<engine::ComputeShader>("BakeAtlasCompute");
    // Odd sizes, so that the last work groups hang over the edge; and a 21-frame bake's grid.
    const struct {
        int columns, rows, cell, empty, margin;
    } cases[] = {{5, 5, 24, 4, 2}, {3, 2, 13, 1, 0}, {2, 2, 9, 0, 5}, {1, 1, 5, 1, 1}};
    for (const auto& grid : cases) {
        const TrimData data{Scattered(grid.columns, grid.rows, grid.cell, grid.empty, 7),
                            grid.columns, grid.rows, grid.margin};
        const auto boxes = BakeAnimationHelper::FindBoundingBoxes(
            data.sourceTexture, data.gridWidth, data.gridHeight, data.margin);
        const Image cpu = BakeAnimationHelper::PackOnCpu(data, boxes);
        EXPECT_EQ(BakeAnimationHelper::PackOnGpu(*kernel, data, boxes), cpu)
            << grid.columns << " x " << grid.rows << " margin " << grid.margin;
        EXPECT_EQ(Await(BakeAnimationHelper::TrimTexture(data)), cpu);
    }
}

}  // namespace
}  // namespace diorama
