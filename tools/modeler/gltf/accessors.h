#pragma once

#include <string>
#include <vector>

#include "modeler/gltf/glb_parts.h"

namespace modeler {

/// The elements of an accessor as they are stored, before any normalisation, which is how its
/// `min` and `max` are given, with its sparse values in place.
struct AccessorValues {
    int width = 1;  ///< Numbers an element.
    std::vector<double> numbers;

    std::size_t Count() const { return numbers.size() / width; }
};

/// The bytes of one number of a glTF component type. Throws base::Error for a type that glTF
/// lacks.
std::size_t ComponentSize(int component);

/// The bytes of the numbers as the component type stores them, tightly packed.
std::string EncodeValues(const std::vector<double>& numbers, int component);

/// Throws base::Error, naming the accessor, if it does not lie within its buffer view or is too
/// large to be a model's.
AccessorValues ReadAccessor(const GlbParts& parts, std::size_t accessor);

/// Sets an accessor's `min` and `max` to those of its values.
void SetBounds(GlbParts& parts, std::size_t accessor);

/// Gives every POSITION accessor bounds, and makes those that are off in their last digits exact,
/// as glTF asks of bounds. Tells whether any changed. Call it on a model that engine::CheckGltf
/// passed.
bool MendBounds(GlbParts& parts);

/// Puts back what glTF asks of a primitive's float attributes where they stray from it, as
/// quantisation leaves them: colours and weights from 0 to 1, a vertex's weights summing to 1,
/// normals and tangents of length 1 and a tangent's sign of ±1. Tells whether any changed, and
/// warns of weights below 0, which glTF forbids and no quantisation leaves. Call it on a model
/// that engine::CheckGltf passed.
bool MendValues(GlbParts& parts, std::vector<std::string>& warnings);

}  // namespace modeler
