#include "modeler/gltf/tangents.h"

#include "base/math.h"
#include "modeler/gltf/accessors.h"

namespace modeler {
namespace {

using namespace base;

std::vector<Vector3> Vectors3(const AccessorValues& values) {
    std::vector<Vector3> vectors(values.Count());
    for (std::size_t at = 0; at < vectors.size(); ++at) {
        vectors[at] = {values.numbers[3 * at], values.numbers[3 * at + 1],
                       values.numbers[3 * at + 2]};
    }
    return vectors;
}

/// The texture coordinates that a normal map reads, if the material has one.
std::optional<int> NormalMapSet(const Json& document, const Json& primitive) {
    const Json& material = Member(primitive, "material");
    if (!material.is_number_unsigned()) return std::nullopt;
    const Json& materials = Member(document, "materials");
    if (material.get<std::size_t>() >= materials.size()) return std::nullopt;
    const Json& map = Member(materials[material.get<std::size_t>()], "normalTexture");
    if (!map.is_object()) return std::nullopt;
    const Json& set = Member(map, "texCoord");
    return set.is_number_unsigned() ? set.get<int>() : 0;
}

/// Of each vertex: along u, and the sign of the bitangent, which points up the picture, where v
/// gets smaller.
std::vector<float> TangentsOf(const std::vector<Vector3>& positions,
                              const std::vector<Vector3>& normals, const AccessorValues& uvs,
                              const std::vector<std::size_t>& corners) {
    std::vector<Vector3> alongU(positions.size()), alongV(positions.size());
    for (std::size_t at = 0; at + 2 < corners.size(); at += 3) {
        const std::size_t a = corners[at], b = corners[at + 1], c = corners[at + 2];
        const Vector3 ab = positions[b] - positions[a], ac = positions[c] - positions[a];
        const auto uv = [&](std::size_t vertex) {
            return Vector2(uvs.numbers[2 * vertex], uvs.numbers[2 * vertex + 1]);
        };
        const Vector2 uvAb = uv(b) - uv(a), uvAc = uv(c) - uv(a);
        const float area = uvAb.x * uvAc.y - uvAc.x * uvAb.y;
        if (area == 0) continue;
        const Vector3 u = (ab * uvAc.y - ac * uvAb.y) / area;
        const Vector3 v = (ac * uvAb.x - ab * uvAc.x) / area;
        for (const std::size_t corner : {a, b, c}) {
            alongU[corner] += u;
            alongV[corner] += v;
        }
    }
    std::vector<float> tangents;
    tangents.reserve(positions.size() * 4);
    for (std::size_t vertex = 0; vertex < positions.size(); ++vertex) {
        const Vector3 normal = Normalized(normals[vertex]);
        Vector3 tangent = Normalized(alongU[vertex] - normal * glm::dot(normal, alongU[vertex]));
        // Where the picture does not vary, any tangent will do, but it must be one.
        if (tangent == Vector3()) {
            tangent = Normalized(glm::cross(
                normal, std::abs(normal.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
        }
        if (tangent == Vector3()) tangent = {1, 0, 0};
        const bool flipped = glm::dot(glm::cross(normal, tangent), -alongV[vertex]) < 0;
        tangents.insert(tangents.end(), {tangent.x, tangent.y, tangent.z, flipped ? -1.0f : 1.0f});
    }
    return tangents;
}

}  // namespace

bool AddTangents(GlbParts& parts) {
    bool added = false;
    if (!Member(parts.document, "meshes").is_array()) return false;
    for (Json& mesh : parts.document["meshes"]) {
        if (!Member(mesh, "primitives").is_array()) continue;
        for (Json& primitive : mesh["primitives"]) {
            const Json& mode = Member(primitive, "mode");
            const std::optional<int> set = NormalMapSet(parts.document, primitive);
            const Json attributes = Member(primitive, "attributes");
            const std::string uvName = fmt::format("TEXCOORD_{}", set.value_or(0));
            if (!set || (!mode.is_null() && mode != 4) || attributes.contains("TANGENT") ||
                !attributes.contains("NORMAL") || !attributes.contains(uvName) ||
                !attributes.contains("POSITION")) {
                continue;
            }
            const auto positions =
                Vectors3(ReadAccessor(parts, attributes["POSITION"].get<std::size_t>()));
            const auto normals =
                Vectors3(ReadAccessor(parts, attributes["NORMAL"].get<std::size_t>()));
            const AccessorValues uvs = ReadAccessor(parts, attributes[uvName].get<std::size_t>());
            std::vector<std::size_t> corners;
            if (primitive.contains("indices")) {
                for (const double corner :
                     ReadAccessor(parts, primitive["indices"].get<std::size_t>()).numbers) {
                    corners.push_back(std::size_t(corner));
                }
            } else {
                for (std::size_t vertex = 0; vertex < positions.size(); ++vertex) {
                    corners.push_back(vertex);
                }
            }
            const std::vector<float> tangents = TangentsOf(positions, normals, uvs, corners);
            const int view = parts.AddView(
                {reinterpret_cast<const char*>(tangents.data()), tangents.size() * sizeof(float)});
            parts.document["accessors"].push_back({{"bufferView", view},
                                                   {"componentType", 5126},
                                                   {"count", positions.size()},
                                                   {"type", "VEC4"}});
            primitive["attributes"]["TANGENT"] = parts.document["accessors"].size() - 1;
            added = true;
        }
    }
    return added;
}

}  // namespace modeler
