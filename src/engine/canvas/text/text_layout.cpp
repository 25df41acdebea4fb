#include "engine/canvas/text/text_layout.h"

#include <linebreak.h>
#include <utf8proc.h>

#include <algorithm>
#include <mutex>
#include <numeric>

#include "base/snapshot.h"
#include "base/text.h"

namespace engine {
namespace {

/// How far the baseline lies below the middle of an ideograph, in ems.
constexpr float kBaselineDrop = 0.36f;

/// The width, in ems, of the box that stands for a character that no font has.
constexpr float kMissingAdvance = 0.8f;

/// Keeps a box that was sized to its text from wrapping it through rounding.
constexpr float kSlack = 1.0005f;

// The panels' own rules, on top of the Unicode line-breaking algorithm: no line starts with one
// of these, though the algorithm would allow it before some (the full-width tilde, the ellipsis).
constexpr std::u32string_view kClosing = U"，。、；：？！）》」』】〉”’…～·,.;:?!)]}%";
constexpr std::u32string_view kOpening = U"（《「『【〈“‘([{";

bool IsSpace(char32_t character) {
    return character == ' ' || character == '\t' || character == 0x3000 || character == '\n';
}

/// Where a line may end before each character of `text`, by the Unicode line-breaking algorithm
/// for Chinese text, tailored by the panels' rules.
std::vector<bool> BreaksBefore(std::u32string_view text) {
    static std::once_flag tables;
    std::call_once(tables, init_linebreak);
    std::vector<char> after(text.size());
    std::vector<utf32_t> points(text.begin(), text.end());
    set_linebreaks_utf32(points.data(), points.size(), "zh", after.data());
    std::vector<bool> before(text.size());
    for (std::size_t i = 1; i < text.size(); ++i) {
        const bool allowed =
            after[i - 1] == LINEBREAK_ALLOWBREAK || after[i - 1] == LINEBREAK_MUSTBREAK;
        before[i] = allowed && !IsSpace(text[i]) && kClosing.find(text[i]) == kClosing.npos &&
                    kOpening.find(text[i - 1]) == kOpening.npos;
    }
    return before;
}

char32_t FirstOf(std::string_view text) {
    return PopCodePoint(text);
}

/// What a character does to the direction of the text about it.
enum class Strength { Left, Right, Number, Neutral };

Strength StrengthOf(std::string_view element) {
    switch (utf8proc_get_property(utf8proc_int32_t(FirstOf(element)))->bidi_class) {
        case UTF8PROC_BIDI_CLASS_L: return Strength::Left;
        case UTF8PROC_BIDI_CLASS_R:
        case UTF8PROC_BIDI_CLASS_AL: return Strength::Right;
        case UTF8PROC_BIDI_CLASS_EN:
        case UTF8PROC_BIDI_CLASS_AN: return Strength::Number;
        default: return Strength::Neutral;
    }
}

/// The embedding level of each element, as the Unicode bidirectional algorithm gives it for text
/// without explicit marks: the paragraph takes the direction of its first strong character;
/// right-to-left letters are at level 1, left-to-right ones at the paragraph's even level, numbers
/// at 2 after right-to-left letters, and what is neither takes the level of the letters on both
/// sides if they agree, else the paragraph's.
std::vector<std::uint8_t> LevelsOf(std::span<const Strength> strengths) {
    const auto firstStrong = std::ranges::find_if(
        strengths, [](Strength s) { return s == Strength::Left || s == Strength::Right; });
    const bool rightToLeft = firstStrong != strengths.end() && *firstStrong == Strength::Right;
    const std::uint8_t paragraph = rightToLeft ? 1 : 0;
    const std::uint8_t left = rightToLeft ? 2 : 0;
    const Strength outside = rightToLeft ? Strength::Right : Strength::Left;

    // Numbers count as the letters before them, for the characters that are neither.
    std::vector<Strength> resolved(strengths.begin(), strengths.end());
    Strength before = outside;
    for (Strength& strength : resolved) {
        if (strength == Strength::Number)
            strength = before == Strength::Right ? Strength::Right : Strength::Left;
        else if (strength != Strength::Neutral)
            before = strength;
    }

    std::vector<std::uint8_t> levels(strengths.size(), paragraph);
    before = outside;
    for (std::size_t i = 0; i < strengths.size();) {
        if (resolved[i] != Strength::Neutral) {
            const bool number = strengths[i] == Strength::Number;
            const bool right = resolved[i] == Strength::Right;
            levels[i] = number ? (right ? 2 : left) : (right ? 1 : left);
            before = resolved[i++];
            continue;
        }
        std::size_t end = i;
        while (end < strengths.size() && resolved[end] == Strength::Neutral) ++end;
        const Strength after = end < strengths.size() ? resolved[end] : outside;
        const std::uint8_t level = before != after            ? paragraph
                                   : after == Strength::Right ? 1
                                                              : left;
        std::fill(levels.begin() + i, levels.begin() + end, level);
        i = end;
    }
    return levels;
}

}  // namespace

void TextLayout::Shape(std::string_view text, const TextFormat& format, const FontSet& fonts) {
    format_ = format;
    fonts_ = fonts;
    pieces_.clear();
    ellipsis_.clear();
    styles_.assign(1, {format.size, format.weight, format.italic});
    if (format.overflow == TextOverflow::Ellipsis) ShapeRun("...", FontFor("."), 0, 0, ellipsis_);

    // The elements of all spans, with the direction each takes in the whole text.
    const std::vector<TextSpan> spans = ParseMarkup(text, styles_.front(), format.rich);
    struct Element {
        std::string_view text;
        std::size_t style;
        Font* font;
    };
    std::vector<Element> elements;
    std::vector<Strength> strengths;
    for (const TextSpan& span : spans) {
        styles_.push_back(span.style);
        for (const std::string_view element : TextElements(span.text)) {
            elements.push_back({element, styles_.size() - 1, FontFor(element)});
            strengths.push_back(StrengthOf(element));
        }
    }
    const std::vector<std::uint8_t> levels = LevelsOf(strengths);

    // A run is shaped at once: one font, one style and one direction, within one span.
    for (std::size_t begin = 0; begin < elements.size();) {
        const Element& first = elements[begin];
        std::size_t end = begin + 1;
        std::size_t bytes = first.text.size();
        while (end < elements.size() && first.font && elements[end].font == first.font &&
               elements[end].style == first.style && levels[end] == levels[begin] &&
               elements[end].text.data() == first.text.data() + bytes) {
            bytes += elements[end++].text.size();
        }
        ShapeRun({first.text.data(), bytes}, first.font, first.style, levels[begin], pieces_);
        begin = end;
    }
    FindBreaks();
}

void TextLayout::FindBreaks() {
    std::u32string characters;
    std::vector<std::size_t> owners;  // The piece of each character.
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].character == 0) continue;
        characters += pieces_[i].character;
        owners.push_back(i);
    }
    const std::vector<bool> breaks = BreaksBefore(characters);
    for (std::size_t k = 0; k < owners.size(); ++k) pieces_[owners[k]].breakBefore = breaks[k];
}

