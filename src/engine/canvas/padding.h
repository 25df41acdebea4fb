#pragma once

#include "base/math_codecs.h"

namespace engine {

/// Room left inside the edges of a box. In JSON it is one number for all four sides,
/// [vertical, horizontal], or [top, right, bottom, left].
struct Padding {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;

    /// Of opposite sides together.
    Vector2 Total() const { return {left + right, top + bottom}; }

    /// The sides at which reading starts.
    Vector2 Leading() const { return {left, top}; }

    Rect Inside(const Rect& box) const {
        return {box.x + left, box.y + bottom, box.width - Total().x, box.height - Total().y};
    }

    bool operator==(const Padding&) const = default;
};

}  // namespace engine

template <>
struct base::Codec<engine::Padding> {
    static void Read(const Json& json, engine::Padding& padding, ReadContext&) {
        const bool isPair = json.is_array() && json.size() == 2;
        const Vector2 pair = isPair ? FromJson<Vector2>(json) : Vector2();
        const Vector4 sides = isPair ? Vector4(pair, pair) : FromJson<Vector4>(json);
        padding = {sides[0], sides[1], sides[2], sides[3]};
    }
    static Json Write(const engine::Padding& padding, JsonMode) {
        return {padding.top, padding.right, padding.bottom, padding.left};
    }
};
