/*
 * Places one mesh in the world by its node's matrix, which transforms the local bounds and goes
 * with the draw item.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

REGISTER_TYPE(MeshRenderer);

Bounds MeshRenderer::WorldBounds() const {
    return LocalBounds().Transformed(GetNode()->LocalToWorld());
}

void MeshRenderer::Collect(DrawList& list, const Bounds& bounds) {
    AddItems(list, {.mesh = mesh,
                    .objectToWorld = OwnNode().LocalToWorld(),
                    .bounds = bounds,
                    .instancing = true});
}

}  // namespace engine
