/*
 * Reads one font through two libraries: HarfBuzz turns text into glyph ids and places, and
 * FreeType turns those ids into pictures. Both work on the same bytes, which neither copies, so
 * the bytes must outlive every face. Open() sets up the main face for both tasks; spare faces,
 * opened when a batch first needs them, only draw.
 */
#include "engine/canvas/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb.h>

#include <algorithm>
#include <thread>

namespace engine {
namespace {

// HarfBuzz gives whole numbers, so this sets their fineness; an advance of 1024 is half an em.
constexpr int kShapingUnitsPerEm = 2048;
// A glyph with a longer side than this is treated as blank.
constexpr unsigned kMaxGlyphPixels = 512;
template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

/// The rendered glyph, bottom row first, with `margin` blank pixels round it and even sides.
GlyphBitmap CopyPadded(const FT_GlyphSlotRec& slot, int channels, int margin, float pixelsPerEm) {
    const int width = static_cast<int>(slot.bitmap.width);
    const int height = static_cast<int>(slot.bitmap.rows);
    // Even sides let HalveBgraToRgba pair up all texels: a width of 21 with a margin of 2 becomes
    // 26, while 20 becomes 24.
    GlyphBitmap padded{.size = (Vector2Int(width, height) + 2 * margin + 1) / 2 * 2,
                       .channels = channels};
    padded.texels.resize(padded.size.x * padded.size.y * channels);
    for (int row = 0; row < height; ++row) {
        // FreeType's first row is the top one, so rows are flipped: with a height of 10 and a
        // margin of 2, row 0 lands on 11 and row 9 on 2.
        const int y = margin + height - 1 - row;
        std::copy_n(slot.bitmap.buffer + row * slot.bitmap.pitch, width * channels,
                    &padded.texels[(y * padded.size.x + margin) * channels]);
    }
    // FreeType measures bitmap_top from the baseline up to the top row, so the height is
    // subtracted to reach the bottom. A column or row added for evenness lies at the right or the
    // top and is counted in the bounds.
    const Vector2 corner(slot.bitmap_left - margin, slot.bitmap_top - height - margin);
    padded.bounds =
        Rect::FromMinMax(corner / pixelsPerEm, (corner + Vector2(padded.size)) / pixelsPerEm);
    return padded;
}

GlyphBitmap HalveBgraToRgba(const GlyphBitmap& source) {
    GlyphBitmap half{.size = source.size / 2, .channels = 4, .bounds = source.bounds};
    const int pitch = source.size.x * 4;
    for (int y = 0; y < half.size.y; ++y) {
        for (int x = 0; x < half.size.x; ++x) {
            // The order swaps blue and red. The colours are premultiplied, so a plain mean of four
            // texels is right even at transparent edges.
            for (const int channel : {2, 1, 0, 3}) {
                const std::uint8_t* texel = &source.texels[2 * y * pitch + 8 * x + channel];
                half.texels.push_back((texel[0] + texel[4] + texel[pitch] + texel[pitch + 4]) / 4);
            }
        }
    }
    return half;
}

}  // namespace

// Members are destroyed in reverse order, which closes the FreeType face before its library, as
// FreeType requires. The shaper stays empty in spare faces.
struct Font::Face {
    Handle<FT_LibraryRec_, FT_Done_FreeType> library;
    Handle<FT_FaceRec_, FT_Done_Face> glyphs;
    Handle<hb_font_t, hb_font_destroy> shaper;
    Handle<hb_buffer_t, hb_buffer_destroy> buffer{hb_buffer_create()};
};

// The view is taken of owned_, which is declared before it, and not of the parameter, which has
// been moved from.
Font::Font(std::string bytes) : owned_(std::move(bytes)), bytes_(owned_) {
    Open();
}

Font::Font(std::unique_ptr<MappedFile> file) : mapped_(std::move(file)), bytes_(mapped_->Bytes()) {
    Open();
}

void Font::Open() {
    face_ = OpenFace();
    // The blob and the face may be released at the end of this method, since the HarfBuzz font
    // keeps its own references to them.
    const Handle<hb_blob_t, hb_blob_destroy> blob(
        hb_blob_create(bytes_.data(), bytes_.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const Handle<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
    face_->shaper.reset(hb_font_create(tables.get()));
    hb_font_set_scale(face_->shaper.get(), kShapingUnitsPerEm, kShapingUnitsPerEm);
}

// Each face has a rasteriser of its own, so that faces of one font can be used on several threads.
std::unique_ptr<Font::Face> Font::OpenFace() const {
    auto opened = std::make_unique<Face>();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) throw Error("the font rasteriser did not start");
    // Handed over at once, so that a throw further down still releases the library.
    opened->library.reset(library);
    // Distance fields reach as far as the canvas's shaders expect, from outlines and bitmaps alike.
    for (const char* renderer : {"sdf", "bsdf"}) {
        if (FT_Property_Set(library, renderer, "spread", &kFieldSpread)) {
            throw Error("the font rasteriser has no distance fields");
        }
    }

    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face)) {
        throw Error("not a font file");
    }
    opened->glyphs.reset(face);
    const bool colored = FT_HAS_COLOR(face) && FT_HAS_FIXED_SIZES(face);
    // Bitmap fonts offer only fixed sizes, and the last listed is taken. Outlines are set to 44
    // pixels an em, so one pixel is one texel of the field.
    if (colored ? FT_Select_Size(face, face->num_fixed_sizes - 1)
                : FT_Set_Pixel_Sizes(face, 0, kFieldTexelsPerEm)) {
        throw Error("the font has neither outlines nor colour bitmaps");
    }
    return opened;
}

