/*
 * Trims an atlas by finding the box of visible pixels in each cell, taking the greatest box width
 * and height as one common slot size, and copying the boxes into slots of that size. TrimTexture
 * runs the whole path: FindBoundingBoxes first, then a compute dispatch or PackOnCpu. The boxes
 * tie the steps together, so they must come from the same picture and grid as the TrimData they
 * are packed with, one per cell, row by row. Both packings check the grid and the number of boxes
 * again, because they can be called on their own.
 */
#include "features/portraits/bake/bake_animation_helper.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "engine/render/compute_shader.h"
#include "engine/scene/assets.h"
#include "engine/scene/waits.h"

namespace diorama {
namespace {

constexpr int kGroupSide = 8;  // The kernel's work group is 8 x 8 pixels.

struct Grid {
    int cellWidth;
    int cellHeight;
};

// Integer division drops the remainder: 130 pixels in 4 columns give cells of 32, and the last 2
// pixel columns belong to no cell. The counts are checked first, so neither division is by zero.
Grid CheckGrid(const engine::Image& source, int gridWidth, int gridHeight) {
    if (gridWidth < 1 || gridHeight < 1)
        throw Error("an atlas of {} x {} cells has nothing to trim", gridWidth, gridHeight);
    const Grid grid{source.Width() / gridWidth, source.Height() / gridHeight};
    // A grid finer than the picture ends here: 3 pixels over 4 columns divide to a width of 0.
    if (grid.cellWidth < 1 || grid.cellHeight < 1)
        throw Error("an atlas of {} x {} pixels has no room for {} x {} cells", source.Width(),
                    source.Height(), gridWidth, gridHeight);
    return grid;
}

/// Uploads the source and dispatches the kernel; the result is ready to read once the GPU is done.
Ref<engine::RenderTexture> DispatchPack(engine::ComputeShader& kernel, const TrimData& data,
                                        std::span<const BoundingBox> boxes) {
    const Grid grid = CheckGrid(data.sourceTexture, data.gridWidth, data.gridHeight);
    if (std::ssize(boxes) != data.gridWidth * data.gridHeight)
        throw Error("{} boxes for {} cells", boxes.size(), data.gridWidth * data.gridHeight);
    const Vector2Int slot = BakeAnimationHelper::SlotSize(boxes);
    const int width = data.gridWidth * slot.x;
    const int height = data.gridHeight * slot.y;

    const auto source = New<engine::Texture>(data.sourceTexture);
    // With point filtering a sampled texel comes back unblended, as a pixel for pixel copy needs.
    source->filterMode = engine::FilterMode::Point;
    // The group counts round up so that a remainder at the edge is covered too: a width of 100
    // gives (100 + 7) / 8 = 13 groups, reaching 104 pixels, while 96 gives exactly 12. The boxes
    // travel as raw bytes, so their layout has to match what the kernel reads.
    engine::ComputeShader::Dispatch dispatch{.kernel = "CSMain",
                                             .groups = {(width + kGroupSide - 1) / kGroupSide,
                                                        (height + kGroupSide - 1) / kGroupSide, 1},
                                             .buffer = std::as_bytes(boxes),
                                             .output = New<engine::RenderTexture>(width, height)};
    auto& properties = dispatch.properties;
    properties.SetFloat("gridWidth", static_cast<float>(data.gridWidth));
    properties.SetFloat("gridHeight", static_cast<float>(data.gridHeight));
    properties.SetFloat("cellWidth", static_cast<float>(grid.cellWidth));
    properties.SetFloat("cellHeight", static_cast<float>(grid.cellHeight));
    properties.SetFloat("maxBoxWidth", static_cast<float>(slot.x));
    properties.SetFloat("maxBoxHeight", static_cast<float>(slot.y));
    properties.SetTexture("Source", source);
    kernel.Run(dispatch);
    // The uploaded source ends here, but the output passes to the caller, who has to read, release
    // and destroy it.
    source->Destroy();
    return dispatch.output;
}

}  // namespace

// Scans each line of a cell from both ends for a pixel whose alpha is not 0 and keeps the
// outermost hits. The bounds are relative to the cell; PackOnCpu adds the cell's origin back.
std::vector<BoundingBox> BakeAnimationHelper::FindBoundingBoxes(const engine::Image& source,
                                                                int gridWidth, int gridHeight,
                                                                int margin) {
    const Grid grid = CheckGrid(source, gridWidth, gridHeight);
    std::vector<BoundingBox> boxes;
    boxes.reserve(static_cast<std::size_t>(gridWidth) * gridHeight);
    const auto pixels = source.Pixels();
    for (int row = 0; row < gridHeight; ++row) {
        for (int column = 0; column < gridWidth; ++column) {
            const int left = column * grid.cellWidth;
            const int bottom = row * grid.cellHeight;
            // The bounds start inverted so that the first hit replaces them all. xMax is still -1
            // afterwards exactly when the cell has no visible pixel.
            int xMin = grid.cellWidth;
            int yMin = grid.cellHeight;
            int xMax = -1;
            int yMax = -1;
            for (int y = 0; y < grid.cellHeight; ++y) {
                const engine::Color32* line =
                    &pixels[static_cast<std::size_t>(bottom + y) * source.Width() + left];
                int first = 0;
                while (first < grid.cellWidth && line[first].a == 0) ++first;
                // Past this check the line has a visible pixel, so the scan from the right needs
                // no bounds test: it stops at `first` at the latest.
                if (first == grid.cellWidth) continue;
                int last = grid.cellWidth - 1;
                while (line[last].a == 0) --last;
                xMin = std::min(xMin, first);
                xMax = std::max(xMax, last);
                yMin = std::min(yMin, y);
                // y only grows, so the latest line with content is also the highest.
                yMax = y;
            }
            BoundingBox box;
            // An empty cell keeps the default box of four zeros, which is one pixel because the
            // bounds are inclusive. A margin of 2 turns it into 0 to 2 both ways, or 3 x 3 pixels,
            // if the cell is that large.
            if (xMax >= 0) box = {xMin, yMin, xMax, yMax};
            // Clamping keeps the neighbouring cells out. In a cell 64 wide, content from 1 to 60
            // with a margin of 5 becomes 0 to 63 rather than -4 to 65.
            box.xMin = std::max(box.xMin - margin, 0);
            box.yMin = std::max(box.yMin - margin, 0);
            box.xMax = std::min(box.xMax + margin, grid.cellWidth - 1);
            box.yMax = std::min(box.yMax + margin, grid.cellHeight - 1);
            boxes.push_back(box);
        }
    }
    return boxes;
}

// The two maxima are independent and may come from different boxes: 10 x 40 and 30 x 20 give a
// slot of 30 x 40. No boxes give 0 x 0.
Vector2Int BakeAnimationHelper::SlotSize(std::span<const BoundingBox> boxes) {
    Vector2Int slot{0, 0};
    for (const BoundingBox& box : boxes) {
        slot.x = std::max(slot.x, box.Width());
        slot.y = std::max(slot.y, box.Height());
    }
    return slot;
}

engine::Image BakeAnimationHelper::PackOnCpu(const TrimData& data,
                                             std::span<const BoundingBox> boxes) {
    const Grid grid = CheckGrid(data.sourceTexture, data.gridWidth, data.gridHeight);
    // The loops below index the boxes by row and column, so a shorter span would be read past its
    // end.
    if (std::ssize(boxes) != data.gridWidth * data.gridHeight)
        throw Error("{} boxes for {} cells", boxes.size(), data.gridWidth * data.gridHeight);
    const Vector2Int slot = SlotSize(boxes);
    engine::Image atlas(data.gridWidth * slot.x, data.gridHeight * slot.y);
    const auto from = data.sourceTexture.Pixels();
    const auto to = atlas.Pixels();
    for (int row = 0; row < data.gridHeight; ++row) {
        for (int column = 0; column < data.gridWidth; ++column) {
            // The box's offset within its cell is not kept, so content moves to the slot's lower
            // left corner. With cells of 64 x 64, slots of 30 x 40 and a box starting at (5, 3),
            // the cell in column 2, row 1 is read from (133, 67) and written to (60, 40).
            const BoundingBox& box = boxes[static_cast<std::size_t>(row) * data.gridWidth + column];
            const int sourceX = column * grid.cellWidth + box.xMin;
            for (int y = 0; y < box.Height(); ++y) {
                const int sourceY = row * grid.cellHeight + box.yMin + y;
                const int targetY = row * slot.y + y;
                std::memcpy(
                    &to[static_cast<std::size_t>(targetY) * atlas.Width() + column * slot.x],
                    &from[static_cast<std::size_t>(sourceY) * data.sourceTexture.Width() + sourceX],
                    sizeof(engine::Color32) * box.Width());
            }
        }
    }
    return atlas;
}

engine::Image BakeAnimationHelper::PackOnGpu(engine::ComputeShader& kernel, const TrimData& data,
                                             std::span<const BoundingBox> boxes) {
    // This reads the target in the same call that dispatched it, whereas TrimTexture lets a frame
    // pass in between.
    const auto target = DispatchPack(kernel, data, boxes);
    engine::Image atlas = target->ReadPixels();
    target->Release();
    target->Destroy();
    return atlas;
}

// `data` is taken by value so that the coroutine owns the picture while it is suspended.
Task<engine::Image> BakeAnimationHelper::TrimTexture(TrimData data) {
    const std::vector<BoundingBox> boxes =
        FindBoundingBoxes(data.sourceTexture, data.gridWidth, data.gridHeight, data.margin);
    // The kernel stays null if the device has no compute support or if loading throws, and both
    // lead to the CPU. An error thrown later by DispatchPack is not caught and reaches whoever
    // awaits the task.
    Ref<engine::ComputeShader> kernel;
    if (engine::ComputeShader::IsSupported()) {
        try {
            kernel = engine::BuiltInResources().Load<engine::ComputeShader>("BakeAtlasCompute");
        } catch (const std::exception& error) {
            Log::Warning("BakeAtlasCompute: {}; the atlas is packed on the CPU", error.what());
        }
    }
    if (!kernel) co_return PackOnCpu(data, boxes);

    const auto target = DispatchPack(*kernel, data, boxes);
    co_await engine::NextFrame();
    engine::Image atlas = target->ReadPixels();
    target->Release();
    target->Destroy();
    co_return atlas;
}

}  // namespace diorama
