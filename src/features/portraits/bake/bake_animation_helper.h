#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/task.h"
#include "engine/render/image.h"

namespace engine {
class ComputeShader;
}

namespace diorama {

/// The visible part of one cell of an atlas, in pixels from the cell's lower left corner, all four
/// bounds inclusive. The trimming kernel reads it as four int32 in this order (16 bytes).
struct BoundingBox {
    std::int32_t xMin = 0;
    std::int32_t yMin = 0;
    std::int32_t xMax = 0;
    std::int32_t yMax = 0;

    int Width() const { return xMax - xMin + 1; }
    int Height() const { return yMax - yMin + 1; }

    bool operator==(const BoundingBox&) const = default;
};
static_assert(sizeof(BoundingBox) == 16);

/// An atlas to trim: its picture, its grid of `gridWidth` columns by `gridHeight` rows of equal
/// cells, and the pixels to keep around what each cell shows (below 1, none).
struct TrimData {
    engine::Image sourceTexture;
    int gridWidth = 1;
    int gridHeight = 1;
    int margin = 0;
};

/// Trims the cells of a baked atlas to what they show and packs them into equal slots, keeping
/// the grid's order: cell (i, j), row i from the bottom, goes to the slot with its lower left
/// corner at (j * slot width, i * slot height). Content is found by alpha, so the cells must have
/// been drawn on a transparent background. A cell that shows nothing keeps one pixel plus the
/// margin.
class BakeAnimationHelper {
public:
    /// The box of each cell, row by row from the bottom, widened by `margin` and held to the cell.
    /// Throws Error if the grid has no cell or does not divide the picture into cells of a pixel
    /// or more.
    static std::vector<BoundingBox> FindBoundingBoxes(const engine::Image& source, int gridWidth,
                                                      int gridHeight, int margin);

    /// The widest box by the tallest.
    static Vector2Int SlotSize(std::span<const BoundingBox> boxes);

    /// The packing, pixel for pixel, on this thread.
    static engine::Image PackOnCpu(const TrimData& data, std::span<const BoundingBox> boxes);

    /// The same packing by the kernel "CSMain" of `kernel`. Throws Error if it cannot run.
    static engine::Image PackOnGpu(engine::ComputeShader& kernel, const TrimData& data,
                                   std::span<const BoundingBox> boxes);

    /// Finds the boxes and packs them: with the built-in kernel "BakeAtlasCompute" where the device
    /// computes, reading its result back a frame later, and on the CPU otherwise.
    static Task<engine::Image> TrimTexture(TrimData data);
};

}  // namespace diorama
