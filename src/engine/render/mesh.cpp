#include "engine/render/mesh.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <atomic>

#include "engine/render/extent.h"
#include "engine/render/gl/attributes.h"
#include "engine/render/primitives.h"

namespace engine {
namespace {

constexpr std::size_t kBlendShapeTextureWidth = 2048;  // As in vertex.glsl.

/// Heaviest first, so that a lower quality level can leave out the last.
void SortByWeight(BoneWeight& vertex) {
    for (int slot = 1; slot < 4; ++slot) {
        for (int at = slot; at > 0 && vertex.weights[at] > vertex.weights[at - 1]; --at) {
            std::swap(vertex.weights[at], vertex.weights[at - 1]);
            std::swap(vertex.bones[at], vertex.bones[at - 1]);
        }
    }
}

template <class T>
std::size_t BytesOf(const std::vector<T>& values) {
    return values.size() * sizeof(T);
}

/// Lays lists of vertex values end to end in the bound vertex buffer.
class VertexWriter {
public:
    /// Points an attribute at a member, `within` bytes in, of the list that is written next.
    template <class T>
    void Point(Attribute attribute, const std::vector<T>& values, int count, GLenum type,
               std::size_t within = 0) const {
        const auto location = GLuint(attribute);
        if (values.empty()) return glDisableVertexAttribArray(location);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, sizeof(T),
                              reinterpret_cast<const void*>(offset_ + within));
    }

    template <class T>
    void Write(Attribute attribute, const std::vector<T>& values, int count, GLenum type) {
        Point(attribute, values, count, type);
        if (values.empty()) return;
        glBufferSubData(GL_ARRAY_BUFFER, offset_, BytesOf(values), values.data());
        offset_ += BytesOf(values);
    }

private:
    std::size_t offset_ = 0;
};

}  // namespace

SubMesh Mesh::GetSubMesh(int index) const {
    if (index == 0 && data_.subMeshes.empty()) return {0, std::uint32_t(data_.indices.size())};
    return At(data_.subMeshes, index);
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    const auto found = std::ranges::find(data_.blendShapes, shapeName, &BlendShape::name);
    return found == data_.blendShapes.end() ? -1 : int(found - data_.blendShapes.begin());
}

void Mesh::OnChanged() {
    static std::atomic<std::uint64_t> revisions = 0;
    revision_ = ++revisions;
    uploaded_ = false;
    blendShapeTexture_.Delete();
    for (BoneWeight& vertex : data_.boneWeights) SortByWeight(vertex);
    Extent extent;
    for (const Vector3& position : data_.positions) extent.Add(position);
    bounds_ = extent.ToBounds();
    MeasureDeformation();
}

void Mesh::MeasureDeformation() {
    blendShapeReach_ = {};
    boneBounds_.clear();
    if (data_.blendShapes.empty() && data_.boneWeights.empty()) return;

    std::vector<Extent> byBone(data_.bindPoses.size());
    for (std::size_t vertex = 0; vertex < data_.positions.size(); ++vertex) {
        Vector3 reach;
        for (const BlendShape& shape : data_.blendShapes) {
            if (!shape.positions.empty()) reach = glm::max(reach, abs(shape.positions[vertex]));
        }
        blendShapeReach_ = glm::max(blendShapeReach_, reach);
        if (data_.boneWeights.empty()) continue;

        const auto& [bones, weights] = data_.boneWeights[vertex];
        for (int slot = 0; slot < 4; ++slot) {
            if (weights[slot] <= 0) continue;
            byBone[bones[slot]].Add(data_.positions[vertex] - reach);
            byBone[bones[slot]].Add(data_.positions[vertex] + reach);
        }
    }
    for (int bone = 0; bone < int(byBone.size()); ++bone) {
        if (byBone[bone].Empty()) continue;
        boneBounds_.push_back({bone, byBone[bone].ToBounds().Transformed(data_.bindPoses[bone])});
    }
}

void Mesh::Bind() {
    const bool fresh = !vertexArray_.Exists() || !vertexBuffer_.Exists();
    glBindVertexArray(vertexArray_.Name());
    if (!std::exchange(uploaded_, true) || fresh) Upload();
}

void Mesh::Upload() {
    const MeshData& d = data_;
    const GLenum usage = vertexBuffer_.Exists() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, BytesOf(d.indices), d.indices.data(), usage);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Name());
    glBufferData(GL_ARRAY_BUFFER,
                 BytesOf(d.positions) + BytesOf(d.normals) + BytesOf(d.tangents) + BytesOf(d.uvs) +
                     BytesOf(d.uvs2) + BytesOf(d.colors) + BytesOf(d.boneWeights),
                 nullptr, usage);
    VertexWriter writer;
    writer.Write(Attribute::Position, d.positions, 3, GL_FLOAT);
    writer.Write(Attribute::Normal, d.normals, 3, GL_FLOAT);
    writer.Write(Attribute::Tangent, d.tangents, 4, GL_FLOAT);
    writer.Write(Attribute::Uv, d.uvs, 2, GL_FLOAT);
    writer.Write(Attribute::Uv2, d.uvs2, 2, GL_FLOAT);
    writer.Write(Attribute::Color, d.colors, 4, GL_UNSIGNED_BYTE);
    writer.Point(Attribute::Weights, d.boneWeights, 4, GL_FLOAT, offsetof(BoneWeight, weights));
    writer.Write(Attribute::Bones, d.boneWeights, 4, GL_UNSIGNED_SHORT);
}

void Mesh::BindBlendShapes(int unit) {
    const bool current = blendShapeTexture_.Exists();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, blendShapeTexture_.Name());
    if (current) return;

    // Shape after shape, two texels a vertex: the change of its position and of its normal.
    std::vector<Vector3> texels;
    for (const BlendShape& shape : data_.blendShapes) {
        for (std::size_t vertex = 0; vertex < data_.positions.size(); ++vertex) {
            texels.push_back(shape.positions.empty() ? Vector3() : shape.positions[vertex]);
            texels.push_back(shape.normals.empty() ? Vector3() : shape.normals[vertex]);
        }
    }
    const std::size_t rows = texels.size() / kBlendShapeTextureWidth + 1;
    texels.resize(rows * kBlendShapeTextureWidth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB32F, kBlendShapeTextureWidth, rows, 0, GL_RGB, GL_FLOAT,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Mesh::TearDown() {
    SetData({});
    for (GlObject* object : {&vertexArray_, &vertexBuffer_, &indexBuffer_, &posedArray_}) {
        object->Delete();
    }
}

}  // namespace engine

namespace base {

void Codec<Ref<engine::Mesh>>::Read(const Json& json, Ref<engine::Mesh>& mesh,
                                    ReadContext& context) {
    const auto primitive = ParseEnum<engine::PrimitiveType>(TextOf(json));
    mesh = primitive ? PrimitiveMesh(*primitive)
                     : detail::ReadShared(json, TypeOf<engine::Mesh>(), nullptr, context)
                           .Cast<engine::Mesh>();
}

}  // namespace base
