#pragma once

#include <span>

#include "base/record.h"
#include "engine/canvas/alignment.h"
#include "engine/canvas/text/font.h"
#include "engine/canvas/text/markup.h"

namespace engine {

/// What becomes of text that does not fit its box.
BOOST_DEFINE_ENUM_CLASS(TextOverflow, Overflow, Ellipsis, Truncate)

/// How a label sets its text. Lengths are in the units of its box.
struct TextFormat {
    float size = 28;
    int weight = kRegularWeight;  ///< 400 is regular, 500 medium, 700 bold.
    bool italic = false;
    bool rich = true;  ///< Whether tags are read; see ParseMarkup.
    Alignment align = Alignment::Center;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
    int maxLines = 0;         ///< 0 for any number.
    float lineHeight = 1.3f;  ///< In ems.
    float letterSpacing = 0;

    bool operator==(const TextFormat&) const = default;
    FIELDS(size, weight, italic, rich, align, wrap, overflow, maxLines, lineHeight, letterSpacing)
};

/// The fonts that text is set in. Any may be missing.
struct FontSet {
    Ref<Font> text;
    Ref<Font> emoji;
    Ref<Font> fallback;  ///< For the scripts that the text font lacks, as Arabic and Hebrew.
};

struct PlacedGlyph {
    Font* font = nullptr;  ///< Null for a character that no font has.
    std::uint32_t id = 0;
    Vector2 pen;  ///< On the baseline.
    const TextStyle* style = nullptr;
};

/// Shapes a text once, and then measures or arranges it for any box. Lines break where the Unicode
/// line-breaking algorithm allows (at spaces, between ideographs, after hyphens), but never before
/// closing punctuation or after opening. Runs in right-to-left scripts, as a name in Arabic or
/// Hebrew, read from the right, also within left-to-right text.
class TextLayout {
public:
    void Shape(std::string_view text, const TextFormat& format, const FontSet& fonts);

    /// The size that the text needs if its lines may be `width` long.
    Vector2 Measure(float width = std::numeric_limits<float>::infinity());

    /// The glyphs that show in `box`; valid until the next call.
    std::span<const PlacedGlyph> Arrange(const Rect& box);

    /// Where the last Arrange stopped: after the last character, halfway up its line.
    Vector2 End() const { return end_; }

private:
    /// A shaped glyph, and what line breaking needs to know about it.
    struct Piece {
        Font* font = nullptr;
        std::uint32_t id = 0;
        char32_t character = 0;  ///< 0 if it goes on the piece before, as an accent does.
        std::size_t style = 0;
        float advance = 0;
        Vector2 offset;
        bool breakBefore = false;  ///< Whether a line may start with it.
        std::uint8_t level = 0;    ///< Of its direction: odd for right to left.
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0;
        float size = 0;  ///< The largest em in it.
        bool elided = false;
    };

    Font* FontFor(std::string_view element) const;
    void ShapeRun(std::string_view run, Font* font, std::size_t style, std::uint8_t level,
                  std::vector<Piece>& pieces) const;
    void FindBreaks();
    void BreakLines(float width);
    Line MakeLine(std::size_t begin, std::size_t end) const;
    void Cut(const Vector2& room);
    float HeightOfLines() const;
    void Place(std::span<const Piece> pieces, Vector2& pen);

    TextFormat format_;
    FontSet fonts_;
    std::vector<TextStyle> styles_;
    std::vector<Piece> pieces_;
    std::vector<Piece> ellipsis_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> placed_;
    std::vector<std::size_t> order_;  ///< Of the pieces of a line, as they stand on the screen.
    Vector2 end_;
};

}  // namespace engine
