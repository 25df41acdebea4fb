/*
 * Grows a world box over the renderers of one or more nodes.
 */
#include "kit/bounds_utility.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace diorama::BoundsUtility {

using engine::Node;
using engine::Renderer;

Bounds GetBounds(const Ref<Node>& go, bool includeChildren) {
    if (includeChildren) return GetBounds(std::span(&go, 1));
    // Takes a renderer of any kind, whereas the walk over children counts only plain and skinned
    // meshes.
    const auto renderer = go->GetComponent<Renderer>();
    return renderer ? renderer->WorldBounds() : Bounds{go->Position()};
}

Bounds GetBounds(std::span<const Ref<Node>> gos) {
    // Starts at a real position, since a default box could pull the world origin into the result.
    Bounds bounds{At(gos, 0)->Position()};
    for (const Ref<Node>& go : gos) {
        for (const auto& renderer : go->GetComponentsInChildren<Renderer>()) {
            if (renderer.As<engine::MeshRenderer>() || renderer.As<engine::SkinnedMeshRenderer>()) {
                bounds.Encapsulate(renderer->WorldBounds());
            }
        }
    }
    return bounds;
}

}  // namespace diorama::BoundsUtility
