#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/graphics_buffer.h"

namespace engine {

class Camera;

BOOST_DEFINE_ENUM_CLASS(MeshTopology, Triangles)

/// Draws that one camera adds to what it sees, in this frame only, for shaders that make many
/// copies of a mesh or read their vertices from buffers. A draw is queued until the camera
/// collects what it draws, and dropped at the next frame if it never does. The property block
/// and the buffers must last until then: `owner` is held so long. "_ObjectToWorld" of the block,
/// or the identity, places the vertices.
namespace Graphics {

struct Options {
    ShadowCastingMode shadowCasting = ShadowCastingMode::Off;
    bool receiveShadows = false;
    int layer = 0;
    Ref<Object> owner;
};

/// `instances` copies of `indexCount` indices of `indices`, told apart by gl_InstanceID. The
/// shader has no vertex inputs; it fetches vertex gl_VertexID itself.
void DrawProceduralIndexed(const Ref<Material>& material, const Bounds& bounds,
                           MeshTopology topology, const Ref<GraphicsBuffer>& indices,
                           int indexCount, int instances, Camera& camera,
                           const PropertyBlock* properties, const Options& options);

/// `instances` copies of one submesh, with the mesh's vertex inputs.
void RenderMeshInstanced(const Ref<Material>& material, const Bounds& bounds, const Ref<Mesh>& mesh,
                         int subMesh, int instances, Camera& camera,
                         const PropertyBlock* properties, const Options& options);

/// Queued and not yet collected; for tests.
int PendingCount();

}  // namespace Graphics

}  // namespace engine
