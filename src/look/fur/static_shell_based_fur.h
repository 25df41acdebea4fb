#pragma once

#include "base/connection.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// Draws shell fur over the mesh of the MeshRenderer on its node: for each submesh one instanced
/// draw a camera, instance i being shell i, with as many layers as FurLayerBalancer gives.
class StaticShellBasedFur final : public engine::Behaviour {
public:
    void Render(engine::Camera& camera);
    float GetRelativeHeight(const engine::Camera& camera) const;

    /// Fetches the renderer again; a failure is ignored.
    void RefreshMeshRenderer();

    bool IsSupported() const { return isSupport_; }
    const engine::PropertyBlock& Properties() const { return materialPropertyBlock_; }

    Ref<engine::Material> m_Material;

    FIELDS(m_Material)

private:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The renderer's `mesh` is what a mesh filter would hold.
    Weak<engine::MeshRenderer> renderer_;
    engine::PropertyBlock materialPropertyBlock_;
    bool isSupport_ = false;
    float furInitLength_ = 0;
    Connection beginCamera_;
};

/// Scales the balanced count of shells by the node's scale along x: above 1 the count grows, and
/// halves round to even; at 1 or below the material's "_FurLength" follows the scale instead.
int ScaledLayerCount(int layers, float scaleX, engine::Material& material, float initLength);

}  // namespace diorama
