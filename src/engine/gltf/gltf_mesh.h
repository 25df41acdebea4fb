#pragma once

#include "engine/gltf/gltf_file.h"
#include "engine/render/mesh_data.h"

namespace engine {

/// A mesh in our space, with a submesh for each primitive. With no skin it has no bone weights.
MeshData ReadGltfMesh(const GltfFile& file, const tinygltf::Mesh& mesh, const tinygltf::Skin* skin);

/// The names of its blend shapes: those in its extras' "targetNames", or else their numbers.
std::vector<std::string> BlendShapeNames(const tinygltf::Mesh& mesh);

}  // namespace engine
