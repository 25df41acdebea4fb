/*
 * Builds the vertices of a quad, a cube or a sphere in code and keeps one mesh for each type. The
 * first request for a type builds it and later ones share it, so a change to that mesh shows on
 * every node that uses it.
 */
#include "engine/render/primitives.h"

#include <numbers>

#include "base/global.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

void AddSquare(MeshData& data, const Vector3& normal, float distance) {
    // The up direction must not be parallel to the view direction, so the squares that face up or
    // down use kForward instead.
    const Quaternion facing = LookRotation(-normal, normal.y == 0 ? kUp : kForward);
    data.AddQuadIndices(std::uint32_t(data.positions.size()));
    for (const Vector2& uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        // Rotation leaves small errors; doubling, rounding and halving snaps 0.4999999 back to
        // 0.5. It suits corners that lie on multiples of one half.
        data.positions.push_back(glm::round(facing * Vector3(uv - 0.5f, -distance) * 2.f) / 2.f);
        data.normals.push_back(normal);
        data.uvs.push_back(uv);
    }
}

void AddSphere(MeshData& data) {
    constexpr std::uint32_t kRings = 20, kSegments = 32;
    constexpr float kPi = std::numbers::pi_v<float>;
    for (std::uint32_t ring = 0; ring <= kRings; ++ring) {
        // One vertex more than there are segments: the first and last share a place but have u 0
        // and 1, so the texture does not run backwards across the seam.
        for (std::uint32_t segment = 0; segment <= kSegments; ++segment) {
            const Vector2 uv(float(segment) / kSegments, float(ring) / kRings);
            const float radius = std::sin(uv.y * kPi), around = uv.x * 2 * kPi;
            const Vector3 normal(radius * std::cos(around), -std::cos(uv.y * kPi),
                                 radius * std::sin(around));
            const auto here = std::uint32_t(data.positions.size()), above = here + kSegments + 1;
            data.positions.push_back(normal * 0.5f);
            data.normals.push_back(normal);
            data.uvs.push_back(uv);
            // The last ring and the last column have no cell beyond them, which leaves 20 * 32
            // cells of two triangles.
            if (ring == kRings || segment == kSegments) continue;
            data.indices.insert(data.indices.end(),
                                {here, above, above + 1, here, above + 1, here + 1});
        }
    }
}

MeshData Build(PrimitiveType type) {
    MeshData data;
    if (type == PrimitiveType::Quad) AddSquare(data, -kForward, 0);
    if (type == PrimitiveType::Sphere) AddSphere(data);
    if (type == PrimitiveType::Cube) {
        // The six squares share no vertices, so each keeps its own flat normal: 24 vertices in
        // all.
        for (const Vector3& axis : {kRight, kUp, kForward}) {
            AddSquare(data, axis, 0.5f);
            AddSquare(data, -axis, 0.5f);
        }
    }
    return data;
}

struct Primitives {
    std::map<PrimitiveType, Ref<Mesh>> meshes;
};

}  // namespace

Ref<Mesh> PrimitiveMesh(PrimitiveType type) {
    // A first request inserts an empty entry. The reference stays valid, since a std::map does not
    // move its elements.
    Ref<Mesh>& mesh = Global<Primitives>::Get().meshes[type];
    if (!mesh) {
        mesh = New<Mesh>(Build(type));
        mesh->SetName(std::string(EnumName(type)));
    }
    return mesh;
}

Ref<Node> CreatePrimitive(PrimitiveType type) {
    const Ref<Node> node = Node::Create(std::string(EnumName(type)));
    const auto renderer = node->AddComponent<MeshRenderer>();
    renderer->mesh = PrimitiveMesh(type);
    renderer->sharedMaterials = {Material::Default()};
    return node;
}

}  // namespace engine
