/*
 * Rounds and range-checks slider positions, and compares colours by look. The constructor and the
 * JSON reader use the same range test but report a failure in their own ways.
 */
#include "services/users/color_property.h"

#include <cmath>
#include <tuple>

namespace diorama {
namespace {

bool FitsInt(float value) {
    // The upper bound is excluded because 2^31 is one more than the largest 32-bit integer, while
    // -2^31 still fits. NaN fails both comparisons.
    return value >= -0x1p31F && value < 0x1p31F;
}

// Ties references, without copying, so the colour must outlive the result. The asset_id is left
// out on purpose of equality; a new field that affects the look belongs here.
auto Look(const ColorProperty& color) {
    return std::tie(color.tag, color.select_color, color.slide_percent, color.left_hsv,
                    color.mid_hsv, color.right_hsv, color.addcolor_left_hsv, color.addcolor_mid_hsv,
                    color.addcolor_right_hsv, color.curve_factor, color.left, color.mid,
                    color.right, color.color_type);
}

}  // namespace

// Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
SlidePercent::SlidePercent(float value) : value_(std::nearbyint(value)) {
    if (!FitsInt(value)) throw OutOfRangeError("{} is no position of a slider", value);
}

bool ColorProperty::operator==(const ColorProperty& other) const {
    return Look(*this) == Look(other);
}

}  // namespace diorama

void base::Codec<diorama::SlidePercent>::Read(const Json& json, diorama::SlidePercent& percent,
                                              ReadContext&) {
    const auto value = FromJson<float>(json);
    // Tested before the assignment below, whose implicit constructor would throw OutOfRangeError
    // instead of an error about the JSON.
    if (!diorama::FitsInt(value)) detail::ThrowUnexpected(json, "a percentage");
    percent = value;
}
