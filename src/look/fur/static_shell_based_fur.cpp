/*
 * Draws an unskinned mesh as instanced shells; the mesh goes to the draw itself, so no buffer
 * handles are held. Wake comes first, as it settles support, the renderer and the initial length,
 * and enabling subscribes and registers only with support. LateUpdate writes the matrices into the
 * block, and each camera's Render adds the layer count and draws. ScaledLayerCount, defined here,
 * also serves the skinned fur.
 */
#include "look/fur/static_shell_based_fur.h"

#include "base/numbers.h"
#include "engine/render/procedural_draws.h"
#include "engine/render/render_pipeline.h"
#include "look/fur/fur_layer_balancer.h"
#include "look/fur/shader_properties.h"
#include "look/fur/skinned_shell_based_fur.h"

namespace diorama {

using Props = ShaderProperties;

REGISTER_TYPE(StaticShellBasedFur);

// With 10 layers and a scale of 1.5 the factor is 1.25, and 12.5 rounds to the even 12. At a scale
// of 0.5 the count stays 10 and the length becomes half of initLength, not of the current value,
// so repeated calls do not shrink it further. A count of 0 stays 0 at any scale.
int ScaledLayerCount(int layers, float scaleX, engine::Material& material, float initLength) {
    if (scaleX <= 1) {
        material.SetFloat(Props::FUR_LENGTH, initLength * scaleX);
        return layers;
    }
    // May pass the cap of 20: a large object keeps its fur as dense.
    return RoundHalfToEven(((scaleX - 1) * 0.5f + 1) * float(layers));
}

void StaticShellBasedFur::Wake() {
    isSupport_ = ShellFurSupported();
    renderer_ = GetComponent<engine::MeshRenderer>();
    if (m_Material) {
        furInitLength_ = m_Material->GetFloat(Props::FUR_LENGTH);
        m_Material->SetFloat(Props::INIT_LENGTH, furInitLength_);
    }
}

void StaticShellBasedFur::RefreshMeshRenderer() {
    renderer_ = GetComponent<engine::MeshRenderer>();
}

void StaticShellBasedFur::OnEnable() {
    if (!isSupport_) return;
    beginCamera_ = engine::RenderPipeline::Get().beginCameraRendering.Connect(
        {this, &StaticShellBasedFur::Render});
    FurLayerBalancer::RegisterStatic(*this);
}

void StaticShellBasedFur::OnDisable() {
    if (!isSupport_) return;
    FurLayerBalancer::UnregisterStatic(*this);
    beginCamera_ = {};
}

void StaticShellBasedFur::LateUpdate() {
    const auto renderer = renderer_.Lock();
    if (!renderer) return;
    materialPropertyBlock_.SetMatrix(Props::MATRIX_OBJECT_TO_WORLD,
                                     renderer->GetNode()->LocalToWorld());
    materialPropertyBlock_.SetMatrix(Props::MATRIX_WORLD_TO_OBJECT,
                                     renderer->GetNode()->WorldToLocal());
}

float StaticShellBasedFur::GetRelativeHeight(const engine::Camera& camera) const {
    const auto renderer = renderer_.Lock();
    return renderer ? FurLayerBalancer::GetRelativeHeight(camera, *renderer) : 0;
}

void StaticShellBasedFur::Render(engine::Camera& camera) {
    const auto renderer = renderer_.Lock();
    if (!m_Material || !renderer) return;
    const int balanced =
        FurLayerBalancer::GetBalancedLayerCount(camera, m_Material.get(), *renderer);
    const int layers =
        ScaledLayerCount(balanced, GetNode()->LossyScale().x, *m_Material, furInitLength_);
    if (layers < 1) return;
    const Ref<engine::Mesh>& mesh = renderer->mesh;
    if (!mesh) return;
    materialPropertyBlock_.SetFloat(Props::LAYER_COUNT, float(layers));
    const Bounds bounds = renderer->WorldBounds();
    // Each submesh gets the full count with the same material and bounds: 3 submeshes at 12 layers
    // make 3 draws and 36 instances.
    for (int subMesh = 0; subMesh < mesh->SubMeshCount(); ++subMesh) {
        engine::Graphics::RenderMeshInstanced(m_Material, bounds, mesh, subMesh, layers, camera,
                                              &materialPropertyBlock_,
                                              {.shadowCasting = engine::ShadowCastingMode::Off,
                                               .receiveShadows = renderer->receiveShadows,
                                               .layer = GetNode()->Layer(),
                                               .owner = Ref<Object>(this)});
    }
}

}  // namespace diorama
