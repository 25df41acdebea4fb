#include "engine/gltf/gltf_materials.h"

#include "engine/gltf/element_reader.h"

namespace engine {

Ref<Material> GltfMaterials::GetMaterial(int index) {
    if (index == -1) return Material::Default();
    Ref<Material>& material = Indexed(materials_, index, "material");
    if (material) return material;

    const tinygltf::Material& source = file_->materials[index];
    material = New<Material>();
    material->SetName(source.name);
    try {
        ReadStandard(source, *material);
        ReadExtras(ExtrasOf(source), *material);
    } catch (const Error& error) {
        throw Error("material \"{}\": {}", source.name, error.what());
    }
    return material;
}

void GltfMaterials::ReadStandard(const tinygltf::Material& source, Material& material) {
    const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
    if (source.extensions.contains("KHR_materials_unlit")) material.shader = Shader::Find("Unlit");
    material.doubleSided = source.doubleSided;
    if (source.alphaMode == "BLEND") material.surface = SurfaceType::Transparent;
    if (source.alphaMode == "MASK") {
        material.surface = SurfaceType::Cutout;
        material.SetFloat("_Cutoff", std::clamp(source.alphaCutoff, 0.0, 1.0));
    }
    material.SetVector("_BaseColor", ToSrgb(VectorOr(surface.baseColorFactor, Vector4(1))));
    material.SetVector("_EmissionColor", ToSrgb(VectorOr(source.emissiveFactor, {0, 0, 0, 1})));
    material.SetFloat("_Smoothness", 1 - std::clamp(surface.roughnessFactor, 0.0, 1.0));
    for (const auto& [property, texture] : {std::pair("_BaseMap", surface.baseColorTexture.index),
                                            {"_BumpMap", source.normalTexture.index},
                                            {"_EmissionMap", source.emissiveTexture.index}}) {
        if (texture != -1) material.SetTexture(property, GetTexture(texture));
    }
}

void GltfMaterials::ReadExtras(const Json& extras, Material& material) {
    // Other tools keep their own things in the extras too.
    Json ours = Json::object();
    for (const char* key : {"shader", "surface", "keywords", "renderQueue", "properties"}) {
        if (extras.contains(key)) ours[key] = extras[key];
    }
    ReadJson(ours, material, import_);
    for (const auto& [property, texture] : Member(extras, "textures").items()) {
        material.SetTexture(property, GetTexture(FromJson<int>(texture)));
    }
}

Ref<Texture> GltfMaterials::GetTexture(int index) {
    Ref<Texture>& texture = Indexed(textures_, index, "texture");
    if (texture) return texture;

    const tinygltf::Texture& source = file_->textures[index];
    texture = New<Texture>(Image::Decode(file_.ImageBytes(source.source)));
    texture->SetName(source.name.empty() ? file_->images[source.source].name : source.name);
    const tinygltf::Sampler sampler = source.sampler == -1
                                          ? tinygltf::Sampler()
                                          : Indexed(file_->samplers, source.sampler, "sampler");
    texture->mipmaps = sampler.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST &&
                       sampler.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
    if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
        texture->filterMode = FilterMode::Point;
    if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) texture->wrapMode = WrapMode::Clamp;
    if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT)
        texture->wrapMode = WrapMode::Mirror;
    return texture;
}

}  // namespace engine
