/*
 * Outlines one wall or floor model with a quad whose pose, material and edges depend on the wall
 * type. BlockOutlineWraper sits on the model, makes its OutlineView on demand and has the quad
 * destroyed when it is destroyed itself. SetColor finds or makes the quad, poses it and then
 * writes colour and edges into the materials, while CloseColor only hides it.
 */
#include "space/grid/views/outline_view.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/assets.h"

namespace diorama {
namespace {

constexpr Color kGreen{0, 1, 0.6f, 1};
constexpr Color kRed = Color::FromBytes(234, 37, 37, 178);

/// The width of the line, as a share of the quad.
constexpr float kUvEdgeBound = 0.02f;

// The number of the enumerator goes to the material as _DrawInNormalDir, so the order matters: Y
// is 0, X is 1, Z is 2.
enum class NormalDir { Y, X, Z };

// Position and angles are local to the model.
struct Kind {
    std::string_view material;
    Vector3 position;
    Vector3 angles;
    NormalDir normal;
};

// By EmWallType.
constexpr Kind kKinds[] = {
    {"RoomSpace/RightWallOutline", {0.02f, 2, 2}, {0, -90, 0}, NormalDir::X},
    {"RoomSpace/LeftWallOutline", {2, 2, 0.02f}, {0, -180, 0}, NormalDir::Z},
    {"RoomSpace/GroundOutline", {2, 0.02f, 2}, {90, -180, 0}, NormalDir::Y},
};

/// 1 for each of the quad's top, bottom, left and right edges that is drawn.
Vector4 ShownEdges(EmWallType type, bool hasLeftWall, bool hasRightWall) {
    // A right wall beside a left wall gives {1, 0, 0, 1}, and a floor between both walls {0, 1, 1,
    // 0}: the shared edges drop out.
    if (type == EmWallType::RightWall) return {1, 0, !hasLeftWall, 1};
    if (type == EmWallType::LeftWall) return {1, 0, 1, !hasRightWall};
    return {!hasLeftWall, 1, 1, !hasRightWall};
}

}  // namespace

OutlineView::OutlineView(const Ref<engine::Node>& model, EmWallType enWall)
    : model_(model), type_(enWall) {
    // The results keep the order of kKinds, so EmWallType indexes both arrays. An entry may be
    // null, hence the checks in SetColor.
    std::ranges::transform(kKinds, materials_.begin(), [](const Kind& kind) {
        return engine::BuiltInResources().TryLoad<engine::Material>(kind.material);
    });
}

void OutlineView::SetColor(EmBlockColorType colorType, bool hasLeftWall, bool hasRightWall) {
    if (!model_) return;
    // Searching by name first reuses a quad that is already under the model.
    outlineMesh_ = model_->Find("outlineMesh");
    if (!outlineMesh_) {
        const auto quad = engine::CreatePrimitive(engine::PrimitiveType::Quad);
        quad->SetName("outlineMesh");
        quad->SetParent(model_.Lock());
        outlineMesh_ = quad;
    }
    const Kind& kind = kKinds[static_cast<int>(type_)];
    outlineMesh_->SetActive(true);
    outlineMesh_->SetLocalScale({4, 4, 6});
    outlineMesh_->SetLocalPosition(kind.position);
    outlineMesh_->SetLocalEulerAngles(kind.angles);

    const Color color = colorType == EmBlockColorType::enRed ? kRed : kGreen;
    // The colour goes to all three materials, but the edges below only to the one of this kind.
    for (const auto& each : materials_) {
        if (each) each->SetColor("_OutlineColor", color);
    }
    const auto& material = materials_[static_cast<int>(type_)];
    if (!material) return;
    material->SetFloat("_UVBoundary", kUvEdgeBound);
    material->SetVector("_Selection", ShownEdges(type_, hasLeftWall, hasRightWall));
    material->SetFloat("_DrawInNormalDir", static_cast<float>(kind.normal));

    const auto renderer = outlineMesh_->GetOrAddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
}

void OutlineView::CloseColor() {
    if (outlineMesh_) outlineMesh_->SetActive(false);
}

void OutlineView::Destory() {
    // Once this is cleared, a later SetColor returns early and cannot make a new quad.
    model_ = nullptr;
    if (outlineMesh_) outlineMesh_->Destroy();
}

Ref<OutlineView> BlockOutlineWraper::Ensure(const Ref<engine::Node>& model, EmWallType enWall) {
    const auto wrapper = model->GetOrAddComponent<BlockOutlineWraper>();
    // An outline that exists is returned as it is, even if enWall differs from the type it was
    // made with.
    if (!wrapper->outlineView) wrapper->outlineView = New<OutlineView>(model, enWall);
    return wrapper->outlineView;
}

void BlockOutlineWraper::OnDestroy() {
    if (outlineView) outlineView->Destory();
}

}  // namespace diorama
