#pragma once

#include "base/color.h"
#include "base/record.h"
#include "engine/render/image.h"

namespace diorama {

/// A colour as documents hold it. Channels are meant to run from 0 to 255; of any other number only
/// the low eight bits count.
struct ColorParam {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    FIELDS(r, g, b, a)

    static ColorParam From(const Color& color) { return From(engine::Color32::From(color)); }
    static ColorParam From(const engine::Color32& color) {
        return {color.r, color.g, color.b, color.a};
    }

    Color ToColor() const { return ToColor32().ToColor(); }
    engine::Color32 ToColor32() const {
        return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)};
    }

    /// Transparent black, which stands for "no colour was chosen".
    bool isBlack() const { return *this == ColorParam(); }

    bool operator==(const ColorParam&) const = default;
};

}  // namespace diorama
