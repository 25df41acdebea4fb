/*
 * Turns a file's materials and textures into the engine's, each made once and then handed out
 * again from a cache. A material is filled in three steps whose order matters: glTF's own fields,
 * then the engine's settings in the extras, then a pass that swaps colour textures for a shader
 * that wants them undecoded. TexturesOf gives the first and last steps the same list of slots,
 * with the property, UV set and colour space of each. Textures are cached by index and colour
 * space, so one image may yield two objects.
 */
#include "engine/gltf/gltf_materials.h"

#include "engine/gltf/element_reader.h"

namespace engine {
namespace {

/// Whether the shader turns the texture back to sRGB after sampling it as linear.
bool DecodesSrgb(const Ref<Shader>& shader, PropertyId texture) {
    if (!shader) return false;
    return std::ranges::any_of(shader->Keywords(), [&](const Shader::Keyword& keyword) {
        return keyword.srgb && keyword.texture == texture;
    });
}

WrapMode WrapModeOf(int glWrap) {
    if (glWrap == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) return WrapMode::Clamp;
    if (glWrap == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) return WrapMode::Mirror;
    return WrapMode::Repeat;
}

}  // namespace

Ref<Material> GltfMaterials::GetMaterial(int index) {
    if (index == -1) {
        // glTF draws a primitive with no material in its default one, as the material `{}` is.
        if (!default_) {
            default_ = New<Material>();
            ReadStandard(tinygltf::Material(), *default_);
        }
        return default_;
    }
    Ref<Material>& material = Indexed(materials_, index, "material");
    if (material) return material;

    const tinygltf::Material& source = file_->materials[index];
    material = New<Material>();
    material->SetName(source.name);
    try {
        ReadStandard(source, *material);
        ReadExtras(ExtrasOf(source), *material);
        KeepColoursReadable(source, *material);
    } catch (const Error& error) {
        throw Error("{}: {}", GltfItemName("material", index, source.name), error.what());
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
    // glTF gives colour factors as linear values, hence ToSrgb. The emission factor has only three
    // numbers, so the fallback supplies a w of 1.
    material.SetVector("_BaseColor", ToSrgb(VectorOr(surface.baseColorFactor, Vector4(1))));
    material.SetVector("_EmissionColor", ToSrgb(VectorOr(source.emissiveFactor, {0, 0, 0, 1})));
    // Roughness 0.3 gives smoothness 0.7, and 1.4 is first cut to 1, giving 0.
    material.SetFloat("_Smoothness", 1 - std::clamp(surface.roughnessFactor, 0.0, 1.0));
    material.SetFloat("_Metallic", std::clamp(surface.metallicFactor, 0.0, 1.0));
    // Not clamped like its neighbours, as glTF sets no range for the normal scale.
    material.SetFloat("_BumpScale", VectorOr({source.normalTexture.scale}, {}).x);
    material.SetFloat("_OcclusionStrength", std::clamp(source.occlusionTexture.strength, 0.0, 1.0));
    for (const GltfTexture& texture : TexturesOf(source)) {
        if (texture.index == -1) continue;
        material.SetTexture(PropertyId(texture.property), GetTexture(texture.index, texture.srgb));
        // Set 1 on the base map turns on "UV2_BaseMap".
        if (texture.set == 1) material.EnableKeyword(fmt::format("UV2{}", texture.property));
    }
}

void GltfMaterials::KeepColoursReadable(const tinygltf::Material& source, Material& material) {
    for (const GltfTexture& texture : TexturesOf(source)) {
        if (texture.index == -1 || !texture.srgb) continue;
        const PropertyId property(texture.property);
        const Ref<Texture> decoded = GetTexture(texture.index, true);
        // GetTexture hands back the cached object, so a different one here means that the extras
        // replaced the texture, and it is left alone. Otherwise the decoded texture stays only if
        // a keyword of the shader marks this property as sRGB.
        if (material.GetTexture(property) != decoded || DecodesSrgb(material.shader, property)) {
            continue;
        }
        material.SetTexture(property, GetTexture(texture.index, false));
    }
}

void GltfMaterials::ReadExtras(const Json& extras, Material& material) {
    // Other tools keep their own things in the extras too.
    Json ours = Json::object();
    for (const char* key : {"shader", "surface", "keywords", "renderQueue", "properties"}) {
        if (extras.contains(key)) ours[key] = extras[key];
    }
    ReadJson(ours, material, import_);
    // Comes after ReadJson, so a texture listed here wins over one set earlier for the same
    // property. It is loaded undecoded, whatever the property.
    for (const auto& [property, texture] : Member(extras, "textures").items()) {
        material.SetTexture(property, GetTexture(FromJson<int>(texture), false));
    }
}

Ref<Texture> GltfMaterials::GetTexture(int index, bool srgb) {
    // Checked before the cache gains an entry, and it covers the plain indexing of the same list
    // below.
    Indexed(file_->textures, index, "texture");
    Ref<Texture>& texture = textures_[{index, srgb}];
    if (texture) return texture;

    const tinygltf::Texture& source = file_->textures[index];
    texture = New<Texture>(file_.DecodeImage(source.source));
    texture->srgb = srgb;
    texture->SetName(source.name.empty() ? file_->images[source.source].name : source.name);
    // A default tinygltf sampler names no filters and repeats both ways, so a texture without a
    // sampler gets mipmaps and WrapMode::Repeat.
    const tinygltf::Sampler sampler = source.sampler == -1
                                          ? tinygltf::Sampler()
                                          : Indexed(file_->samplers, source.sampler, "sampler");
    // Nearest and linear are the two minifying filters that use no mipmaps; the others, or none
    // set, turn them on.
    texture->mipmaps = sampler.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST &&
                       sampler.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
    if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
        texture->filterMode = FilterMode::Point;
    texture->wrapMode = WrapModeOf(sampler.wrapS);
    if (sampler.wrapT != sampler.wrapS) texture->wrapModeV = WrapModeOf(sampler.wrapT);
    return texture;
}

std::vector<GltfTexture> TexturesOf(const tinygltf::Material& material) {
    const auto of = [](const auto& info, const char* property, bool srgb) {
        int set = info.texCoord;
        // A transform may move the texture to other coordinates.
        if (!info.extensions_json_string.empty()) {
            const Json transform =
                Member(ParseJson(info.extensions_json_string), "KHR_texture_transform");
            const Json& own = Member(transform, "texCoord");
            // With texCoord 0 on the texture and 1 in its transform, the set is 1. A missing or
            // negative number leaves it at 0.
            if (own.is_number_unsigned()) set = own.get<int>();
        }
        return GltfTexture{property, info.index, set, srgb};
    };
    const tinygltf::PbrMetallicRoughness& surface = material.pbrMetallicRoughness;
    // glTF stores base colour and emission in sRGB and the other three as linear data.
    return {of(surface.baseColorTexture, "_BaseMap", true),
            of(surface.metallicRoughnessTexture, "_MetallicGlossMap", false),
            of(material.normalTexture, "_BumpMap", false),
            of(material.occlusionTexture, "_OcclusionMap", false),
            of(material.emissiveTexture, "_EmissionMap", true)};
}

}  // namespace engine
