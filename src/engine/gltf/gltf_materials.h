#pragma once

#include "engine/gltf/gltf_file.h"
#include "engine/render/material.h"
#include "engine/scene/assets.h"

namespace engine {

/// The materials and textures of a file, each made when it is first asked for.
///
/// A material's extras may hold "shader", "surface", "keywords", "renderQueue" and "properties", as
/// a material's JSON does, and "textures": the file's texture for each property, by number.
class GltfMaterials {
public:
    GltfMaterials(const GltfFile& file, Import& import)
        : file_(file),
          import_(import),
          materials_(file->materials.size()),
          textures_(file->textures.size()) {}

    /// For -1, the default one.
    Ref<Material> GetMaterial(int index);
    Ref<Texture> GetTexture(int index);

private:
    void ReadStandard(const tinygltf::Material& source, Material& material);
    void ReadExtras(const Json& extras, Material& material);

    const GltfFile& file_;
    Import& import_;
    std::vector<Ref<Material>> materials_;
    std::vector<Ref<Texture>> textures_;
};

}  // namespace engine
