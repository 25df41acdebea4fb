#pragma once

#include <span>
#include <vector>

#include "engine/render/graphics_buffer.h"
#include "engine/render/property_id.h"
#include "engine/render/texture.h"

namespace engine {

/// Shader values by name: those of a material, one renderer's overrides, or the globals. Setting a
/// value again allocates nothing. What was never set reads as zero, the identity or no texture.
///
/// In JSON it is an object whose values are numbers, lists of up to four numbers, colours
/// ("#RRGGBB") or textures (an address, or "white", "black", "gray" or "bump").
class PropertyBlock {
public:
    struct Value {
        PropertyId id;
        Vector4 vector;            ///< A float is its x.
        std::vector<float> array;  ///< The numbers of a matrix or an array.
        Ref<Texture> texture;
        Ref<GraphicsBuffer> buffer;  ///< Read by the storage block of the same name.
    };

    void SetFloat(PropertyId id, float value) { Slot(id).vector = {value, 0, 0, 0}; }
    void SetVector(PropertyId id, const Vector4& value) { Slot(id).vector = value; }
    void SetColor(PropertyId id, const Color& value) { Slot(id).vector = value.ToVector(); }
    void SetMatrix(PropertyId id, const Matrix4& value);
    void SetFloatArray(PropertyId id, std::span<const float> values);
    void SetVectorArray(PropertyId id, std::span<const Vector4> values);
    void SetMatrixArray(PropertyId id, std::span<const Matrix4> values);
    void SetTexture(PropertyId id, Ref<Texture> texture) { Slot(id).texture = std::move(texture); }
    void SetBuffer(PropertyId id, Ref<GraphicsBuffer> buffer) {
        Slot(id).buffer = std::move(buffer);
    }
    /// Shaders take it as an int, rounded to the nearest.
    void SetInteger(PropertyId id, int value) { SetFloat(id, float(value)); }

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Vector4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const { return Color::FromVector(GetVector(id)); }
    Matrix4 GetMatrix(PropertyId id) const;
    Ref<Texture> GetTexture(PropertyId id) const;
    Ref<GraphicsBuffer> GetBuffer(PropertyId id) const {
        const Value* value = Find(id);
        return value ? value->buffer : nullptr;
    }

    /// Null if it was never set; valid until the block changes.
    const Value* Find(PropertyId id) const;
    std::span<const Value> Values() const { return values_; }

    bool Empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

private:
    Value& Slot(PropertyId id);

    std::vector<Value> values_;  // Sorted by id.
};

/// The keywords that are on. A shader is compiled with those of them that it declares defined.
class KeywordSet {
public:
    void Set(PropertyId keyword, bool on);
    bool Contains(PropertyId keyword) const;

    std::vector<PropertyId> keywords;
};

/// What every shader sees, unless its material or renderer has a value of the same name.
class ShaderGlobals : public PropertyBlock {
public:
    static ShaderGlobals& Get();

    void SetKeyword(PropertyId keyword, bool on) { keywords_.Set(keyword, on); }
    void EnableKeyword(PropertyId keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(PropertyId keyword) { SetKeyword(keyword, false); }
    bool IsKeywordEnabled(PropertyId keyword) const { return keywords_.Contains(keyword); }
    std::span<const PropertyId> Keywords() const { return keywords_.keywords; }

private:
    KeywordSet keywords_;
};

}  // namespace engine

template <>
struct base::Codec<engine::PropertyId> {
    static void Read(const Json& json, engine::PropertyId& id, ReadContext&) { id = TextOf(json); }
    static Json Write(engine::PropertyId id, JsonMode) { return id.Name(); }
};

template <>
struct base::Codec<engine::PropertyBlock> {
    static void Read(const Json& json, engine::PropertyBlock& block, ReadContext& context);

    /// Textures are written by name; matrices and arrays are left out.
    static Json Write(const engine::PropertyBlock& block, JsonMode mode);
};
