// A mesh's raw streams, for shaders that read vertices themselves.

#include <GLES3/gl31.h>

#include <cstring>

#include "engine/render/gl/attributes.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

using Format = VertexAttributeFormat;

// How one vertex value lies in its raw stream. `size` must agree with the format and dimension:
// four UInt16 make 8 bytes.
struct Layout {
    VertexAttribute attribute;
    Format format;
    int dimension;
    int stream;
    int size;  // Bytes.
};

// Row order is the order of values within a vertex, on which offsets, strides and the copied bytes
// all rely. GetVertexAttribute also indexes the table by the attribute's enum value, so the rows
// must follow the enum's order.
constexpr Layout kLayouts[] = {
    {VertexAttribute::Position, Format::Float32, 3, 0, 12},
    {VertexAttribute::Normal, Format::Float32, 3, 0, 12},
    {VertexAttribute::Tangent, Format::Float32, 4, 0, 16},
    {VertexAttribute::Color, Format::UNorm8, 4, 1, 4},
    {VertexAttribute::TexCoord0, Format::Float32, 2, 1, 8},
    {VertexAttribute::TexCoord1, Format::Float32, 2, 1, 8},
    {VertexAttribute::BlendWeight, Format::Float32, 4, 2, 16},
    {VertexAttribute::BlendIndices, Format::UInt16, 4, 2, 8},
};

bool Holds(const MeshData& data, VertexAttribute attribute) {
    switch (attribute) {
        case VertexAttribute::Position: return !data.positions.empty();
        case VertexAttribute::Normal: return !data.normals.empty();
        case VertexAttribute::Tangent: return !data.tangents.empty();
        case VertexAttribute::Color: return !data.colors.empty();
        case VertexAttribute::TexCoord0: return !data.uvs.empty();
        case VertexAttribute::TexCoord1: return !data.uvs2.empty();
        // Both live in one list, so a mesh has the two together or neither.
        case VertexAttribute::BlendWeight:
        case VertexAttribute::BlendIndices: return !data.boneWeights.empty();
    }
    return false;
}

/// The bytes of one vertex value.
const void* ValueOf(const MeshData& data, VertexAttribute attribute, std::size_t vertex) {
    // The index is not checked: call this only for an attribute that Holds accepts and a vertex
    // within its list.
    switch (attribute) {
        case VertexAttribute::Position: return &data.positions[vertex];
        case VertexAttribute::Normal: return &data.normals[vertex];
        case VertexAttribute::Tangent: return &data.tangents[vertex];
        case VertexAttribute::Color: return &data.colors[vertex];
        case VertexAttribute::TexCoord0: return &data.uvs[vertex];
        case VertexAttribute::TexCoord1: return &data.uvs2[vertex];
        case VertexAttribute::BlendWeight: return &data.boneWeights[vertex].weights;
        case VertexAttribute::BlendIndices: return data.boneWeights[vertex].bones.data();
    }
    return nullptr;
}

// A view, not a copy: it is valid only while the list lives and keeps its storage.
std::span<const std::byte> BytesOf(const auto& values) {
    return std::as_bytes(std::span(values));
}

}  // namespace

std::optional<VertexAttributeDescriptor> Mesh::GetVertexAttribute(VertexAttribute attribute) const {
    int offset = 0;
    for (const Layout& layout : kLayouts) {
        const bool held = Holds(data_, layout.attribute);
        if (layout.attribute == attribute) {
            if (!held) return std::nullopt;
            return VertexAttributeDescriptor{attribute, layout.format, layout.dimension,
                                             layout.stream, offset};
        }
        // Sums the held values that come earlier in the same stream. With positions and tangents
        // but no normals, the tangent is at 12; with normals it is at 24.
        if (held && layout.stream == int(kLayouts[std::size_t(attribute)].stream)) {
            offset += layout.size;
        }
    }
    return std::nullopt;
}

bool Mesh::HasVertexAttribute(VertexAttribute attribute) const {
    return Holds(data_, attribute);
}

int Mesh::GetVertexAttributeStream(VertexAttribute attribute) const {
    const auto found = GetVertexAttribute(attribute);
    return found ? found->stream : -1;
}

int Mesh::GetVertexAttributeOffset(VertexAttribute attribute) const {
    const auto found = GetVertexAttribute(attribute);
    return found ? found->offset : -1;
}

VertexAttributeFormat Mesh::GetVertexAttributeFormat(VertexAttribute attribute) const {
    const auto found = GetVertexAttribute(attribute);
    // Float32 is also the answer for a value the mesh lacks, so ask HasVertexAttribute to tell the
    // two apart.
    return found ? found->format : Format::Float32;
}

int Mesh::GetVertexBufferStride(int stream) const {
    int stride = 0;
    for (const Layout& layout : kLayouts) {
        // Colours and first coordinates alone make stream 1 4 + 8 = 12 bytes a vertex. A stream
        // number that no row has gives 0.
        if (layout.stream == stream && Holds(data_, layout.attribute)) stride += layout.size;
    }
    return stride;
}

Ref<GraphicsBuffer> Mesh::GetIndexBuffer() {
    if (!HasGlContext() || data_.indices.empty()) return nullptr;
    // The index buffer and the streams share one revision, so whichever getter runs first after a
    // change must forget them all. If it dropped only its own, the other getter would find the
    // revision current and return memory of the old data.
    if (std::exchange(rawRevision_, revision_) != revision_) {
        rawIndices_ = nullptr;
        for (auto& stream : rawStreams_) stream = nullptr;
    }
    // The mesh holds this memory weakly: it lasts while something else owns it, and is built again
    // on the next request after that.
    Ref<GpuMemory> memory = rawIndices_.Lock();
    if (!memory) {
        memory = New<GpuMemory>(BytesOf(data_.indices), int(data_.indices.size()), 4);
        rawIndices_ = memory;
    }
    return New<GraphicsBuffer>(std::move(memory));
}

Ref<GraphicsBuffer> Mesh::GetVertexBuffer(int stream) {
    const int stride = GetVertexBufferStride(stream);
    // The range check must precede the use of `stream` as an index into rawStreams_.
    if (!HasGlContext() || stride == 0 || stream < 0 || stream >= kVertexStreamCount)
        return nullptr;
    if (std::exchange(rawRevision_, revision_) != revision_) {
        rawIndices_ = nullptr;
        for (auto& each : rawStreams_) each = nullptr;
    }
    Ref<GpuMemory> memory = rawStreams_[stream].Lock();
    if (!memory) {
        std::vector<std::byte> bytes(std::size_t(stride) * data_.positions.size());
        int offset = 0;
        for (const Layout& layout : kLayouts) {
            // Skips the same rows as GetVertexAttribute and GetVertexBufferStride do, which keeps
            // the reported offsets true of these bytes.
            if (layout.stream != stream || !Holds(data_, layout.attribute)) continue;
            for (std::size_t vertex = 0; vertex < data_.positions.size(); ++vertex) {
                // With positions and tangents the stride is 28, so the tangent of vertex 2 goes to
                // byte 2 * 28 + 12 = 68.
                std::memcpy(&bytes[vertex * stride + offset],
                            ValueOf(data_, layout.attribute, vertex), layout.size);
            }
            offset += layout.size;
        }
        memory = New<GpuMemory>(bytes, VertexCount(), stride);
        rawStreams_[stream] = memory;
    }
    return New<GraphicsBuffer>(std::move(memory));
}

}  // namespace engine
