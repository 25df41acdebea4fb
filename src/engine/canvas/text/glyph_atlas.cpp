/*
 * Keeps glyphs and icons as cells of one texture, each drawn when first asked for and then found
 * by its key. Drawing and placing are separate steps: DrawAhead only makes bitmaps on several
 * threads, and these wait until TakeDrawn or IconOf claims them for Add, which finds a cell and
 * uploads. When no cell is left, Add notes the overflow and yields a blank entry. StartAfresh
 * forgets all cells and raises the generation.
 */
#include "engine/canvas/text/glyph_atlas.h"

#include <algorithm>

#include "base/global.h"
#include "base/log.h"
#include "engine/canvas/text/icon.h"
#include "engine/scene/assets.h"

namespace engine {
namespace {

/// Room for about 1,400 ideographs.
constexpr int kAtlasSide = 2048;

/// Cells of about the same height share a shelf.
constexpr int kShelfStep = 4;

/// An icon's square stands on the baseline; a character hangs a little below it.
constexpr float kDescent = 0.14f;

// A font file is large, CJK and emoji ones above all, and is read in place where it can be.
Ref<Object> ImportFont(Import& import) {
    if (const auto file = import.library.PlainFile(import.file)) {
        return New<Font>(std::make_unique<MappedFile>(*file));
    }
    return New<Font>(import.Bytes());
}

[[maybe_unused]] const bool kImporterRegistered = RegisterImporter(TypeOf<Font>(), ImportFont);

// A font that cannot be loaded gives null either way; `required` decides only whether that is
// logged.
Ref<Font> LoadFont(std::string_view address, bool required = true) {
    try {
        return BuiltInResources().Load<Font>(address);
    } catch (const AssetError& error) {
        if (required) Log::Warning("Text is set without a font: {}", error.what());
        return nullptr;
    }
}

Image ToImage(const GlyphBitmap& bitmap) {
    Image image(bitmap.size.x, bitmap.size.y);
    const std::uint8_t* texel = bitmap.texels.data();
    for (Color32& pixel : image.Pixels()) {
        // A distance goes into the alpha of a white pixel, while colours are copied as they are.
        pixel = bitmap.channels == 1 ? Color32{255, 255, 255, texel[0]}
                                     : Color32{texel[0], texel[1], texel[2], texel[3]};
        texel += bitmap.channels;
    }
    return image;
}

}  // namespace

std::array<GlyphCorner, 4> AtlasGlyph::Corners(const Vector2& pen, float size, float slant) const {
    const auto at = [&](const Vector2& share) {
        const Vector2 offset = (bounds.Min() + bounds.Size() * share) * size;
        // The slant pushes a point sideways by its height above the pen: at 0.2, a corner 10 up
        // moves 2 to the right, and one below the pen moves left. The texture coordinates stay
        // upright.
        return GlyphCorner{pen + offset + Vector2(offset.y * slant, 0),
                           uv.Min() + uv.Size() * share};
    };
    return {at({0, 0}), at({0, 1}), at({1, 1}), at({1, 0})};
}

GlyphAtlas& GlyphAtlas::Get() {
    return Global<GlyphAtlas>::Get();
}

const FontSet& GlyphAtlas::Fonts() {
    // Tried only once: a font that failed stays null in the set and is not looked for again.
    if (!fonts_) {
        fonts_ = {LoadFont("Fonts/Default.ttc"), LoadFont("Fonts/Emoji.ttf"),
                  LoadFont("Fonts/Fallback.ttf", false)};
    }
    return *fonts_;
}

const Ref<Texture>& GlyphAtlas::GetTexture() {
    if (!texture_) {
        // Only the cells are ever sampled, so the rest is left undefined on the GPU.
        texture_ = Texture::Unfilled({kAtlasSide, kAtlasSide});
        texture_->SetName("Glyphs");
    }
    return texture_;
}

const AtlasGlyph& GlyphAtlas::GlyphOf(Font* font, std::uint32_t id) {
    const auto [entry, isNew] = glyphs_.try_emplace({font, id});
    AtlasGlyph& glyph = entry->second;
    // A null font stands for a character that no font has. Its picture comes from icons_, a
    // separate map, so filling that leaves the reference into glyphs_ valid.
    if (isNew) glyph = font ? Add(TakeDrawn(*font, id), kFieldTexelsPerEm) : IconOf("missing");
    // Lowers this copy only; the icon's own entry stays on the baseline.
    if (isNew && !font) glyph.bounds.y -= kDescent;
    return glyph;
}

void GlyphAtlas::Prepare(std::span<const PlacedGlyph> glyphs) {
    // Those it lacks, each once, in the order GlyphOf would meet them.
    std::vector<GlyphKey> missing;
    for (const PlacedGlyph& placed : glyphs) {
        const GlyphKey key{placed.font, placed.id};
        if (placed.font && !glyphs_.contains(key) &&
            std::ranges::find(missing, key) == missing.end()) {
            missing.push_back(key);
        }
    }
    // A single glyph is left to GlyphOf, as a batch would gain nothing.
    if (missing.size() < 2) return;

    DrawAhead(glyphs);
    // Cells are given out in the order of the text, whatever order the batch was drawn in. A blank
    // glyph gets an entry too, so it is not drawn again.
    for (const PlacedGlyph& placed : glyphs) {
        const GlyphKey key{placed.font, placed.id};
        if (placed.font && !glyphs_.contains(key)) {
            glyphs_[key] = Add(TakeDrawn(*placed.font, placed.id), kFieldTexelsPerEm);
        }
    }
}

void GlyphAtlas::DrawAhead(std::span<const PlacedGlyph> glyphs,
                           std::span<const std::string_view> icons) {
    std::vector<std::string_view> lackingIcons;
    for (const std::string_view icon : icons) {
        if (!icons_.contains(icon) && !iconsAhead_.contains(icon) &&
            std::ranges::find(lackingIcons, icon) == lackingIcons.end()) {
            lackingIcons.push_back(icon);
        }
    }
    if (lackingIcons.size() >= 2) {
        std::vector<std::optional<GlyphBitmap>> drawn = RasterizeIcons(lackingIcons, kFieldThreads);
        for (std::size_t at = 0; at < lackingIcons.size(); ++at) {
            // An icon that yielded no bitmap is skipped here, and IconOf draws it when it is asked
            // for.
            if (drawn[at]) iconsAhead_.emplace(lackingIcons[at], std::move(*drawn[at]));
        }
    }

    // Those it lacks, each once, drawn and not yet met.
    std::map<Font*, std::vector<std::uint32_t>> lacking;
    // Counts across all fonts, so one glyph from each of two fonts is enough to go on.
    std::size_t count = 0;
    for (const PlacedGlyph& placed : glyphs) {
        const GlyphKey key{placed.font, placed.id};
        if (!placed.font || glyphs_.contains(key) || drawnAhead_.contains(key)) continue;
        std::vector<std::uint32_t>& ids = lacking[placed.font];
        if (std::ranges::find(ids, placed.id) != ids.end()) continue;
        ids.push_back(placed.id);
        ++count;
    }
    // One alone is drawn when it is met, with no thread to wait for.
    if (count < 2) return;

    for (const auto& [font, ids] : lacking) {
        std::vector<GlyphBitmap> drawn = font->RasterizeAll(ids);
        for (std::size_t at = 0; at < ids.size(); ++at) {
            drawnAhead_[{font, ids[at]}] = std::move(drawn[at]);
        }
    }
}

// Hands each waiting bitmap out once and drops it from the map, since its texels live in the
// texture afterwards.
GlyphBitmap GlyphAtlas::TakeDrawn(Font& font, std::uint32_t id) {
    const auto drawn = drawnAhead_.find({&font, id});
    if (drawn == drawnAhead_.end()) return font.Rasterize(id);
    GlyphBitmap bitmap = std::move(drawn->second);
    drawnAhead_.erase(drawn);
    return bitmap;
}

const AtlasGlyph& GlyphAtlas::IconOf(const std::string& nameOrPath) {
    const auto [entry, isNew] = icons_.try_emplace(nameOrPath);
    if (!isNew) return entry->second;
    if (const auto drawn = iconsAhead_.find(nameOrPath); drawn != iconsAhead_.end()) {
        // The bitmap must be uploaded before the erase, which destroys it.
        entry->second = Add(drawn->second, kIconTexelsPerEm);
        iconsAhead_.erase(drawn);
    } else {
        entry->second = Add(RasterizeIcon(nameOrPath), kIconTexelsPerEm);
    }
    return entry->second;
}

// References from GlyphOf and IconOf dangle after this. Bitmaps still waiting are kept, as they
// have no place in the texture yet.
void GlyphAtlas::StartAfresh() {
    glyphs_.clear();
    icons_.clear();
    shelves_.clear();
    ++generation_;
}

AtlasGlyph GlyphAtlas::Add(const GlyphBitmap& bitmap, int texelsPerEm) {
    // A blank glyph, such as a space, takes no cell and is no overflow.
    if (bitmap.texels.empty()) return {};
    const std::optional<Vector2Int> corner = Allocate(bitmap.size);
    overflowed_ |= !corner;
    // The caller stores this blank entry, so the glyph stays invisible until StartAfresh clears
    // the maps.
    if (!corner) return {};
    GetTexture()->SetPixels(ToImage(bitmap), corner->x, corner->y);

    // The quad ends at the centres of the outermost texels, so no neighbour is ever sampled.
    const Vector2 size = bitmap.size;
    // Half a texel, in ems. The bounds shrink by as much as the texture coordinates: a cell 50
    // wide at 100 is sampled from 100.5 to 149.5, so the picture keeps its scale.
    const Vector2 inset = bitmap.bounds.Size() / size / 2.0f;
    const Vector2 min = Vector2(*corner) + 0.5f;
    // The third value is the width in ems of the field's whole range, from far outside to far
    // inside: 12 texels of 44, or about 0.27, for a glyph.
    return {Rect::FromMinMax(bitmap.bounds.Min() + inset, bitmap.bounds.Max() - inset),
            Rect::FromMinMax(min / float{kAtlasSide}, (min + size - 1.0f) / float{kAtlasSide}),
            2.0f * kFieldSpread / texelsPerEm, bitmap.channels == 4};
}

std::optional<Vector2Int> GlyphAtlas::Allocate(const Vector2Int& size) {
    // Rounded up to a multiple of 4, so heights from 45 to 48 share shelves of 48.
    const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
    auto shelf = std::ranges::find_if(shelves_, [&](const Shelf& each) {
        return each.height == height && each.next.x + size.x <= kAtlasSide;
    });
    if (shelf == shelves_.end()) {
        // A new shelf starts on top of the last, so shelves_ must stay in order from the bottom
        // up. Only a shelf of exactly the rounded height is reused, even if a taller one has room.
        const int bottom = shelves_.empty() ? 0 : shelves_.back().next.y + shelves_.back().height;
        if (bottom + height > kAtlasSide) return std::nullopt;
        shelf = shelves_.insert(shelf, {{0, bottom}, height});
    }
    // Returns the free corner and moves it past the new cell.
    return std::exchange(shelf->next, shelf->next + Vector2Int(size.x, 0));
}

}  // namespace engine
