#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// Draws a rigid mesh at its node. Those that share a mesh and an opaque material, and have no
/// property block, are drawn together as instances.
class MeshRenderer : public Renderer, public Bounded {
public:
    Bounds LocalBounds() const override { return mesh ? mesh->LocalBounds() : Bounds(); }
    Bounds WorldBounds() const override;

    Ref<Mesh> mesh;

    FIELDS(mesh, (Renderer))

private:
    void Collect(DrawList& list, const Bounds& bounds) override;
};

}  // namespace engine
