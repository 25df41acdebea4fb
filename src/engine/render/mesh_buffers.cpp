// A mesh's raw streams, and the vertex array that draws it from vertices posed elsewhere.

#include <GLES3/gl31.h>

#include <cstring>

#include "engine/render/gl/attributes.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

using Format = VertexAttributeFormat;

struct Layout {
    VertexAttribute attribute;
    Format format;
    int dimension;
    int stream;
    int size;  // Bytes.
};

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
        case VertexAttribute::BlendWeight:
        case VertexAttribute::BlendIndices: return !data.boneWeights.empty();
    }
    return false;
}

/// The bytes of one vertex value.
const void* ValueOf(const MeshData& data, VertexAttribute attribute, std::size_t vertex) {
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
    return found ? found->format : Format::Float32;
}

int Mesh::GetVertexBufferStride(int stream) const {
    int stride = 0;
    for (const Layout& layout : kLayouts) {
        if (layout.stream == stream && Holds(data_, layout.attribute)) stride += layout.size;
    }
    return stride;
}

Ref<GraphicsBuffer> Mesh::GetIndexBuffer() {
    if (!HasGlContext() || data_.indices.empty()) return nullptr;
    if (std::exchange(rawRevision_, revision_) != revision_) {
        rawIndices_ = nullptr;
        for (auto& stream : rawStreams_) stream = nullptr;
    }
    Ref<GpuMemory> memory = rawIndices_.Lock();
    if (!memory) {
        memory = New<GpuMemory>(BytesOf(data_.indices), int(data_.indices.size()), 4);
        rawIndices_ = memory;
    }
    return New<GraphicsBuffer>(std::move(memory));
}

Ref<GraphicsBuffer> Mesh::GetVertexBuffer(int stream) {
    const int stride = GetVertexBufferStride(stream);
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
            if (layout.stream != stream || !Holds(data_, layout.attribute)) continue;
            for (std::size_t vertex = 0; vertex < data_.positions.size(); ++vertex) {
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

void Mesh::BindPosed(unsigned posed) {
    Bind();  // Brings the mesh's own buffers up to date.
    glBindVertexArray(posedArray_.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Name());

    // Posed: position, normal and tangent, ten floats a vertex.
    constexpr GLsizei kPosedStride = 40;
    glBindBuffer(GL_ARRAY_BUFFER, posed);
    const auto point = [](Attribute attribute, int count, GLenum type, GLsizei stride,
                          std::size_t at, bool normalized = false) {
        glEnableVertexAttribArray(GLuint(attribute));
        glVertexAttribPointer(GLuint(attribute), count, type, normalized, stride,
                              reinterpret_cast<const void*>(at));
    };
    point(Attribute::Position, 3, GL_FLOAT, kPosedStride, 0);
    point(Attribute::Normal, 3, GL_FLOAT, kPosedStride, 12);
    point(Attribute::Tangent, 4, GL_FLOAT, kPosedStride, 24);

    // The rest as Upload lays it out, end to end after the positions, normals and tangents.
    const MeshData& d = data_;
    const auto size = [](const auto& values) { return values.size() * sizeof(values[0]); };
    std::size_t at = size(d.positions) + size(d.normals) + size(d.tangents);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Name());
    const auto next = [&](Attribute attribute, const auto& values, int count, GLenum type) {
        if (values.empty()) return glDisableVertexAttribArray(GLuint(attribute));
        point(attribute, count, type, sizeof(values[0]), at, type == GL_UNSIGNED_BYTE);
        at += size(values);
    };
    next(Attribute::Uv, d.uvs, 2, GL_FLOAT);
    next(Attribute::Uv2, d.uvs2, 2, GL_FLOAT);
    next(Attribute::Color, d.colors, 4, GL_UNSIGNED_BYTE);
    glDisableVertexAttribArray(GLuint(Attribute::Bones));
    glDisableVertexAttribArray(GLuint(Attribute::Weights));
}

}  // namespace engine
