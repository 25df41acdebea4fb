#include "modeler/gltf/tangents.h"

#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <span>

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

Vector3 Flattened(const Vector3& vector, const Vector3& normal) {
    return Normalized(vector - normal * glm::dot(normal, vector));
}

/// Any direction across the normal, for a vertex whose picture does not vary.
Vector3 AnyTangent(const Vector3& normal) {
    const Vector3 across = Normalized(
        glm::cross(normal, std::abs(normal.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
    return across == Vector3() ? Vector3(1, 0, 0) : across;
}

/// A primitive's tangents, and the vertices that had to be doubled for them.
struct TangentSpace {
    std::vector<float> tangents;       ///< x, y, z and the bitangent's sign, of each vertex.
    std::vector<std::size_t> doubled;  ///< Of each vertex past the given ones, the one it copies.
    std::vector<std::size_t> corners;  ///< The triangles, over the vertices above.
};

/// Tangents as glTF asks a viewer to make them where a model has none, so that a map that was
/// baked against them bends the light as it was baked: each triangle's direction of growing u,
/// laid in the vertex's plane and weighted by the triangle's angle at the vertex, summed over the
/// triangles that meet at a vertex (or at vertices of the same position, normal and coordinates)
/// and face the picture the same way. A vertex where mirrored halves of a picture meet is doubled,
/// one for each half. The bitangent's sign makes it point up the picture, where v gets smaller.
TangentSpace TangentsOf(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
                        const AccessorValues& uvs, std::vector<std::size_t> corners) {
    const std::size_t vertices = positions.size();
    const auto uv = [&](std::size_t vertex) {
        return Vector2(uvs.numbers[2 * vertex], uvs.numbers[2 * vertex + 1]);
    };

    // Vertices of one position, normal and coordinates share their tangents.
    std::vector<std::size_t> welded(vertices);
    std::map<std::array<float, 8>, std::size_t> alike;
    for (std::size_t vertex = 0; vertex < vertices; ++vertex) {
        const Vector3 p = positions[vertex], n = normals[vertex];
        const Vector2 t = uv(vertex);
        welded[vertex] =
            alike.try_emplace({p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y}, vertex).first->second;
    }

    // Of each triangle: along u, and +1 where u and up the picture turn as x and y do.
    const std::size_t triangles = corners.size() / 3;
    std::vector<Vector3> alongU(triangles);
    std::vector<int> facing(triangles);
    for (std::size_t face = 0; face < triangles; ++face) {
        const std::size_t a = corners[3 * face], b = corners[3 * face + 1],
                          c = corners[3 * face + 2];
        const Vector3 ab = positions[b] - positions[a], ac = positions[c] - positions[a];
        // Up the picture is -v.
        const float s1 = uv(b).x - uv(a).x, t1 = uv(a).y - uv(b).y;
        const float s2 = uv(c).x - uv(a).x, t2 = uv(a).y - uv(c).y;
        const float area = s1 * t2 - t1 * s2;
        if (area == 0 || !std::isfinite(area)) continue;
        facing[face] = area > 0 ? 1 : -1;
        alongU[face] = Normalized((ab * t2 - ac * t1) * float(facing[face]));
    }

    // A group is a welded vertex and a facing; a triangle whose picture has no area joins any.
    std::map<std::pair<std::size_t, int>, std::size_t> groupOf;
    std::vector<Vector3> sums;
    std::vector<int> signs;
    const auto group = [&](std::size_t vertex, int side) {
        const std::size_t weld = welded[vertex];
        if (side == 0) {
            for (const int either : {1, -1}) {
                if (const auto found = groupOf.find({weld, either}); found != groupOf.end()) {
                    return found->second;
                }
            }
            side = 1;
        }
        const auto [found, added] = groupOf.try_emplace({weld, side}, sums.size());
        if (added) {
            sums.emplace_back();
            signs.push_back(side);
        }
        return found->second;
    };
    // Faced triangles first, so that those with no area find their groups.
    std::vector<std::size_t> cornerGroups(corners.size());
    for (const bool faced : {true, false}) {
        for (std::size_t face = 0; face < triangles; ++face) {
            if ((facing[face] != 0) != faced) continue;
            for (int at = 0; at < 3; ++at) {
                const std::size_t corner = 3 * face + at;
                const std::size_t vertex = corners[corner];
                const std::size_t next = corners[3 * face + (at + 1) % 3];
                const std::size_t last = corners[3 * face + (at + 2) % 3];
                const std::size_t joined = group(vertex, facing[face]);
                cornerGroups[corner] = joined;
                if (!faced) continue;
                const Vector3 normal = Normalized(normals[vertex]);
                const Vector3 toNext = Flattened(positions[next] - positions[vertex], normal);
                const Vector3 toLast = Flattened(positions[last] - positions[vertex], normal);
                const float angle = std::acos(std::clamp(glm::dot(toNext, toLast), -1.0f, 1.0f));
                sums[joined] += Flattened(alongU[face], normal) * angle;
            }
        }
    }

    // A vertex keeps its place for its first group and is doubled for any other.
    TangentSpace space{.tangents = std::vector<float>(vertices * 4), .corners = std::move(corners)};
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> placed;
    std::vector<bool> taken(vertices);
    const auto put = [&](std::size_t at, std::size_t vertex, std::size_t joined) {
        const Vector3 normal = Normalized(normals[vertex]);
        Vector3 tangent = Flattened(sums[joined], normal);
        if (tangent == Vector3()) tangent = AnyTangent(normal);
        std::copy_n(&tangent.x, 3, &space.tangents[4 * at]);
        space.tangents[4 * at + 3] = float(signs[joined]);
    };
    for (std::size_t corner = 0; corner < space.corners.size(); ++corner) {
        const std::size_t vertex = space.corners[corner], joined = cornerGroups[corner];
        auto [found, added] = placed.try_emplace({vertex, joined}, vertex);
        if (added && taken[vertex]) {
            found->second = vertices + space.doubled.size();
            space.doubled.push_back(vertex);
            space.tangents.resize(space.tangents.size() + 4);
        }
        if (added) put(found->second, vertex, joined);
        taken[vertex] = true;
        space.corners[corner] = found->second;
    }
    for (std::size_t vertex = 0; vertex < vertices; ++vertex) {
        if (taken[vertex]) continue;
        const Vector3 tangent = AnyTangent(Normalized(normals[vertex]));
        std::copy_n(&tangent.x, 3, &space.tangents[4 * vertex]);
        space.tangents[4 * vertex + 3] = 1;
    }
    return space;
}

/// A new accessor of the given one's kind, with the values of `sources`' elements in turn.
std::size_t Gathered(GlbParts& parts, std::size_t index, std::span<const std::size_t> sources) {
    const AccessorValues values = ReadAccessor(parts, index);
    std::vector<double> numbers;
    numbers.reserve(sources.size() * values.width);
    for (const std::size_t source : sources) {
        const auto first = values.numbers.begin() + std::ptrdiff_t(source * values.width);
        numbers.insert(numbers.end(), first, first + values.width);
    }
    Json accessor = parts.document["accessors"][index];
    const bool bounded = accessor.contains("min");
    for (const char* stale : {"bufferView", "byteOffset", "sparse", "min", "max"}) {
        accessor.erase(stale);
    }
    const int component = accessor["componentType"];
    accessor["bufferView"] = parts.AddVertexView(EncodeValues(numbers, component),
                                                 ComponentSize(component) * values.width);
    accessor["count"] = sources.size();
    parts.document["accessors"].push_back(std::move(accessor));
    const std::size_t added = parts.document["accessors"].size() - 1;
    if (bounded) SetBounds(parts, added);
    return added;
}

/// Gives the primitive vertices of its own, in which those that `space` doubles follow the given
/// ones, and its triangles over them.
void Double(GlbParts& parts, Json& primitive, const TangentSpace& space) {
    std::vector<std::size_t> sources(space.tangents.size() / 4);
    std::iota(sources.begin(), sources.end() - std::ptrdiff_t(space.doubled.size()), 0);
    std::ranges::copy(space.doubled, sources.end() - std::ptrdiff_t(space.doubled.size()));
    for (auto& [name, accessor] : primitive["attributes"].items()) {
        accessor = Gathered(parts, accessor.get<std::size_t>(), sources);
    }
    if (primitive.contains("targets")) {
        for (Json& target : primitive["targets"]) {
            for (auto& [name, accessor] : target.items()) {
                accessor = Gathered(parts, accessor.get<std::size_t>(), sources);
            }
        }
    }
    const int component = sources.size() <= 0xFFFF ? 5123 : 5125;
    const std::vector<double> corners(space.corners.begin(), space.corners.end());
    parts.document["accessors"].push_back(
        {{"bufferView", parts.AddView(EncodeValues(corners, component))},
         {"componentType", component},
         {"count", corners.size()},
         {"type", "SCALAR"}});
    primitive["indices"] = parts.document["accessors"].size() - 1;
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
                corners.resize(positions.size());
                std::iota(corners.begin(), corners.end(), 0);
            }
            corners.resize(corners.size() / 3 * 3);
            const TangentSpace space = TangentsOf(positions, normals, uvs, std::move(corners));
            if (!space.doubled.empty()) Double(parts, primitive, space);
            const std::vector<double> tangents(space.tangents.begin(), space.tangents.end());
            parts.document["accessors"].push_back(
                {{"bufferView", parts.AddView(EncodeValues(tangents, 5126))},
                 {"componentType", 5126},
                 {"count", tangents.size() / 4},
                 {"type", "VEC4"}});
            primitive["attributes"]["TANGENT"] = parts.document["accessors"].size() - 1;
            added = true;
        }
    }
    return added;
}

}  // namespace modeler
