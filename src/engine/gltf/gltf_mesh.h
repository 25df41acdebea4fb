#pragma once

#include "engine/gltf/gltf_file.h"
#include "engine/render/mesh_data.h"

namespace engine {

/// A mesh in our space, with a submesh for each primitive of triangles; points and lines are left
/// out. With no skin it has no bone weights. A texture transform of the material's base colour
/// is applied to the texture coordinates that it reads.
MeshData ReadGltfMesh(const GltfFile& file, const tinygltf::Mesh& mesh, const tinygltf::Skin* skin);

/// Whether the primitive is drawn: triangles, a strip or a fan of them.
bool IsTriangles(const tinygltf::Primitive& primitive);

/// The names of its blend shapes: those in its extras' "targetNames", or else their numbers.
std::vector<std::string> BlendShapeNames(const tinygltf::Mesh& mesh);

}  // namespace engine
