#pragma once

#include <optional>
#include <string>

#include "base/record.h"

namespace diorama {

/// A slider's position: a float that rounds whatever it is given, half to even.
class SlidePercent {
public:
    /// Throws OutOfRangeError for NaN and for a number beyond 32-bit integers.
    SlidePercent(float value = 0);

    operator float() const { return value_; }

private:
    float value_;
};

}  // namespace diorama

template <>
struct base::Codec<diorama::SlidePercent> {
    static void Read(const Json& json, diorama::SlidePercent& percent, ReadContext&);
    static Json Write(diorama::SlidePercent percent, JsonMode) { return JsonFloat(percent); }
};

namespace diorama {

/// The colour of one part of an avatar.
struct ColorProperty {
    std::string asset_id;
    std::string tag;  ///< "SkinColor", "HairColor", "EyeColor", "EyeBrowColor" or "MustacheColor".
    std::string select_color;  ///< As "#633c38".
    std::string left_hsv;
    std::string mid_hsv;
    std::string right_hsv;
    std::string addcolor_left_hsv;
    std::string addcolor_mid_hsv;
    std::string addcolor_right_hsv;
    std::string curve_factor;
    std::string left;
    std::string mid;
    std::string right;
    int color_type = 0;
    SlidePercent slide_percent;  ///< From 0 to 100.

    /// Whether the two look the same, whichever assets they came from.
    bool operator==(const ColorProperty& other) const;

    FIELDS(asset_id, tag, select_color, left_hsv, mid_hsv, right_hsv, addcolor_left_hsv,
           addcolor_mid_hsv, addcolor_right_hsv, curve_factor, left, mid, right, color_type,
           slide_percent)
};

/// A part's colour with its shade.
struct ColorInfo {
    std::optional<ColorProperty> firstColor;
    std::optional<ColorProperty> secondColor;

    FIELDS(firstColor, secondColor)
};

}  // namespace diorama
