#pragma once

#include "base/record.h"
#include "engine/render/gl/gl_object.h"
#include "engine/render/graphics_buffer.h"
#include "engine/render/mesh_data.h"
#include "engine/render/vertex_layout.h"
#include "engine/scene/engine_object.h"

namespace engine {

/// Triangles that can be drawn. The data stays readable, is always valid, and goes to the GPU when
/// it is first drawn after a change.
class Mesh : public EngineObject {
public:
    Mesh() = default;

    /// Throws Error if the data is not valid.
    explicit Mesh(MeshData data) { SetData(std::move(data)); }

    const MeshData& Data() const { return data_; }

    /// Both throw Error, and leave the mesh empty, if the new data is not valid.
    void SetData(MeshData data) {
        Edit([&](MeshData& own) { own = std::move(data); });
    }

    /// Calls `change(MeshData&)`. A mesh that is rebuilt often this way reuses its storage.
    template <class Change>
    void Edit(Change&& change) {
        try {
            change(data_);
            data_.Validate();
        } catch (...) {
            data_.Clear();
            OnChanged();
            throw;
        }
        OnChanged();
    }

    int VertexCount() const { return int(data_.positions.size()); }

    /// At least 1.
    int SubMeshCount() const { return std::max(int(data_.subMeshes.size()), 1); }

    /// Throws OutOfRangeError if there is none.
    SubMesh GetSubMesh(int index) const;

    int BlendShapeCount() const { return int(data_.blendShapes.size()); }

    /// -1 if there is none of that name.
    int GetBlendShapeIndex(std::string_view shapeName) const;

    /// Around the vertices, with no blend shape applied.
    const Bounds& LocalBounds() const { return bounds_; }

    /// Around all that a bone moves, in that bone's space, with no blend shape applied.
    struct BoneBounds {
        int bone;
        Bounds bounds;
    };
    std::span<const BoneBounds> BoundsByBone() const { return boneBounds_; }

    /// How far the shape at full weight moves any vertex along each axis of the mesh's space;
    /// nothing for a shape that the mesh lacks.
    Vector3 BlendShapeReach(int shape) const;

    /// Changes whenever the data does, and is never that of another mesh or of an earlier state.
    std::uint64_t Revision() const { return revision_; }

    /// For the renderer: brings the GPU's copy up to date and binds its vertex array. Once bound
    /// `deformed`, its vertex buffer has room for bones, weights and second coordinates even if
    /// it lacks them, as every deformed mesh's has: one layout for a shader that skins.
    void Bind(bool deformed = false);

    /// For the renderer: binds the texture that holds the blend shapes.
    void BindBlendShapes(int unit);

    /// For the renderer: binds a vertex array that takes positions, normals and tangents from
    /// `posed`, 40 bytes a vertex, and the rest from the mesh.
    void BindPosed(unsigned posed);

    /// The raw streams, for shaders that read vertices themselves. A handle shares the memory
    /// with every other of the same data, until the data changes. Without a GL context, or for a
    /// stream that holds nothing, they are null.
    Ref<GraphicsBuffer> GetIndexBuffer();
    Ref<GraphicsBuffer> GetVertexBuffer(int stream);

    /// How the raw streams hold the vertex values; none for a value that the mesh lacks.
    bool HasVertexAttribute(VertexAttribute attribute) const;
    std::optional<VertexAttributeDescriptor> GetVertexAttribute(VertexAttribute attribute) const;
    int GetVertexAttributeStream(VertexAttribute attribute) const;  ///< -1 if it has none.
    int GetVertexAttributeOffset(VertexAttribute attribute) const;  ///< -1 if it has none.
    VertexAttributeFormat GetVertexAttributeFormat(VertexAttribute attribute) const;
    int GetVertexBufferStride(int stream) const;  ///< Bytes a vertex; 0 for an empty stream.

    /// Left as set: every stream of a mesh can be read raw here.
    GraphicsBuffer::Target vertexBufferTarget = GraphicsBuffer::Target::Vertex;

private:
    void TearDown() override;
    void OnChanged();
    void MeasureDeformation();
    void Upload();

    MeshData data_;
    Bounds bounds_;
    std::vector<Vector3> blendShapeReach_;  // One for each blend shape.
    std::vector<BoneBounds> boneBounds_;

    GlObject vertexArray_{GlObject::Kind::VertexArray};
    GlObject vertexBuffer_{GlObject::Kind::Buffer};
    GlObject indexBuffer_{GlObject::Kind::Buffer};
    GlObject blendShapeTexture_{GlObject::Kind::Texture};
    GlObject posedArray_{GlObject::Kind::VertexArray};
    Weak<GpuMemory> rawIndices_;
    std::array<Weak<GpuMemory>, kVertexStreamCount> rawStreams_;
    std::uint64_t rawRevision_ = 0;
    bool uploaded_ = false;
    bool deformedLayout_ = false;
    std::uint64_t revision_ = 0;
};

}  // namespace engine

/// In JSON a mesh is "Quad", "Cube", "Sphere", or an address.
template <>
struct base::Codec<base::Ref<engine::Mesh>> {
    static constexpr bool kNullable = true;
    static void Read(const Json& json, Ref<engine::Mesh>& mesh, ReadContext& context);
    static Json Write(const Ref<engine::Mesh>& mesh, JsonMode) {
        return mesh ? Json(mesh->Name()) : Json();
    }
};
