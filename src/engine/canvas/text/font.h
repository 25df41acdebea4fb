#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/ref.h"
#include "engine/canvas/text/distance_field.h"

namespace engine {

/// The resolution of the distance fields of glyphs.
inline constexpr int kFieldTexelsPerEm = 44;

/// One face of a font file: outlines, or colour bitmaps as emoji fonts have.
class Font : public Object {
public:
    /// Lengths are in ems.
    struct Glyph {
        std::uint32_t id = 0;       ///< 0 if the font has none for the character.
        std::uint32_t cluster = 0;  ///< The byte of the text at which its character starts.
        float advance = 0;
        Vector2 offset;
    };

    /// Throws Error if the bytes are no font.
    explicit Font(std::string bytes);
    /// The same, reading a font file in place: a large one then takes no heap.
    explicit Font(std::unique_ptr<MappedFile> file);
    ~Font() override;

    bool IsColored() const;
    bool Has(char32_t character) const;

    /// Appends the glyphs of a run of UTF-8 in the order of its characters, with kerning, joined
    /// letters and emoji. Its script and language are guessed from its characters; `rightToLeft`
    /// says which way it reads, as its place in the text decides.
    void Shape(std::string_view text, bool rightToLeft, std::vector<Glyph>& glyphs);

    /// A distance field, or RGBA if the font is coloured. Empty for a blank or broken glyph.
    GlyphBitmap Rasterize(std::uint32_t glyph);

private:
    struct Face;

    void Open();

    std::string owned_;
    std::unique_ptr<MappedFile> mapped_;
    std::string_view bytes_;  // Of one of the two.
    std::unique_ptr<Face> face_;
};

}  // namespace engine
