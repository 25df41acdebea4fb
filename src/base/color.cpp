/*
 * Converts colours between float channels, HSV and HTML text. Parsing reduces a name to its hex
 * digits and then reads those, while formatting rounds channels to bytes, so values outside 0 to 1
 * are clamped in text alone.
 */
#include "base/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/text.h"

namespace base {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "#00FFFF"},   {"black", "#000000"},     {"blue", "#0000FF"},    {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},   {"darkblue", "#0000A0"},  {"fuchsia", "#FF00FF"}, {"green", "#008000"},
    {"grey", "#808080"},   {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},    {"magenta", "#FF00FF"},
    {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},   {"orange", "#FFA500"},
    {"purple", "#800080"}, {"red", "#FF0000"},       {"silver", "#C0C0C0"},  {"teal", "#008080"},
    {"white", "#FFFFFF"},  {"yellow", "#FFFF00"},
};

// Rounds rather than truncates: 0.5 gives 127.5 and so 128, or "80".
int ToByte(float channel) {
    return static_cast<int>(std::nearbyint(Clamp01(channel) * 255));
}

}  // namespace

Color Color::FromHsv(const Vector3& hsv) {
    const auto channel = [&](float offset) {
        // The hue circle has six sectors, and the offset turns it for each channel. For hue 0 the
        // sectors are 5, 3 and 1, so red keeps the full value while green and blue drop to value *
        // (1 - saturation).
        const float sector = Repeat(offset + hsv.x * 6, 6);
        return hsv.z - hsv.z * hsv.y * Clamp01(std::min(sector, 4 - sector));
    };
    return {channel(5), channel(3), channel(1)};
}

Vector3 Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    // Greys have no hue, and returning here avoids dividing by zero.
    if (chroma == 0 || value == 0) return {0, 0, value};
    const float sector = value == r   ? (g - b) / chroma
                         : value == g ? 2 + (b - r) / chroma
                                      : 4 + (r - g) / chroma;
    // The sector is negative for reds that lean to blue: (1, 0, 0.5) gives -0.5, which Repeat
    // wraps to a hue of about 0.917.
    return {Repeat(sector / 6, 1), chroma / value, value};
}

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (!text.starts_with('#')) {
        for (const auto& [name, digits] : kNamedColors) {
            if (EqualsIgnoringCase(text, name)) return ParseHtml(digits);
        }
        return std::nullopt;
    }

    text.remove_prefix(1);
    // Up to four digits are read singly, more in pairs. Five digits fit neither 6 nor 8 and are
    // refused, as is a lone "#".
    const std::size_t width = text.size() > 4 ? 2 : 1;
    if (text.size() != 3 * width && text.size() != 4 * width) return std::nullopt;
    Vector4 channels(1);
    for (int channel = 0; !text.empty(); ++channel, text.remove_prefix(width)) {
        unsigned value = 0;
        const char* end = text.data() + width;
        if (std::from_chars(text.data(), end, value, 16).ptr != end) return std::nullopt;
        // Times 17 doubles a digit: "F" is 15 and becomes 255, the same as "FF".
        channels[channel] = (width == 1 ? value * 17 : value) / 255.0f;
    }
    return FromVector(channels);
}

std::string Color::ToHexRgb() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHexRgba() const {
    return fmt::format("{}{:02X}", ToHexRgb(), ToByte(a));
}

}  // namespace base
