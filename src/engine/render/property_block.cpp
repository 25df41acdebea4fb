/*
 * Stores shader values in one vector sorted by id, and reads and writes them as JSON. The setters
 * go through Slot, which finds or inserts an id's entry, and the getters through Find, which
 * returns null for an unknown id. An entry holds its vector, array, texture and buffer side by
 * side, so setting one leaves the others as they were. The JSON reader picks the setter from the
 * shape of each value.
 */
#include "engine/render/property_block.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "base/global.h"
#include "base/math_codecs.h"

namespace engine {
namespace {

// Views the same memory as plain floats without copying, so the result lasts only as long as the
// values. Two Vector4 are 32 bytes and so give 8 floats.
template <class T>
std::span<const float> NumbersOf(std::span<const T> values) {
    return {reinterpret_cast<const float*>(values.data()), values.size_bytes() / sizeof(float)};
}

Ref<Texture> ReadTexture(const Json& json, ReadContext& context) {
    Ref<Texture> texture;
    for (const auto& stock :
         {Texture::White(), Texture::Black(), Texture::Gray(), Texture::FlatNormal()}) {
        // Stock names are tried first, so one of them is never looked up as an address.
        if (TextOf(json) == stock->Name()) return stock;
    }
    ReadJson(json, texture, context);
    return texture;
}

void ReadValue(const Json& json, PropertyBlock& block, PropertyId id, ReadContext& context) {
    if (json.is_number() || json.is_boolean()) {
        block.SetFloat(id, FromJson<float>(json));
    } else if (json.is_array()) {
        if (json.size() > 4) throw JsonError("a vector has at most four numbers");
        // [1, 0.5, 0] becomes (1, 0.5, 0, 1), opaque if read as a colour, while [1, 0.5] becomes
        // (1, 0.5, 0, 0).
        Vector4 vector(0, 0, 0, json.size() == 3 ? 1 : 0);  // Three numbers may be a colour.
        for (int axis = 0; axis < int(json.size()); ++axis) {
            vector[axis] = FromJson<float>(json[axis]);
        }
        block.SetVector(id, vector);
    } else if (TextOf(json).starts_with('#')) {
        block.SetColor(id, FromJson<Color>(json));
    } else {
        block.SetTexture(id, ReadTexture(json, context));
    }
}

}  // namespace

// A binary search over the half-open range from first to last, which is right only while Slot
// keeps the values sorted.
const PropertyBlock::Value* PropertyBlock::Find(PropertyId id) const {
    const Value* first = values_.data();
    const Value* last = first + values_.size();
    while (first != last) {
        const Value* middle = first + (last - first) / 2;
        if (middle->id == id) return middle;
        middle->id < id ? first = middle + 1 : last = middle;
    }
    return nullptr;
}

// Inserts an empty entry at its sorted place if the id is new. That may move the other entries, so
// the reference is to be used before the next call of Slot.
PropertyBlock::Value& PropertyBlock::Slot(PropertyId id) {
    const auto place = std::ranges::lower_bound(values_, id, {}, &Value::id);
    return place != values_.end() && place->id == id ? *place : *values_.insert(place, {id});
}

void PropertyBlock::SetMatrix(PropertyId id, const Matrix4& value) {
    SetMatrixArray(id, {&value, 1});
}

// The old numbers are replaced whole, and their storage is reused if it is large enough.
void PropertyBlock::SetFloatArray(PropertyId id, std::span<const float> values) {
    Slot(id).array.assign(values.begin(), values.end());
}

void PropertyBlock::SetVectorArray(PropertyId id, std::span<const Vector4> values) {
    SetFloatArray(id, NumbersOf(values));
}

void PropertyBlock::SetMatrixArray(PropertyId id, std::span<const Matrix4> values) {
    SetFloatArray(id, NumbersOf(values));
}

Vector4 PropertyBlock::GetVector(PropertyId id) const {
    const Value* value = Find(id);
    return value ? value->vector : Vector4();
}

// Only the first 16 numbers count, so an array of matrices reads as its first one, and a shorter
// array as if nothing was set.
Matrix4 PropertyBlock::GetMatrix(PropertyId id) const {
    const Value* value = Find(id);
    return value && value->array.size() >= 16 ? glm::make_mat4(value->array.data()) : Matrix4();
}

Ref<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const Value* value = Find(id);
    return value ? value->texture : nullptr;
}

void KeywordSet::Set(PropertyId keyword, bool on) {
    if (!on) std::erase(keywords, keyword);
    if (on && !Contains(keyword)) keywords.push_back(keyword);
}

bool KeywordSet::Contains(PropertyId keyword) const {
    return std::ranges::find(keywords, keyword) != keywords.end();
}

ShaderGlobals& ShaderGlobals::Get() {
    return Global<ShaderGlobals>::Get();
}

}  // namespace engine

namespace base {

void Codec<engine::PropertyBlock>::Read(const Json& json, engine::PropertyBlock& block,
                                        ReadContext& context) {
    if (!json.is_object()) detail::ThrowUnexpected(json, "an object");
    for (const auto& [name, value] : json.get_ref<const Json::object_t&>()) {
        try {
            engine::ReadValue(value, block, name, context);
        } catch (const JsonError& error) {
            throw error.Within(name);
        }
    }
}

Json Codec<engine::PropertyBlock>::Write(const engine::PropertyBlock& block, JsonMode) {
    Json json = Json::object();
    for (const auto& [id, vector, array, texture, buffer] : block.Values()) {
        // An entry with numbers in its array or with a buffer is skipped whole, even if its vector
        // is set too. Otherwise a texture wins over the vector, and a float of 0.5 is written as
        // [0.5, 0, 0, 0].
        if (!array.empty() || buffer) continue;
        json[id.Name()] = texture ? Json(texture->Name())
                                  : ToJson(std::array{vector.x, vector.y, vector.z, vector.w});
    }
    return json;
}

}  // namespace base
