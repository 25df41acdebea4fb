#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"

namespace engine {

inline constexpr int kRegularWeight = 400;
inline constexpr int kBoldWeight = 700;

/// What tags can change within a text.
struct TextStyle {
    float size = 28;  ///< The em, in the units of the text's box.
    int weight = kRegularWeight;
    bool italic = false;
    std::optional<Color> color;  ///< None for the label's own.

    /// The colour within a label of that colour, whose alpha holds for all of it.
    Color ColorOver(const Color& label) const {
        return color ? color->WithAlpha(color->a * label.a) : label;
    }

    /// How far, in ems, the edges of glyphs lie outside the regular ones.
    float Thickening() const {
        return 0.0135f * (weight - kRegularWeight) / (kBoldWeight - kRegularWeight);
    }

    /// How far glyphs lean to the right for each unit of height.
    float Slant() const { return italic ? 0.2f : 0; }

    bool operator==(const TextStyle&) const = default;
};

/// A piece of valid UTF-8 in one style.
struct TextSpan {
    std::string text;
    TextStyle style;
};

/// Splits a text at its tags: <b>, <i>, <color=#RRGGBB>, <size=30>, <size=+4>, <size=70%>, their
/// closing forms, and <br>. Anything else in angle brackets is text, as is everything unless
/// `readTags`. Malformed UTF-8 becomes U+FFFD.
std::vector<TextSpan> ParseMarkup(std::string_view text, const TextStyle& style, bool readTags);

}  // namespace engine
