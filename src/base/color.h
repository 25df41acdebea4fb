#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/math.h"

namespace base {

/// An sRGB colour with straight alpha. Channels run from 0 to 1, but nothing clamps them.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color FromVector(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

    /// Hue, saturation and value, each from 0 to 1. A value above 1 is kept.
    static Color FromHsv(const Vector3& hsv);

    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name such as "red".
    static std::optional<Color> ParseHtml(std::string_view text);

    Vector4 ToVector() const { return {r, g, b, a}; }
    Vector3 ToHsv() const;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// Upper-case digits with no "#": "RRGGBB" and "RRGGBBAA".
    std::string ToHexRgb() const;
    std::string ToHexRgba() const;

    bool operator==(const Color&) const = default;
    Color operator+(const Color& other) const { return FromVector(ToVector() + other.ToVector()); }
    Color operator-(const Color& other) const { return FromVector(ToVector() - other.ToVector()); }
    Color operator*(const Color& other) const { return FromVector(ToVector() * other.ToVector()); }
    Color operator*(float factor) const { return FromVector(ToVector() * factor); }
};

}  // namespace base
