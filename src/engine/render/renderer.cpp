/*
 * Tracks the active renderers, gathers what they draw for each camera and reports when their
 * visibility changes. CollectAll runs for each camera and adds to seen_; PublishVisibility then
 * turns that into visible_ once a frame and raises the events. Materials are shared until somebody
 * asks for a renderer's own, when MakeOwn swaps in a copy.
 */
#include "engine/render/renderer.h"

#include "base/raise_guarded.h"
#include "base/snapshot.h"
#include "engine/render/active_list.h"

namespace engine {

Ref<Material> Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    sharedMaterials.front() = std::move(material);
}

// instances_ remembers the copies made for this renderer, so asking again returns the same
// material instead of cloning it anew. Entries whose material is gone are dropped before one is
// added, which keeps the list from growing.
void Renderer::MakeOwn(Ref<Material>& material) {
    const auto isIt = [&](const Weak<Material>& own) { return own == material; };
    if (!material || std::ranges::any_of(instances_, isIt)) return;
    material = material->Clone();
    std::erase_if(instances_, [](const Weak<Material>& own) { return !own; });
    instances_.emplace_back(material);
}

const std::vector<Ref<Material>>& Renderer::Materials() {
    for (Ref<Material>& material : sharedMaterials) MakeOwn(material);
    return sharedMaterials;
}

Ref<Material> Renderer::GetMaterial() {
    if (!sharedMaterials.empty()) MakeOwn(sharedMaterials.front());
    return SharedMaterial();
}

void Renderer::CollectAll(DrawList& list) {
    for (const Ref<Renderer>& active : ActiveList<Renderer>::All()) {
        Renderer& renderer = *active;
        if (renderer.hiddenByLod_) continue;
        const int layer = renderer.OwnNode().Layer();
        const Bounds bounds = renderer.WorldBounds();
        const bool seen = list.Sees(bounds, layer);
        const bool casts = renderer.shadowCastingMode != ShadowCastingMode::Off;
        // Gathers over all cameras: one that misses the renderer does not undo an earlier one that
        // saw it. A renderer collected only for its shadow does not count as seen.
        renderer.seen_ |= seen;
        if (seen || (casts && list.WantsCasters(layer))) renderer.Collect(list, bounds);
    }
}

void Renderer::AddItems(DrawList& list, DrawItem item) {
    if (!item.mesh) return;
    item.owner = this;
    // A pointer into this renderer, so the block must stay in place while the item is in use.
    item.properties = propertyBlock.Empty() ? nullptr : &propertyBlock;
    item.layer = OwnNode().Layer();
    item.sortingOrder = sortingOrder;
    item.shadowCasting = shadowCastingMode;
    item.receiveShadows = receiveShadows;

    const int subMeshes = item.mesh->SubMeshCount();
    const int count = sharedMaterials.empty() ? subMeshes : int(sharedMaterials.size());
    for (int index = 0; index < count; ++index) {
        // With 2 submeshes and 3 materials, the items draw submeshes 0, 1 and 1. With 3 submeshes
        // and 2 materials, the third is not drawn.
        item.subMesh = std::min(index, subMeshes - 1);
        item.material = sharedMaterials.empty() ? Material::Default() : sharedMaterials[index];
        list.Add(item);
    }
}

void Renderer::PublishVisibility() {
    // Changes are collected first and raised afterwards, because a listener may enable or disable
    // renderers and so alter the list being walked.
    ScratchVector<Ref<Renderer>> changed;
    for (const Ref<Renderer>& renderer : ActiveList<Renderer>::All()) {
        const bool seen = std::exchange(renderer->seen_, false);
        if (std::exchange(renderer->visible_, seen) != seen) changed.push_back(renderer);
    }
    for (const Ref<Renderer>& renderer : changed) {
        // An earlier listener may have disabled this one, and OnDisable has then already reported
        // it as hidden.
        if (!renderer->IsActiveAndEnabled()) continue;
        RaiseGuarded(renderer->visibilityChanged, renderer->visible_);
    }
}

void Renderer::OnEnable() {
    ActiveList<Renderer>::Add(*this);
}

void Renderer::OnDisable() {
    ActiveList<Renderer>::Remove(*this);
    seen_ = false;
    // The flag is reset before the event, so a listener that asks IsVisible gets the new answer.
    if (std::exchange(visible_, false)) visibilityChanged(false);
}

void Renderer::OnDestroy() {
    visibilityChanged.Clear();
}

}  // namespace engine
