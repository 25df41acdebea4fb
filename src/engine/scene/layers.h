#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/record.h"

namespace engine {

inline constexpr int kLayerCount = 32;

/// The number of the layer, or -1 if there is none of that name. Case matters.
int NameToLayer(std::string_view name);

/// Nothing for a number that has no name.
std::string_view LayerToName(int layer);

/// A set of layers. In JSON it is a list of their names, or the bits as a number (-1 for all).
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {~0u}; }

    /// Unknown names, and numbers out of range, are ignored.
    static LayerMask Of(std::initializer_list<std::string_view> names);
    static constexpr LayerMask OfLayer(int layer) {
        return {layer >= 0 && layer < kLayerCount ? 1u << layer : 0u};
    }

    constexpr bool Has(int layer) const { return (bits & OfLayer(layer).bits) != 0; }

    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace engine

template <>
struct base::Codec<engine::LayerMask> {
    static void Read(const Json& json, engine::LayerMask& mask, ReadContext&);
    static Json Write(engine::LayerMask mask, JsonMode) { return mask.bits; }
};
