/*
 * Highlights a model by hanging, under the mesh nodes it picks, a second renderer that draws the
 * same mesh with an outline material. AddOutline has MakeCopies build the set for a colour on
 * first use; later calls only switch those nodes on and off. The sets hold their nodes weakly, as
 * the nodes belong to the model's tree.
 */
#include "space/grid/views/furniture_outline_view.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/assets.h"
#include "kit/scene_search.h"

namespace diorama {
namespace {

using engine::MeshRenderer;
using engine::Node;
using engine::SkinnedMeshRenderer;

constexpr std::string_view kMeshCopy = "outlineMeshRenderer";
constexpr std::string_view kSkinnedCopy = "outlineSkinnedMeshRenderer";

/// In world units.
constexpr float kOutlineWidth = 0.03f;

Ref<engine::Material> LoadMaterial(bool isRed) {
    const auto material =
        engine::BuiltInResources().TryLoad<engine::Material>(isRed ? "OutlineRed" : "Outline");
    // A material whose _StencilType is 1, or that lacks _Mode, keeps its own mode and width.
    if (material && material->GetFloat("_StencilType") != 1 && material->HasProperty("_Mode")) {
        material->SetFloat("_Mode", 1);
        material->SetFloat("_Outline", kOutlineWidth);
    }
    return material;
}

/// Not those of whoever sits on the model.
void GatherSkinned(const Node& node, std::vector<Ref<SkinnedMeshRenderer>>& found) {
    for (const auto& child : node.Children()) {
        // The skip comes before the recursion, so the whole subtree below such a node is left out
        // too.
        if (child->Name() == "seat" || child->Name() == "Traps") continue;
        if (const auto renderer = child->GetComponent<SkinnedMeshRenderer>()) {
            found.push_back(renderer);
        }
        GatherSkinned(*child, found);
    }
}

bool LiesUnderAny(const engine::Renderer& renderer, std::initializer_list<std::string_view> names) {
    return std::ranges::any_of(names, [&](std::string_view name) {
        return EngineUtility::CheckPathContains(renderer.GetNode(), name);
    });
}

template <class Renderer>
Ref<Node> CopyOf(const Renderer& original, std::string_view name,
                 const Ref<engine::Material>& material) {
    const auto node = Node::Create(std::string(name), original.GetNode());
    node->SetLayer(original.GetNode()->Layer());
    const auto copy = node->template AddComponent<Renderer>();
    // This has to come before the lines below, which replace the original's materials, property
    // block and shadow mode in the copy.
    RecordView(*copy).CopyFrom(original);
    // One outline material for each slot of the original, and at least one: three slots give
    // three, none gives one.
    copy->sharedMaterials.assign(std::max<std::size_t>(original.sharedMaterials.size(), 1),
                                 material);
    copy->propertyBlock = {};
    copy->shadowCastingMode = engine::ShadowCastingMode::Off;
    return node;
}

void CopyMeshes(const Node& root, const Ref<engine::Material>& material,
                std::vector<Weak<Node>>& copies) {
    std::vector<Ref<SkinnedMeshRenderer>> skinned;
    GatherSkinned(root, skinned);
    for (const auto& renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        // Leaving out kMeshCopy keeps the copies made earlier for the other colour from being
        // outlined in turn.
        if (LiesUnderAny(*renderer, {"vfx", "sunshaft", kMeshCopy})) continue;
        copies.emplace_back(CopyOf(*renderer, kMeshCopy, material));
    }
    for (const auto& renderer : skinned) {
        if (LiesUnderAny(*renderer, {"vfx", kSkinnedCopy})) continue;
        copies.emplace_back(CopyOf(*renderer, kSkinnedCopy, material));
    }
}

void Show(const std::vector<Weak<Node>>& copies, bool shown) {
    for (const auto& copy : copies) {
        if (copy) copy->SetActive(shown);
    }
}

}  // namespace

void FurnitureOutlineView::AddOutline(bool isRed) {
    if (std::exchange(highlighting_, true)) return;
    Copies& copies = isRed ? redOutlines_ : outlines_;
    // An empty set means that none was made yet, or that the last attempt yielded nothing; the
    // latter is tried again after the next RemoveOutline.
    if (copies.empty()) copies = MakeCopies(isRed);
    Show(copies, true);
}

void FurnitureOutlineView::RemoveOutline() {
    highlighting_ = false;
    // The flag doesn't tell which colour is showing, so both sets are hidden.
    Show(outlines_, false);
    Show(redOutlines_, false);
}

FurnitureOutlineView::Copies FurnitureOutlineView::MakeCopies(bool isRed) const {
    Copies copies;
    const auto material = LoadMaterial(isRed);
    if (!model_ || !material) return copies;
    if (const auto statics = model_->FindDeep("Statics")) CopyMeshes(*statics, material, copies);
    // The whole model is searched only if there is no Statics node or nothing under it gave a
    // copy.
    if (copies.empty()) CopyMeshes(*model_.Lock(), material, copies);
    return copies;
}

}  // namespace diorama
