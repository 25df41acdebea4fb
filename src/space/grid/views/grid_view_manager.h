#pragma once

#include <optional>
#include <span>

#include "base/task.h"
#include "engine/render/forward.h"
#include "engine/scene/node.h"
#include "space/document/placement.h"

namespace diorama {

/// Which of one block's grids to show.
struct GridShowData {
    bool showLeft = false;
    bool showRight = false;
    bool showFloor = false;
    Vector3Int v3IntPos;  ///< The block's cell.
};

/// The grid lines of one cell. What it was last asked for is shown once its template arrives.
class GridView final : public Object {
public:
    explicit GridView(const Ref<engine::Node>& gridRoot);

    void Show(const GridShowData& data);
    void Hide() { Show({}); }

private:
    Task<> Load(Weak<engine::Node> gridRoot);

    Weak<engine::Node> node_;
    GridShowData wanted_;
};

/// A space's pool of cell grids, and the quad under the element that is being dragged. Its nodes
/// lie under `root`, and go with that.
class GridViewManager final : public Object {
public:
    explicit GridViewManager(const Ref<engine::Node>& root);

    /// Shows those grids and no others.
    void ShowGrid(std::span<const GridShowData> blocks);
    void HideAllGrid() { ShowGrid({}); }

    /// Centres the quad on `coordPosition`, green or red, with the footprint of that rotated size.
    /// Throws OutOfRangeError unless the direction is FaceX, FaceY or FaceZ.
    void ShowShader(FaceDirection getFaceDirection, const Vector3& coordPosition,
                    const Vector3Int& gSize, bool valid);
    void HideShader();

private:
    Task<> LoadQuad();

    Weak<engine::Node> gridRoot_;
    std::vector<Ref<GridView>> pool_;
    Weak<engine::Node> quad_;
    Weak<engine::MeshRenderer> renderer_;
};

}  // namespace diorama
