#pragma once

#include "engine/render/shader.h"

namespace engine {

/// The usual kinds of surface. Any but the first overrides the shader's blending, depth writing
/// and queue.
BOOST_DEFINE_ENUM_CLASS(SurfaceType, FromShader, Cutout, Transparent, Additive, Multiply)

/// A shader with values for its properties. What is not set here has the shader's default.
///
///     {"shader": "Lit", "surface": "Transparent", "properties": {"_BaseColor": "#AEE0FF80"}}
class Material : public EngineObject {
public:
    /// With the shader "Lit".
    Material();
    explicit Material(Ref<Shader> itsShader) : shader(std::move(itsShader)) {}

    /// Plain white "Lit", shared.
    static Ref<Material> Default();

    /// An independent copy, of the same name.
    Ref<Material> Clone() const;

    /// Whether the shader declares it.
    bool HasProperty(PropertyId id) const { return shader && shader->Properties().Find(id); }

    void SetFloat(PropertyId id, float value) { properties.SetFloat(id, value); }
    void SetVector(PropertyId id, const Vector4& value) { properties.SetVector(id, value); }
    void SetColor(PropertyId id, const Color& value) { properties.SetColor(id, value); }
    void SetMatrix(PropertyId id, const Matrix4& value) { properties.SetMatrix(id, value); }
    void SetTexture(PropertyId id, Ref<Texture> value) { properties.SetTexture(id, value); }

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Vector4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const { return Color::FromVector(GetVector(id)); }

    /// Empty unless one was set, even though the shader then samples its default.
    Ref<Texture> GetTexture(PropertyId id) const { return properties.GetTexture(id); }

    Vector2 GetTextureScale(PropertyId texture) const;
    Vector2 GetTextureOffset(PropertyId texture) const;
    void SetTextureScale(PropertyId texture, const Vector2& scale);
    void SetTextureOffset(PropertyId texture, const Vector2& offset);

    /// "_BaseColor", or "_Color" if the shader declares only that.
    Color MainColor() const { return GetColor(MainColorId()); }
    void SetMainColor(const Color& color) { SetColor(MainColorId(), color); }

    /// "_BaseMap", or "_MainTex" if the shader declares only that.
    Ref<Texture> MainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(Ref<Texture> texture) { SetTexture(MainTextureId(), std::move(texture)); }

    void SetKeyword(PropertyId keyword, bool on) { keywords_.Set(keyword, on); }
    void EnableKeyword(PropertyId keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(PropertyId keyword) { SetKeyword(keyword, false); }
    bool IsKeywordEnabled(PropertyId keyword) const { return keywords_.Contains(keyword); }
    std::span<const PropertyId> Keywords() const { return keywords_.keywords; }

    /// `renderQueue` if it is set, else the surface type's, else the shader's.
    int Queue() const;

    Ref<Shader> shader;
    PropertyBlock properties;
    SurfaceType surface = SurfaceType::FromShader;
    bool doubleSided = false;
    int renderQueue = -1;

    FIELDS(name_, shader, properties, surface, doubleSided, renderQueue,
           (keywords_.keywords, "keywords"))

private:
    void TearDown() override;
    PropertyId MainColorId() const;
    PropertyId MainTextureId() const;

    KeywordSet keywords_;
};

}  // namespace engine
