/*
 * Unpacks binary elements of a glTF accessor into floats. ReadElements picks the stored type from
 * the layout, and ReadAs checks that all the elements fit before it copies the first.
 */
#include "engine/gltf/element_reader.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/color_space.hpp>
#include <limits>

#include "base/error.h"

namespace engine {
namespace {

template <class Stored>
void ReadAs(std::span<const std::uint8_t> bytes, const ElementLayout& layout,
            std::span<float> numbers) {
    const std::size_t width = layout.width, count = numbers.size() / width;
    const std::size_t size = width * sizeof(Stored), stride = layout.stride ? layout.stride : size;
    if (count == 0) return;
    // Subtracts instead of adding, and in this order, so that nothing wraps around. With offset 4,
    // size 12 and stride 16, three elements need 48 bytes: (48 - 4 - 12) / 16 = 2 lets the last
    // one start, while 47 bytes give 1 and throw.
    if (layout.offset > bytes.size() || size > bytes.size() - layout.offset ||
        count - 1 > (bytes.size() - layout.offset - size) / stride) {
        throw Error("it runs past the end of its buffer view");
    }
    const bool scales = layout.normalized && std::is_integral_v<Stored>;
    for (std::size_t element = 0; element < count; ++element) {
        for (std::size_t part = 0; part < width; ++part) {
            Stored stored;
            // Copied, because the bytes need not be aligned for Stored.
            std::memcpy(&stored, &bytes[layout.offset + element * stride + part * sizeof stored],
                        sizeof stored);
            const float number = stored, largest = float(std::numeric_limits<Stored>::max());
            if (!std::isfinite(number)) throw Error("it holds a number that is not finite");
            // Signed types reach one step further below zero: -128 / 127 is about -1.008, which is
            // raised to -1.
            numbers[element * width + part] = scales ? std::max(number / largest, -1.0f) : number;
        }
    }
}

}  // namespace

void ReadElements(std::span<const std::uint8_t> bytes, const ElementLayout& layout,
                  std::span<float> numbers) {
    using enum ElementLayout::Component;
    switch (layout.component) {
        case Byte: return ReadAs<std::int8_t>(bytes, layout, numbers);
        case UnsignedByte: return ReadAs<std::uint8_t>(bytes, layout, numbers);
        case Short: return ReadAs<std::int16_t>(bytes, layout, numbers);
        case UnsignedShort: return ReadAs<std::uint16_t>(bytes, layout, numbers);
        case UnsignedInt: return ReadAs<std::uint32_t>(bytes, layout, numbers);
        case Float: return ReadAs<float>(bytes, layout, numbers);
    }
    throw Error("its component type is unknown");
}

Vector4 ToSrgb(const Vector4& linear) {
    return glm::convertLinearToSRGB(linear);
}

}  // namespace engine
