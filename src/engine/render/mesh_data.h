#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

/// The bones that move a vertex. The weights add up to 1; unused ones are 0.
struct BoneWeight {
    std::array<std::uint16_t, 4> bones{};
    Vector4 weights{1, 0, 0, 0};
};

/// A run of a mesh's indices that is drawn with one material.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// What is added to each vertex at weight 100.
struct BlendShape {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  ///< May be empty.
};

/// Triangles in memory: a plain value, usable on any thread. Each list of vertex values is either
/// empty or as long as `positions`. A triangle's front is the side from which its corners run
/// clockwise, which is where cross(b - a, c - a) points.
struct MeshData {
    static constexpr int kMaxBones = 256;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;  ///< w is 1 or -1: the sign of the bitangent.
    std::vector<Vector2> uvs;       ///< v runs from the bottom.
    std::vector<Vector2> uvs2;
    std::vector<Color32> colors;
    std::vector<BoneWeight> boneWeights;

    std::vector<std::uint32_t> indices;  ///< Three a triangle.
    std::vector<SubMesh> subMeshes;      ///< None means one, of all the indices.

    std::vector<Matrix4> bindPoses;  ///< For each bone: from the mesh's space to the bone's.
    std::vector<BlendShape> blendShapes;

    /// Throws Error, saying what is wrong, unless it is safe to draw.
    void Validate() const;

    /// Empties every list but keeps its storage.
    void Clear();

    /// Appends two triangles over the four vertices from `first`, which run clockwise.
    void AddQuadIndices(std::uint32_t first);

    /// Smooth over shared vertices, weighted by area. Throws as Validate does.
    void RecalculateNormals();

    /// From the normals and `uvs`; without either there are no tangents. Throws as Validate does.
    void RecalculateTangents();
};

}  // namespace engine