Font* TextLayout::FontFor(std::string_view element) const {
    const char32_t first = FirstOf(element);
    if (first < ' ') return nullptr;
    const bool inText = fonts_.text && fonts_.text->Has(first);
    const bool asksForEmoji =
        first >= 0x1F000 || Contains(element, "\uFE0F") || Contains(element, "\u20E3");
    if ((asksForEmoji || !inText) && fonts_.emoji && fonts_.emoji->Has(first)) {
        return fonts_.emoji.get();
    }
    if (!inText && fonts_.fallback && fonts_.fallback->Has(first)) return fonts_.fallback.get();
    return inText ? fonts_.text.get() : nullptr;
}

void TextLayout::ShapeRun(std::string_view run, Font* font, std::size_t style, std::uint8_t level,
                          std::vector<Piece>& pieces) const {
    if (run.empty()) return;
    const float size = styles_[style].size;
    if (!font) {
        const char32_t character = run.ends_with('\n') ? '\n' : FirstOf(run);
        const bool isInvisible = character < ' ' || (character >= 0x200B && character <= 0x200F) ||
                                 (character >= 0xFE00 && character <= 0xFE0F);
        if (isInvisible && !IsSpace(character)) return;
        const float advance = character == '\n' ? 0 : kMissingAdvance * size;
        pieces.push_back(
            {.character = character, .style = style, .advance = advance, .level = level});
        return;
    }

    ScratchVector<Font::Glyph> glyphs;
    font->Shape(run, level % 2 == 1, glyphs);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Font::Glyph& glyph = glyphs[i];
        const bool starts = i == 0 || glyphs[i - 1].cluster != glyph.cluster;
        if (glyph.id == 0 && !starts) continue;
        pieces.push_back({font, glyph.id, starts ? FirstOf(run.substr(glyph.cluster)) : 0, style,
                          glyph.advance * size + (starts ? format_.letterSpacing : 0),
                          glyph.offset * size, false, level});
    }
}

TextLayout::Line TextLayout::MakeLine(std::size_t begin, std::size_t end) const {
    Line line{begin, end};
    for (std::size_t i = begin; i < end; ++i) {
        line.width += pieces_[i].advance;
        line.size = std::max(line.size, styles_[pieces_[i].style].size);
    }
    if (begin == end) line.size = format_.size;
    return line;
}

