/*
 * Draws grid lines from a pool of cell views, and a coloured quad for the footprint of an element.
 * Both templates load asynchronously: a GridView keeps its last request and replays it on arrival,
 * while ShowShader needs the quad's renderer to have arrived. ShowGrid takes the full set of cells
 * at each call.
 */
#include "space/grid/views/grid_view_manager.h"

#include "engine/render/mesh_renderer.h"
#include "space/grid/views/edit_templates.h"

namespace diorama {
namespace {

const engine::PropertyId kScaleDir("_ScaleDir");
const engine::PropertyId kOutlineColor("_OutlineColor");

constexpr Color kValidColor = Color::FromBytes(0, 255, 0, 100);
constexpr Color kInvalidColor = Color::FromBytes(255, 0, 0, 100);

/// How the quad, which lies flat, is turned onto a face, and its extent along its own x and z.
struct QuadPose {
    Vector3 angles;
    Vector2 extent;
};

// Extent follows the order in which the turned quad's x and z meet the axes of the face: a size of
// (1, 2, 3) on FaceX gives 2 by 3, on FaceY 1 by 3.
QuadPose PoseOn(FaceDirection face, const Vector3& size) {
    switch (face) {
        case FaceDirection::FaceX: return {{0, 0, 90}, {size.y, size.z}};
        case FaceDirection::FaceY: return {{0, 0, 0}, {size.x, size.z}};
        case FaceDirection::FaceZ: return {{90, 0, 0}, {size.x, size.y}};
        default: throw OutOfRangeError("getFaceDirection is out of range: {}", int(face));
    }
}

}  // namespace

GridView::GridView(const Ref<engine::Node>& gridRoot) {
    Load(gridRoot);
}

Task<> GridView::Load(Weak<engine::Node> gridRoot) {
    node_ = co_await EditTemplates::Instantiate(EditTemplates::PathOf(EditTemplates::kGridRoot),
                                                gridRoot);
    // Replays the last request. If there was none, the default data switches the new node off.
    Show(wanted_);
}

void GridView::Show(const GridShowData& data) {
    wanted_ = data;
    if (!node_) return;
    const auto show = [&](std::string_view name, bool shown) {
        if (const auto grid = node_->Find(name)) grid->SetActive(shown);
    };
    show("GridLeftWallRoot", data.showLeft);
    show("GridRightWallRoot", data.showRight);
    show("GridDownWallRoot", data.showFloor);
    // The position counts cells, so it is scaled first to grids and then to world units.
    node_->SetLocalPosition(Vector3(data.v3IntPos) * (cGridPerCell * kGridUnit));
    node_->SetActive(data.showLeft || data.showRight || data.showFloor);
}

GridViewManager::GridViewManager(const Ref<engine::Node>& root)
    : gridRoot_(engine::Node::Create("RoomGridMesh", root)) {
    LoadQuad();
}

Task<> GridViewManager::LoadQuad() {
    quad_ = co_await EditTemplates::Instantiate(EditTemplates::PathOf(EditTemplates::kSelectedBox),
                                                gridRoot_);
    if (!quad_) co_return;
    quad_->SetName("_quad");
    renderer_ = quad_->GetComponentInChildren<engine::MeshRenderer>();
    HideShader();
}

void GridViewManager::ShowGrid(std::span<const GridShowData> blocks) {
    // The pool grows but never shrinks: after five cells, a call with two reuses the first two
    // views and hides the other three.
    while (gridRoot_ && pool_.size() < blocks.size()) {
        pool_.push_back(New<GridView>(gridRoot_.Lock()));
    }
    for (std::size_t index = 0; index < pool_.size(); ++index) {
        index < blocks.size() ? pool_[index]->Show(blocks[index]) : pool_[index]->Hide();
    }
}

void GridViewManager::ShowShader(FaceDirection getFaceDirection, const Vector3& coordPosition,
                                 const Vector3Int& gSize, bool valid) {
    // The pose is worked out before the renderer is checked, so a bad direction throws even while
    // the quad is still loading.
    const auto [angles, extent] = PoseOn(getFaceDirection, Vector3(gSize) * kGridUnit);
    if (!renderer_) return;
    quad_->SetLocalEulerAngles(angles);
    quad_->SetLocalPosition(coordPosition);

    // The renderer sits on the footprint's corner unit, from which its shader spreads the quad.
    const Vector2 corner = (extent - kGridUnit) * 0.5f;
    // With an extent of 3 by 2 grid units, corner is (1, 0.5) units: the renderer moves one unit
    // along x and half a unit back along z.
    renderer_->GetNode()->SetLocalPosition({corner.x, 0, -corner.y});
    renderer_->SetEnabled(true);
    const auto material = renderer_->GetMaterial();
    material->SetVector(kScaleDir, {extent, 0, 0});
    material->SetColor(kOutlineColor, valid ? kValidColor : kInvalidColor);
}

void GridViewManager::HideShader() {
    if (renderer_) renderer_->SetEnabled(false);
}

}  // namespace diorama
