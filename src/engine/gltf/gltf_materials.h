#pragma once

#include "engine/gltf/gltf_file.h"
#include "engine/render/material.h"
#include "engine/scene/assets.h"

namespace engine {

/// A texture that a material reads, as the library draws it.
struct GltfTexture {
    std::string_view property;  ///< Of the Lit shader: "_BaseMap".
    int index = -1;             ///< The file's texture; -1 for none.
    int set = 0;                ///< TEXCOORD_n.
    bool srgb = false;          ///< Colours, not data such as normals.
};

/// Its base colour, metal and roughness, normal, occlusion and emission textures, set or not.
std::vector<GltfTexture> TexturesOf(const tinygltf::Material& material);

/// The materials and textures of a file, each made when it is first asked for.
///
/// A material's extras may hold "shader", "surface", "keywords", "renderQueue" and "properties", as
/// a material's JSON does, and "textures": the file's texture for each property, by number.
class GltfMaterials {
public:
    GltfMaterials(const GltfFile& file, Import& import)
        : file_(file), import_(import), materials_(file->materials.size()) {}

    /// For -1, glTF's default material: white, of bare metal and fully rough.
    Ref<Material> GetMaterial(int index);
    /// A colour texture is decoded from sRGB as it is sampled.
    Ref<Texture> GetTexture(int index, bool srgb);

private:
    void ReadStandard(const tinygltf::Material& source, Material& material);
    void ReadExtras(const Json& extras, Material& material);
    /// A shader of the extras that reads its colour textures as they are stored gets them so.
    void KeepColoursReadable(const tinygltf::Material& source, Material& material);

    const GltfFile& file_;
    Import& import_;
    std::vector<Ref<Material>> materials_;
    Ref<Material> default_;
    std::map<std::pair<int, bool>, Ref<Texture>> textures_;  ///< By index and colour space.
};

}  // namespace engine
