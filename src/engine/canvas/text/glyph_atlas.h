#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/text/text_layout.h"
#include "engine/render/texture.h"

namespace engine {

struct GlyphCorner {
    Vector2 position;
    Vector2 uv;
};

/// What the graphics that are about to build their triangles will ask the atlas for.
struct AtlasWants {
    std::vector<PlacedGlyph> glyphs;
    std::vector<std::string_view> icons;  ///< Good while the graphics that name them are unchanged.

    void Clear() {
        glyphs.clear();
        icons.clear();
    }
};

struct AtlasGlyph {
    Rect bounds;  ///< In ems from the pen.
    Rect uv;
    float fieldRange = 0;  ///< The ems from a texel of 0 to one of 1.
    bool colored = false;

    bool IsBlank() const { return bounds.width <= 0; }

    /// Clockwise from the lower left.
    std::array<GlyphCorner, 4> Corners(const Vector2& pen, float size, float slant) const;
};

/// The app's fonts, and the one texture that holds every glyph and icon in use: distance fields in
/// alpha, and emoji premultiplied. Each is drawn into it when it is first asked for.
class GlyphAtlas {
public:
    static GlyphAtlas& Get();

    /// The built-in resources "Fonts/Default.ttc" and "Fonts/Emoji.ttf", and "Fonts/Fallback.ttf"
    /// where the pack has it.
    const FontSet& Fonts();

    const Ref<Texture>& GetTexture();

    /// With no font, the box that stands for a missing character. Blank while the atlas is full.
    const AtlasGlyph& GlyphOf(Font* font, std::uint32_t id);
    const AtlasGlyph& IconOf(const std::string& nameOrPath);

    /// Draws in those of `glyphs` that it lacks, as GlyphOf would in turn, and in the same places,
    /// but with the glyphs of a font shared among a few threads.
    void Prepare(std::span<const PlacedGlyph> glyphs);

    /// Draws the glyphs and icons that it lacks, as Prepare does, but puts none in the texture yet:
    /// GlyphOf, IconOf and Prepare put each in when they meet it, where it would have gone
    /// otherwise. So what several graphics first show in a frame is drawn together, on a few
    /// threads.
    void DrawAhead(std::span<const PlacedGlyph> glyphs,
                   std::span<const std::string_view> icons = {});

    /// Whether something found no room since the last call.
    bool TakeOverflow() { return std::exchange(overflowed_, false); }

    /// Empties it. What was built from an earlier generation must be built again.
    void StartAfresh();
    int Generation() const { return generation_; }

private:
    using GlyphKey = std::pair<const Font*, std::uint32_t>;

    AtlasGlyph Add(const GlyphBitmap& bitmap, int texelsPerEm);
    /// The one drawn ahead, which it forgets, or else one drawn now.
    GlyphBitmap TakeDrawn(Font& font, std::uint32_t id);
    std::optional<Vector2Int> Allocate(const Vector2Int& size);

    /// A row of cells, filled from the left.
    struct Shelf {
        Vector2Int next;
        int height = 0;
    };

    std::optional<FontSet> fonts_;
    Ref<Texture> texture_;
    std::map<GlyphKey, AtlasGlyph> glyphs_;
    /// Drawn by DrawAhead and not yet met; they stay good when the atlas starts afresh.
    std::map<GlyphKey, GlyphBitmap> drawnAhead_;
    std::map<std::string, GlyphBitmap, std::less<>> iconsAhead_;
    std::map<std::string, AtlasGlyph, std::less<>> icons_;
    std::vector<Shelf> shelves_;
    int generation_ = 0;
    bool overflowed_ = false;
};

}  // namespace engine
