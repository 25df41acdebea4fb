/*
 * Answers what a material draws with, letting a value set on it win over the shader's declared
 * default. A texture's scale and offset share one vector property, scale in x and y, offset in z
 * and w, so each setter reads the other half back through its getter and writes both. The lookups
 * tolerate a null shader.
 */
#include "engine/render/material.h"

#include "base/global.h"

namespace engine {
namespace {

const PropertyId kBaseColor = "_BaseColor";
const PropertyId kColor = "_Color";
const PropertyId kBaseMap = "_BaseMap";
const PropertyId kMainTex = "_MainTex";

struct DefaultMaterial {
    Ref<Material> material;
};

}  // namespace

REGISTER_TYPE(Material);

Material::Material() : shader(Shader::Find("Lit")) {}

Ref<Material> Material::Default() {
    Ref<Material>& material = Global<DefaultMaterial>::Get().material;
    // Made on the first call and handed to later callers too, so an edit to it reaches them all.
    if (!material) {
        material = New<Material>();
        material->SetName("Default");
    }
    return material;
}

Ref<Material> Material::Clone() const {
    auto copy = New<Material>(shader);
    RecordView(*copy).CopyFrom(*this);
    return copy;
}

Vector4 Material::GetVector(PropertyId id) const {
    if (const auto* own = properties.Find(id)) return own->vector;
    return shader ? shader->Properties().GetVector(id) : Vector4();
}

Vector2 Material::GetTextureScale(PropertyId texture) const {
    const PropertyId id = texture.ScaleOffset();
    // An unset scale is 1 without asking the shader, whereas an unset offset takes the shader's
    // default.
    return properties.Find(id) ? Vector2(GetVector(id)) : Vector2(1);
}

Vector2 Material::GetTextureOffset(PropertyId texture) const {
    const Vector4 scaleOffset = GetVector(texture.ScaleOffset());
    return {scaleOffset.z, scaleOffset.w};
}

void Material::SetTextureScale(PropertyId texture, const Vector2& scale) {
    SetVector(texture.ScaleOffset(), {scale, GetTextureOffset(texture)});
}

void Material::SetTextureOffset(PropertyId texture, const Vector2& offset) {
    SetVector(texture.ScaleOffset(), {GetTextureScale(texture), offset});
}

PropertyId Material::MainColorId() const {
    return !HasProperty(kBaseColor) && HasProperty(kColor) ? kColor : kBaseColor;
}

PropertyId Material::MainTextureId() const {
    return !HasProperty(kBaseMap) && HasProperty(kMainTex) ? kMainTex : kBaseMap;
}

int Material::Queue() const {
    // Zero counts as set; only a negative value falls through. With -1, Cutout gives kAlphaTest
    // whatever the shader says.
    if (renderQueue >= 0) return renderQueue;
    if (surface == SurfaceType::Cutout) return RenderQueue::kAlphaTest;
    if (surface != SurfaceType::FromShader) return RenderQueue::kTransparent;
    return shader ? shader->Queue() : RenderQueue::kGeometry;
}

void Material::TearDown() {
    properties.Clear();
}

}  // namespace engine
