#include "engine/render/mesh.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <initializer_list>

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

/// Calls `visit(attribute, list, components, type, within)` for each vertex input, in the order in
/// which the vertex buffer interleaves their lists: that of `Attribute` but for the second
/// coordinates, which come last, bones and weights lying together as the mesh holds them,
/// `within` bytes into each `BoneWeight`. Only the few shaders that read the second coordinates
/// see whether a mesh has them: for every other, a mesh with them and one without lay out the
/// inputs that it reads alike.
template <class Visit>
void ForEachInput(const MeshData& d, Visit visit) {
    visit(Attribute::Position, d.positions, 3, GL_FLOAT, 0);
    visit(Attribute::Normal, d.normals, 3, GL_FLOAT, 0);
    visit(Attribute::Tangent, d.tangents, 4, GL_FLOAT, 0);
    visit(Attribute::Uv, d.uvs, 2, GL_FLOAT, 0);
    visit(Attribute::Color, d.colors, 4, GL_UNSIGNED_BYTE, 0);
    visit(Attribute::Bones, d.boneWeights, 4, GL_UNSIGNED_SHORT, offsetof(BoneWeight, bones));
    visit(Attribute::Weights, d.boneWeights, 4, GL_FLOAT, offsetof(BoneWeight, weights));
    visit(Attribute::Uv2, d.uvs2, 2, GL_FLOAT, 0);
}

/// Where a mesh's lists of vertex values lie in its vertex buffer, which holds each vertex's values
/// together. An offset depends only on which lists the mesh has, never on how many vertices it
/// has: a driver that generates code for each layout of a draw's vertex inputs meets few layouts,
/// where lists laid end to end would give each size of mesh a layout of its own. For a mesh that
/// is drawn deformed, the bones, the weights and the second coordinates have their place even
/// where the mesh lacks them, so that every deformed mesh with the same lists otherwise lays out
/// alike: a lacking bone list puts each vertex on the first bone alone, lacking coordinates are 0,
/// as the shaders read a list that is left out.
class Interleaving {
public:
    Interleaving(const MeshData& d, bool deformed) : vertices_(d.positions.size()) {
        ForEachInput(d, [&](Attribute attribute, const auto& values, int, GLenum, std::size_t) {
            const bool held = !values.empty();
            const bool kept =
                deformed && (attribute == Attribute::Bones || attribute == Attribute::Weights ||
                             attribute == Attribute::Uv2);
            if ((!held && !kept) || std::ranges::count(Lists(), &values, &List::source)) return;
            using Value = std::decay_t<decltype(values[0])>;
            static const Value kLacking{};
            lists_[count_++] = {&values,
                                reinterpret_cast<const std::byte*>(values.data()),
                                std::min(values.size(), vertices_),
                                sizeof(Value),
                                stride_,
                                held ? nullptr : reinterpret_cast<const std::byte*>(&kLacking)};
            stride_ += sizeof(Value);
        });
    }

    std::size_t Bytes() const { return stride_ * vertices_; }

    /// Fills the bound vertex buffer, which holds `Bytes()`. A list shorter than the positions
    /// gives the vertices past its end zeros.
    void Write() const {
        if (Bytes() == 0) return;
        auto* const buffer = static_cast<std::byte*>(
            glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(Bytes()),
                             GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        if (!buffer) return;
        for (const List& list : Lists()) {
            std::byte* to = buffer + list.at;
            for (std::size_t vertex = 0; vertex < vertices_; ++vertex, to += stride_) {
                if (vertex < list.count) {
                    std::memcpy(to, list.values + vertex * list.size, list.size);
                } else if (list.lacking) {
                    std::memcpy(to, list.lacking, list.size);
                } else {
                    std::memset(to, 0, list.size);
                }
            }
        }
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }

    /// Points the bound vertex array at the lists, in the bound vertex buffer, of those of `inputs`
    /// that the mesh has. It leaves the others as they were.
    void Point(const MeshData& d, std::initializer_list<Attribute> inputs) const {
        ForEachInput(d, [&](Attribute attribute, const auto& values, int count, GLenum type,
                            std::size_t within) {
            const auto location = GLuint(attribute);
            const auto list = std::ranges::find(Lists(), &values, &List::source);
            if (list == Lists().end() || std::ranges::count(inputs, attribute) == 0) return;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, GLsizei(stride_),
                                  reinterpret_cast<const void*>(list->at + within));
        });
    }

private:
    struct List {
        const void* source;  // The mesh's list.
        const std::byte* values;
        std::size_t count;         // At most as many as the vertices.
        std::size_t size;          // Bytes a vertex.
        std::size_t at;            // Bytes into a vertex.
        const std::byte* lacking;  // Each vertex's value if the mesh lacks the list.
    };

