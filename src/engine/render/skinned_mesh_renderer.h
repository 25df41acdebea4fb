#pragma once

#include <memory>

#include "engine/render/graphics_buffer.h"
#include "engine/render/renderer.h"

namespace engine {

/// Draws a mesh that bones and blend shapes deform, on the GPU. A mesh with no bone weights, or a
/// renderer with no bones, is drawn at its node.
class SkinnedMeshRenderer : public Renderer, public Bounded {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    /// Weights run from 0 to 100, but are not clamped. An index that the mesh lacks reads as 0 and
    /// is ignored when set.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    /// Replaces the data of `baked` by the mesh as it is posed now, in this node's space.
    void BakeMesh(Mesh& baked) const;

    /// The vertices as posed this frame, 40 bytes each (position, normal, tangent), in the space
    /// of PosedToWorld. While a handle is held, a compute pass poses them once a frame, when a
    /// camera first collects this renderer, and its own draws take them from there. Null unless
    /// `vertexBufferTarget` has Raw, without a mesh, or where compute shaders do not run.
    Ref<GraphicsBuffer> GetVertexBuffer();

    /// The root bone's place and turn at unit scale; the identity without a root bone.
    Matrix4 PosedToWorld() const;

    /// Add Raw to make GetVertexBuffer work.
    GraphicsBuffer::Target vertexBufferTarget = GraphicsBuffer::Target::Vertex;

    /// Both follow the pose, and the blend shapes at their weights.
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;

    Ref<Mesh> mesh;

    /// One for each of the mesh's bind poses. What a missing one moves stays with this node.
    std::vector<Weak<Node>> bones;

    /// The top of the skeleton, for those who rebind it. Drawing goes by `bones` alone.
    Weak<Node> rootBone;

    FIELDS(mesh, bones, rootBone, blendShapeWeights_, (Renderer))

private:
    void Collect(DrawList& list, const Bounds& bounds) override;
    bool IsSkinned() const;
    const Node* Bone(std::size_t index) const;
    Matrix4 SkinMatrix(std::size_t bone) const;
    /// How far the blend shapes at their weights may move a vertex, along each axis of the mesh.
    Vector3 BlendShapeReach() const;

    struct GpuSkinning;
    /// Poses the vertices, with the deformation just measured, if a handle wants them and this
    /// frame has not; the buffer, or 0.
    unsigned PoseOnGpu();
    std::unique_ptr<GpuSkinning> gpuSkinning_;

    std::vector<float> blendShapeWeights_;
    Deformation deformation_;
};

}  // namespace engine
