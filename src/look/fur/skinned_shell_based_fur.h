#pragma once

#include "base/connection.h"
#include "engine/render/graphics_buffer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// Draws shell fur over the skinned mesh on its node: one instanced procedural draw a camera,
/// whose shader reads the posed vertices, the indices and the first texture coordinates (and
/// colours, if any) as raw buffers, and draws instance i as shell i. The layer count comes from
/// FurLayerBalancer. It owns its four buffer handles and lets them go when disabled. Nothing is
/// drawn on a device without instancing, compute and a storage block in the vertex stage, or
/// for a mesh without texture coordinates.
class SkinnedShellBasedFur final : public engine::Behaviour {
public:
    /// For one camera, at its start.
    void Render(engine::Camera& camera);

    float GetRelativeHeight(const engine::Camera& camera) const;

    /// Fetches the renderer again and rebinds the buffers.
    void UpdateBufferLogic();
    void ReleaseVertexBuffer();

    /// Whether it can draw here; known once it has woken.
    bool IsSupported() const { return isSupport_; }
    const engine::PropertyBlock& Properties() const { return materialPropertyBlock_; }

    Ref<engine::Material> m_Material;  ///< The fur, drawn besides the renderer's own material.

    FIELDS(m_Material)

private:
    void Wake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void BeginFrame(std::span<const Ref<engine::Camera>> cameras);
    void UpdateBuffer();
    void UpdateMatrices();
    void BindStream(engine::VertexAttribute attribute, Ref<engine::GraphicsBuffer>& handle,
                    engine::PropertyId buffer, engine::PropertyId stride, engine::PropertyId offset,
                    engine::PropertyId formatSize);
    void ReleaseBuffers();

    Weak<engine::SkinnedMeshRenderer> renderer_;
    engine::PropertyBlock materialPropertyBlock_;
    Ref<engine::GraphicsBuffer> indexBuffer_;
    Ref<engine::GraphicsBuffer> rendererVertexBuffer_;
    Ref<engine::GraphicsBuffer> texcoordBuffer_;
    Ref<engine::GraphicsBuffer> colorBuffer_;
    bool onEnableInit_ = false;
    bool isSupport_ = false;
    float furInitLength_ = 0;
    bool isAwake_ = false;

    Connection beginFrame_, beginCamera_, visibility_;
};

/// The bits of one component of a vertex value in that format; 0 for a format not listed.
int FormatSize(engine::VertexAttributeFormat format);

/// Whether this device can draw shell fur.
bool ShellFurSupported();

}  // namespace diorama
