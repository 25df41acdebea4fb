#pragma once

#include <cstdint>
#include <span>

#include "base/math.h"

namespace engine {

/// How the elements of an accessor lie in a buffer view.
struct ElementLayout {
    enum class Component : int {
        Byte = 5120,
        UnsignedByte,
        Short,
        UnsignedShort,
        UnsignedInt = 5125,
        Float,
    };

    Component component = Component::Float;
    int width = 1;  ///< Components an element.
    bool normalized = false;
    std::size_t offset = 0;
    std::size_t stride = 0;  ///< 0 if they are packed.
};

/// Fills `numbers` with the components of as many elements as it has room for. Throws Error if they
/// do not all lie within `bytes`, or one is not finite.
void ReadElements(std::span<const std::uint8_t> bytes, const ElementLayout& layout,
                  std::span<float> numbers);

/// The sRGB form of a linear colour. Alpha stays as it is.
Vector4 ToSrgb(const Vector4& linear);

}  // namespace engine