    std::span<const List> Lists() const { return {lists_.data(), count_}; }

    std::size_t vertices_;
    std::size_t stride_ = 0;
    std::array<List, 8> lists_{};  // As many as there are inputs, at most.
    std::size_t count_ = 0;
};

constexpr std::initializer_list<Attribute> kAllInputs{
    Attribute::Position, Attribute::Normal, Attribute::Tangent, Attribute::Uv,
    Attribute::Uv2,      Attribute::Color,  Attribute::Bones,   Attribute::Weights};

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
    blendShapeReach_.assign(data_.blendShapes.size(), Vector3(0));
    for (std::size_t shape = 0; shape < data_.blendShapes.size(); ++shape) {
        for (const Vector3& delta : data_.blendShapes[shape].positions) {
            blendShapeReach_[shape] = glm::max(blendShapeReach_[shape], abs(delta));
        }
    }

    boneBounds_.clear();
    if (data_.boneWeights.empty()) return;
    std::vector<Extent> byBone(data_.bindPoses.size());
    for (std::size_t vertex = 0; vertex < data_.positions.size(); ++vertex) {
        const auto& [bones, weights] = data_.boneWeights[vertex];
        for (int slot = 0; slot < 4; ++slot) {
            if (weights[slot] > 0) byBone[bones[slot]].Add(data_.positions[vertex]);
        }
    }
    for (int bone = 0; bone < int(byBone.size()); ++bone) {
        if (byBone[bone].Empty()) continue;
        boneBounds_.push_back({bone, byBone[bone].ToBounds().Transformed(data_.bindPoses[bone])});
    }
}

Vector3 Mesh::BlendShapeReach(int shape) const {
    return shape >= 0 && shape < std::ssize(blendShapeReach_) ? blendShapeReach_[shape]
                                                              : Vector3(0);
}

void Mesh::Bind(bool deformed) {
    const bool fresh = !vertexArray_.Exists() || !vertexBuffer_.Exists();
    const bool widened = deformed && !std::exchange(deformedLayout_, true);
    glBindVertexArray(vertexArray_.Name());
    if (!std::exchange(uploaded_, true) || fresh || widened) Upload();
}

void Mesh::Upload() {
    const MeshData& d = data_;
    const GLenum usage = vertexBuffer_.Exists() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, BytesOf(d.indices), d.indices.data(), usage);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Name());
    const Interleaving layout(d, deformedLayout_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(layout.Bytes()), nullptr, usage);
    layout.Write();
    for (int location = 0; location <= int(Attribute::Weights); ++location) {
        glDisableVertexAttribArray(location);
    }
    layout.Point(d, kAllInputs);
}

void Mesh::BindPosed(unsigned posed) {
    Bind();  // Brings the mesh's own buffers up to date.
    glBindVertexArray(posedArray_.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Name());

    // Posed: position, normal and tangent, ten floats a vertex.
    constexpr GLsizei kPosedStride = 40;
    glBindBuffer(GL_ARRAY_BUFFER, posed);
    const auto point = [](Attribute attribute, int count, std::size_t at) {
        glEnableVertexAttribArray(GLuint(attribute));
        glVertexAttribPointer(GLuint(attribute), count, GL_FLOAT, GL_FALSE, kPosedStride,
                              reinterpret_cast<const void*>(at));
    };
    point(Attribute::Position, 3, 0);
    point(Attribute::Normal, 3, 12);
    point(Attribute::Tangent, 4, 24);

    // The rest from the mesh's own vertices.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Name());
    for (const Attribute other :
         {Attribute::Uv, Attribute::Uv2, Attribute::Color, Attribute::Bones, Attribute::Weights}) {
        glDisableVertexAttribArray(GLuint(other));
    }
    Interleaving(data_, deformedLayout_)
        .Point(data_, {Attribute::Uv, Attribute::Uv2, Attribute::Color});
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
    // A power of two of rows, as every such texture has, so that a driver that generates the
    // vertex code for the shape of the textures it reads generates it once.
    const std::size_t rows = std::bit_ceil(texels.size() / kBlendShapeTextureWidth + 1);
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