Font::~Font() = default;

bool Font::IsColored() const {
    return FT_HAS_COLOR(face_->glyphs) && FT_HAS_FIXED_SIZES(face_->glyphs);
}

bool Font::Has(char32_t character) const {
    return FT_Get_Char_Index(face_->glyphs.get(), character) != 0;
}

// All calls share one buffer, so a font can shape only one run at a time. Clusters count bytes
// from the start of `text`, not of any longer string that it was cut from.
void Font::Shape(std::string_view text, bool rightToLeft, std::vector<Glyph>& glyphs) {
    hb_buffer_t* buffer = face_->buffer.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    // Digits and punctuation among right-to-left letters read as those do, whatever they are.
    if (HB_DIRECTION_IS_BACKWARD(hb_buffer_get_direction(buffer)) != rightToLeft) {
        hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    }
    // Joiners and variation selectors do their work in shaping and then leave no glyph behind.
    hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    // A ligature of letters would leave no place for a caret or for letter spacing.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END};
    // A coloured font keeps its ligatures, since emoji sequences may be joined by them.
    hb_shape(face_->shaper.get(), buffer, &noLigatures, IsColored() ? 0 : 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    constexpr float kEm = kShapingUnitsPerEm;
    // The vector may hold earlier runs already, so only the glyphs from here on are reversed.
    const std::size_t first = glyphs.size();
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, places[i].x_advance / kEm,
                          Vector2(places[i].x_offset, places[i].y_offset) / kEm});
    }
    // The shaper gives a right-to-left run as it stands on the screen, from the left.
    if (rightToLeft) std::reverse(glyphs.begin() + first, glyphs.end());
}

GlyphBitmap Font::Rasterize(std::uint32_t glyph) {
    return RasterizeWith(*face_, glyph);
}

std::vector<GlyphBitmap> Font::RasterizeAll(std::span<const std::uint32_t> glyphs) {
    // Sized beforehand, so that each thread writes to elements of its own and no lock is needed.
    std::vector<GlyphBitmap> bitmaps(glyphs.size());
    // Three glyphs get three threads and twenty get eight. None gives one, whose loop then does
    // nothing.
    const std::size_t threads = std::clamp<std::size_t>(glyphs.size(), 1, kFieldThreads);
    while (spareFaces_.size() + 1 < threads) spareFaces_.push_back(OpenFace());

    // Thread n takes every nth glyph, so that a run of hard ones is shared out.
    const auto rasterize = [&](Face& face, std::size_t first) {
        // Of twenty glyphs on eight threads, thread 1 takes 1, 9 and 17.
        for (std::size_t at = first; at < glyphs.size(); at += threads) {
            bitmaps[at] = RasterizeWith(face, glyphs[at]);
        }
    };
    {
        // The threads join when this block ends, so the bitmaps are complete before they are
        // returned. Spare faces are opened before any thread starts, as the vector must not grow
        // while they are in use.
        std::vector<std::jthread> helpers;
        for (std::size_t thread = 1; thread < threads; ++thread) {
            helpers.emplace_back(rasterize, std::ref(*spareFaces_[thread - 1]), thread);
        }
        rasterize(*face_, 0);
    }
    return bitmaps;
}

GlyphBitmap Font::RasterizeWith(Face& rasterizer, std::uint32_t glyph) const {
    FT_Face face = rasterizer.glyphs.get();
    const bool colored = IsColored();
    // Hinting would fit the outline to the pixels of this one size, though the field is drawn at
    // many. Embedded bitmaps are refused so that an outline is what gets loaded.
    const FT_Int32 flags = colored ? FT_LOAD_COLOR : FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face, glyph, flags) ||
        FT_Render_Glyph(face->glyph, colored ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_SDF)) {
        return {};
    }

    const FT_GlyphSlotRec& slot = *face->glyph;
    const FT_Bitmap& bitmap = slot.bitmap;
    // A negative pitch would mean rows stored bottom first, which CopyPadded does not read.
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pitch < 0 ||
        std::max(bitmap.width, bitmap.rows) > kMaxGlyphPixels ||
        bitmap.pixel_mode != (colored ? FT_PIXEL_MODE_BGRA : FT_PIXEL_MODE_GRAY)) {
        return {};
    }
    // This is the size before halving, which suits bounds computed before halving. The margin of 2
    // round a colour bitmap ends up as one blank texel.
    const float pixelsPerEm = face->size->metrics.y_ppem;
    // A distance field has its spread round the outline already: 128 on the edge, more inside.
    return colored ? HalveBgraToRgba(CopyPadded(slot, 4, 2, pixelsPerEm))
                   : CopyPadded(slot, 1, 0, pixelsPerEm);
}

}  // namespace engine
