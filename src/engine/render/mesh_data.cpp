/*
 * Checks a mesh's lists against one another and derives triangle indices, normals and tangents.
 * Normals have to exist before tangents, since RecalculateTangents reads them and leaves no
 * tangents without them. Both run Validate before they look up a corner, so an index past the
 * vertices throws instead of reading outside the lists.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>

#include "base/error.h"

namespace engine {

void MeshData::Validate() const {
    const auto requireLength = [&](std::string_view what, std::size_t length) {
        if (length == 0 || length == positions.size()) return;
        throw Error("a mesh of {} vertices has {} {}", positions.size(), length, what);
    };
    requireLength("normals", normals.size());
    requireLength("tangents", tangents.size());
    requireLength("texture coordinates", uvs.size());
    requireLength("second texture coordinates", uvs2.size());
    requireLength("colours", colors.size());
    requireLength("bone weights", boneWeights.size());
    for (const BlendShape& shape : blendShapes) {
        requireLength("blend shape positions", shape.positions.size());
        requireLength("blend shape normals", shape.normals.size());
    }

    if (indices.size() % 3 != 0) throw Error("{} indices make no whole triangles", indices.size());
    // The maximum of an empty range is undefined, so emptiness is tested first.
    if (!indices.empty() && std::ranges::max(indices) >= positions.size()) {
        throw Error("a mesh of {} vertices has the index {}", positions.size(),
                    std::ranges::max(indices));
    }
    for (const SubMesh& subMesh : subMeshes) {
        // Widened before adding: in 32 bits a first index of 4294967295 and a count of 2 would
        // wrap to 1 and pass.
        if (std::size_t(subMesh.firstIndex) + subMesh.indexCount > indices.size()) {
            throw Error("a submesh runs past the mesh's {} indices", indices.size());
        }
    }

    if (bindPoses.size() > kMaxBones) {
        throw Error("a mesh has {} bones; the limit is {}", bindPoses.size(), kMaxBones);
    }
    for (const BoneWeight& vertex : boneWeights) {
        // All four slots count, even those of weight 0, so a mesh with bone weights needs at least
        // one bind pose.
        const std::size_t bone = std::ranges::max(vertex.bones);
        if (bone >= bindPoses.size()) {
            throw Error("a mesh of {} bones is weighted to bone {}", bindPoses.size(), bone);
        }
    }
}

void MeshData::Clear() {
    // A list added to MeshData has to be named here too, or its old values would outlive the call.
    [](auto&... lists) { (lists.clear(), ...); }(positions, normals, tangents, uvs, uvs2, colors,
                                                 boneWeights, indices, subMeshes, bindPoses,
                                                 blendShapes);
}

void MeshData::AddQuadIndices(std::uint32_t first) {
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshData::RecalculateNormals() {
    // Sized before Validate, so that old normals of another length cannot make it throw.
    normals.assign(positions.size(), Vector3(0));
    Validate();
    for (std::size_t at = 0; at < indices.size(); at += 3) {
        const auto a = indices[at], b = indices[at + 1], c = indices[at + 2];
        // Left unnormalized, since its length is twice the triangle's area: legs of 2 and 2 at a
        // right angle add 4, legs of 1 and 1 add 1.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        for (const auto corner : {a, b, c}) normals[corner] += face;
    }
    // Not Normalized: the sums of a finely divided surface are shorter than its threshold.
    for (Vector3& normal : normals) {
        const float length = glm::length(normal);
        // A vertex in no triangle, or whose faces cancel out, has a sum of zero and gets kUp.
        normal = length > 0 ? normal / length : kUp;
    }
}

void MeshData::RecalculateTangents() {
    tangents.clear();
    Validate();
    if (normals.empty() || uvs.empty()) return;

    std::vector<Vector3> alongU(positions.size()), alongV(positions.size());
    for (std::size_t at = 0; at < indices.size(); at += 3) {
        const auto a = indices[at], b = indices[at + 1], c = indices[at + 2];
        const Vector3 ab = positions[b] - positions[a], ac = positions[c] - positions[a];
        const Vector2 uvAb = uvs[b] - uvs[a], uvAc = uvs[c] - uvs[a];
        // Twice the signed area in texture space. At zero the texture coordinates give no
        // direction, and the divisions below would fail.
        const float area = uvAb.x * uvAc.y - uvAc.x * uvAb.y;
        if (area == 0) continue;
        for (const auto corner : {a, b, c}) {
            // Solves ab and ac for the directions in which u and v grow. With uvAb (0, 1) and uvAc
            // (1, 1) the area is -1, alongU gains ac - ab and alongV gains ab.
            alongU[corner] += (ab * uvAc.y - ac * uvAb.y) / area;
            alongV[corner] += (ac * uvAb.x - ab * uvAc.x) / area;
        }
    }
    for (std::size_t vertex = 0; vertex < positions.size(); ++vertex) {
        const Vector3& normal = normals[vertex];
        // Taking away the part along the normal leaves the tangent perpendicular to it.
        const Vector3 tangent =
            Normalized(alongU[vertex] - normal * glm::dot(normal, alongU[vertex]));
        const bool flipped = glm::dot(glm::cross(normal, tangent), alongV[vertex]) < 0;
        tangents.emplace_back(tangent, flipped ? -1 : 1);
    }
}

}  // namespace engine
