#pragma once

#include <tiny_gltf.h>

#include <cstring>
#include <span>

#include "base/json.h"
#include "base/math.h"
#include "engine/gltf/gltf_check.h"
#include "engine/render/image.h"

namespace engine {

/// A parsed .glb, and checked access to what its indices and offsets point at. Everything here
/// throws Error for a file that is broken.
class GltfFile {
public:
    /// Nothing outside the bytes is ever read, whatever files they name. Refuses a document that
    /// CheckGltfDocument refuses.
    explicit GltfFile(std::string_view bytes, const GltfRules& rules = {});

    const tinygltf::Model* operator->() const { return &model_; }

    /// The elements of an accessor, which must each have as many numbers as `T`. Integers that
    /// could index anything are exact.
    template <class T>
    std::vector<T> Read(int accessor) const {
        const std::vector<float> numbers = ReadNumbers(accessor, sizeof(T) / sizeof(float));
        std::vector<T> elements(numbers.size() * sizeof(float) / sizeof(T));
        std::memcpy(static_cast<void*>(elements.data()), numbers.data(),
                    numbers.size() * sizeof(float));
        return elements;
    }

    /// All the numbers of an accessor, as many an element as its type has.
    std::vector<float> Numbers(int accessor) const {
        return ReadNumbers(accessor, WidthOf(accessor));
    }

    /// How many numbers each element of an accessor has.
    int WidthOf(int accessor) const;

    std::string_view ImageBytes(int image) const;
    /// Throws Error, naming the image, for one that is damaged or too large.
    Image DecodeImage(int image) const;
    std::span<const std::uint8_t> View(int view) const;

    /// The name that a node takes in the library: its own, or "Node2" if it has none.
    std::string NodeName(int node) const;

    /// Lets the reads that follow take as much memory again as the first did.
    void ForgetReads() const { numbersLeft_ = kMaxNumbers; }

private:
    static constexpr std::size_t kMaxNumbers = 64 << 20;

    std::vector<float> ReadNumbers(int accessor, int width) const;
    void Patch(const tinygltf::Accessor& sparse, int width, std::span<float> numbers) const;

    tinygltf::Model model_;

    /// Accessors may be sparse or share bytes, so a small file could ask for any amount of memory.
    mutable std::size_t numbersLeft_ = kMaxNumbers;
};

/// How a message names an item of the file: `mesh "Body"`, or `mesh 2` if it has no name.
std::string GltfItemName(std::string_view kind, int index, const std::string& name);

/// `items[index]`, or an error that says what was looked for.
template <class Items>
auto& Indexed(Items& items, int index, std::string_view what) {
    if (index < 0 || index >= std::ssize(items)) throw Error("there is no {} {}", what, index);
    return items[index];
}

/// A number that is to be an index below `count`.
std::uint32_t CheckedIndex(float number, std::size_t count, std::string_view what);

/// The list's numbers in place of those of `vector`, if it has any.
Vector4 VectorOr(const std::vector<double>& list, Vector4 vector);

/// The "extras" of a node, mesh, material or animation; null if it has none.
template <class Item>
Json ExtrasOf(const Item& item) {
    return item.extras_json_string.empty() ? Json() : ParseJson(item.extras_json_string);
}

// The format is right-handed and we are left-handed: x is negated, so a model still faces +z.

inline Vector3 LeftHanded(const Vector3& vector) {
    return {-vector.x, vector.y, vector.z};
}

/// Of a quaternion as x, y, z, w.
inline Vector4 LeftHandedRotation(const Vector4& rotation) {
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}

Matrix4 LeftHanded(const Matrix4& matrix);

}  // namespace engine