void TextLayout::BreakLines(float width) {
    lines_.clear();
    std::size_t begin = 0;
    std::size_t chance = 0;  // The last place at which the line may end.
    float used = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const char32_t character = pieces_[i].character;
        if (i > begin && pieces_[i].breakBefore) chance = i;
        used += pieces_[i].advance;
        if (character == '\n') {
            lines_.push_back(MakeLine(begin, i));
            begin = i + 1;
            used = 0;
        } else if (format_.wrap && used > width * kSlack && i > begin && character != 0 &&
                   !IsSpace(character)) {
            const std::size_t next = chance > begin ? chance : i;
            std::size_t end = next;
            while (end > begin && IsSpace(pieces_[end - 1].character)) --end;
            lines_.push_back(MakeLine(begin, end));
            begin = next;
            used = MakeLine(begin, i + 1).width;
        }
    }
    lines_.push_back(MakeLine(begin, pieces_.size()));
}

void TextLayout::Cut(const Vector2& room) {
    const bool cuts = format_.overflow != TextOverflow::Overflow;
    const std::size_t maxLines = format_.maxLines > 0 ? format_.maxLines : lines_.size();
    std::size_t kept = 1;
    for (float height = lines_[0].size; kept < std::min(lines_.size(), maxLines); ++kept) {
        height += lines_[kept].size * format_.lineHeight;
        if (cuts && height > room.y * kSlack) break;
    }
    const bool linesLost = kept < lines_.size();
    lines_.resize(kept);
    if (!cuts) return;

    float dots = 0;
    for (const Piece& piece : ellipsis_) dots += piece.advance;
    for (Line& line : lines_) {
        line.elided = line.width > room.x * kSlack || (linesLost && &line == &lines_.back());
        if (!line.elided) continue;
        line.width += dots;
        for (bool whole = true; line.end > line.begin && (line.width > room.x || !whole);) {
            line.width -= pieces_[--line.end].advance;
            whole = pieces_[line.end].character != 0;
        }
    }
}

float TextLayout::HeightOfLines() const {
    float height = 0;
    for (const Line& line : lines_) height += line.size * format_.lineHeight;
    return height;
}

Vector2 TextLayout::Measure(float width) {
    BreakLines(width);
    if (format_.maxLines > 0) lines_.resize(std::min<std::size_t>(lines_.size(), format_.maxLines));
    return {std::ranges::max(lines_, {}, &Line::width).width, HeightOfLines()};
}

std::span<const PlacedGlyph> TextLayout::Arrange(const Rect& box) {
    BreakLines(box.width);
    Cut(box.Size());
    placed_.clear();
    const Vector2 anchor = AnchorOf(format_.align);
    float top = box.Max().y - (box.height - HeightOfLines()) * (1 - anchor.y);
    for (const Line& line : lines_) {
        const float middle = top - line.size * format_.lineHeight / 2;
        Vector2 pen(box.x + (box.width - line.width) * anchor.x,
                    middle - line.size * kBaselineDrop);
        Place(std::span(pieces_).subspan(line.begin, line.end - line.begin), pen);
        if (line.elided) Place(ellipsis_, pen);
        end_ = {pen.x, middle};
        top -= line.size * format_.lineHeight;
    }
    return placed_;
}

void TextLayout::Place(std::span<const Piece> pieces, Vector2& pen) {
    // Left to right on the screen: each run of a level or higher reversed, from the highest level
    // down to the lowest odd one, so that right-to-left runs read from the right.
    order_.resize(pieces.size());
    std::iota(order_.begin(), order_.end(), std::size_t(0));
    const auto levelAt = [&](std::size_t at) { return pieces[order_[at]].level; };
    std::uint8_t highest = 0;
    for (const Piece& piece : pieces) highest = std::max(highest, piece.level);
    for (std::uint8_t level = highest; level >= 1; --level) {
        for (std::size_t begin = 0; begin < order_.size();) {
            if (levelAt(begin) < level) {
                ++begin;
                continue;
            }
            std::size_t end = begin;
            while (end < order_.size() && levelAt(end) >= level) ++end;
            std::reverse(order_.begin() + begin, order_.begin() + end);
            begin = end;
        }
    }
    for (const std::size_t at : order_) {
        const Piece& piece = pieces[at];
        if (!IsSpace(piece.character)) {
            placed_.push_back({piece.font, piece.id, pen + piece.offset, &styles_[piece.style]});
        }
        pen.x += piece.advance;
    }
}

}  // namespace engine
