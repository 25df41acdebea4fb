/*
 * Paints shapes, pictures and text on the CPU into one premultiplied RGBA buffer. Blend clips and
 * composites a single pixel, and the other painting goes through it, except that Fill writes its
 * wholly covered runs into the buffer itself. Text is first shaped into positioned glyphs, then
 * each glyph's coverage comes from a cache, or from FreeType the first time, and is blended at the
 * pen. The typeface holds one current size, one shaping buffer and one glyph list, so shaping must
 * come before rendering at that size and its result lasts until the next shaping.
 */
#include "host/shell/page_canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace host {
namespace {

constexpr float kFromFixed = 1.0F / 64;  // FreeType's and HarfBuzz's 26.6 numbers.

float Channel(Colour colour, int shift) {
    return static_cast<float>((colour >> shift) & 0xFF) / 255;
}

/// How much of a pixel a shape covers whose signed distance from its centre is `distance`.
float Coverage(float distance) {
    // The edge is spread over one pixel: a distance of -0.5 gives 1, 0 gives one half, and 0.5
    // gives 0.
    return std::clamp(0.5F - distance, 0.0F, 1.0F);
}

/// The distance from a rectangle with rounded corners, negative inside.
float RoundedDistance(glm::vec2 pixel, const Box& box, float radius, bool squareBottom) {
    const glm::vec2 half(box.width / 2, box.height / 2);
    const glm::vec2 centre = box.Centre();
    const float r = std::min({radius, half.x, half.y});
    const bool bottom = pixel.y > centre.y;
    const float corner = squareBottom && bottom ? 0 : r;
    // Measures from an inner rectangle shrunk by the corner radius, which the return takes off
    // again. For a 20 by 10 box at the origin with radius 4, pixel (0.5, 0.5) gives q = (3.5,
    // 3.5), length 4.95 and distance 0.95, so the corner pixel stays empty.
    const glm::vec2 q = glm::abs(pixel - centre) - half + glm::vec2(corner);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0F) - corner;
}

/// The byte at which the UTF-8 character that starts at or before `at` starts.
std::size_t CharacterStart(std::string_view text, std::size_t at) {
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

PageCanvas::PageCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4) {}

void PageCanvas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
}

// Source-over on premultiplied values: the new colour is scaled by its alpha and what lies below
// by the remainder. 0xFF000080 at full coverage over opaque blue gives red 128, blue 127 and alpha
// 255.
void PageCanvas::Blend(int x, int y, Colour colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    const float alpha = Channel(colour, 0) * std::min(coverage, 1.0F);
    std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    for (int channel = 0; channel < 4; ++channel) {
        const float source = channel < 3 ? Channel(colour, 24 - channel * 8) * alpha : alpha;
        const float mixed = source * 255 + pixel[channel] * (1 - alpha);
        // Capping before the half is added keeps the rounded value at 255 or less, so the byte
        // cannot wrap.
        pixel[channel] = static_cast<std::uint8_t>(std::min(mixed, 255.0F) + 0.5F);
    }
}

void PageCanvas::Paste(const Image& image, const Box& box) {
    if (image.width < 1 || image.height < 1 || box.width <= 0 || box.height <= 0) return;
    const int left = std::max(0, static_cast<int>(std::floor(box.left)));
    const int top = std::max(0, static_cast<int>(std::floor(box.top)));
    const int right = std::min(width_, static_cast<int>(std::ceil(box.left + box.width)));
    const int bottom = std::min(height_, static_cast<int>(std::ceil(box.top + box.height)));
    // Clamping repeats the border texels, since sampling near the picture's edge asks for
    // positions just outside it.
    const auto texel = [&](int x, int y, int channel) {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + channel] / 255.0F;
    };
    for (int y = top; y < bottom; ++y) {
        // Maps pixel centres to texel centres. With 2 texels over 4 pixels, the first row gives v
        // = -0.25, hence y0 = -1 and fy = 0.75. It takes floor to get this, as a plain cast would
        // round towards zero and make the fraction negative.
        const float v = (y + 0.5F - box.top) / box.height * image.height - 0.5F;
        const int y0 = static_cast<int>(std::floor(v));
        const float fy = v - y0;
        for (int x = left; x < right; ++x) {
            const float u = (x + 0.5F - box.left) / box.width * image.width - 0.5F;
            const int x0 = static_cast<int>(std::floor(u));
            const float fx = u - x0;
            float rgba[4];
            for (int c = 0; c < 4; ++c) {
                const float upper = texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx;
                const float lower = texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx;
                rgba[c] = upper * (1 - fy) + lower * fy;
            }
            const auto byte = [](float value) {
                return static_cast<Colour>(std::clamp(value, 0.0F, 1.0F) * 255 + 0.5F);
            };
            // The colour goes in as opaque and the picture's own alpha as coverage, so Blend
            // multiplies by that alpha once.
            Blend(x, y, byte(rgba[0]) << 24 | byte(rgba[1]) << 16 | byte(rgba[2]) << 8 | 0xFF,
                  rgba[3]);
        }
    }
}

void PageCanvas::Fill(const Box& box, Colour colour, float radius, bool squareBottom) {
    const int left = std::max(0, static_cast<int>(std::floor(box.left)));
    const int top = std::max(0, static_cast<int>(std::floor(box.top)));
    const int right = std::min(width_, static_cast<int>(std::ceil(box.left + box.width)));
    const int bottom = std::min(height_, static_cast<int>(std::ceil(box.top + box.height)));
    // The same cap as in RoundedDistance, so the direct runs and the measured corners agree on
    // where the rounding ends.
    const float r = std::min({radius, box.width / 2, box.height / 2});

    // Most of a box is wholly covered: there the colour is laid by integer arithmetic, or copied
    // where it is opaque, and only the edges and corners are measured.
    const auto alpha = static_cast<std::uint32_t>(colour & 0xFF);
    std::array<std::uint8_t, 4> source{};
    for (int channel = 0; channel < 3; ++channel) {
        source[channel] = static_cast<std::uint8_t>(
            (((colour >> (24 - channel * 8)) & 0xFF) * alpha + 127) / 255);
    }
    source[3] = static_cast<std::uint8_t>(alpha);
    // A premultiplied channel is at most alpha and the kept part at most 255 - alpha, so their sum
    // fits a byte. White at alpha 128 over white gives 128 + 127 = 255.
    const std::uint32_t keep = 255 - alpha;

    for (int y = top; y < bottom; ++y) {
        const float middle = y + 0.5F;
        // Rows that the box covers just partly in height fail this and are measured pixel by
        // pixel.
        const bool inRow = y >= box.top && y + 1 <= box.top + box.height;
        // Between the rounded corners, a row is covered all along but for its two ends.
        const bool straight =
            inRow && y >= box.top + r && (squareBottom || y + 1 <= box.top + box.height - r);
        const float inset = straight ? 0 : r;
        // An empty run at the right end means that the whole row is measured.
        int spanLeft = right, spanRight = right;
        if (inRow) {
            // Rounding inwards leaves partly covered columns out of the run. A straight row from
            // 2.5 to 12.5 lays columns 3 to 11 directly and measures 2 and 12.
            spanLeft = std::clamp(static_cast<int>(std::ceil(box.left + inset)), left, right);
            spanRight = std::clamp(static_cast<int>(std::floor(box.left + box.width - inset)),
                                   spanLeft, right);
        }
        for (int x = left; x < right; ++x) {
            // Jumps over the run, which is laid below; blending it here as well would apply a
            // translucent colour twice.
            if (x == spanLeft) x = spanRight;
            if (x >= right) break;
            const glm::vec2 pixel(x + 0.5F, middle);
            Blend(x, y, colour, Coverage(RoundedDistance(pixel, box, radius, squareBottom)));
        }
        std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_ * 4;
        std::uint8_t* from = row + static_cast<std::size_t>(spanLeft) * 4;
        std::uint8_t* to = row + static_cast<std::size_t>(spanRight) * 4;
        if (alpha == 255) {
            for (std::uint8_t* pixel = from; pixel < to; pixel += 4)
                std::copy_n(source.data(), 4, pixel);
            continue;
        }
        for (std::uint8_t* pixel = from; pixel < to; ++pixel) {
            // The run starts on a pixel boundary, so the remainder is the channel. Alpha takes the
            // same formula as the colours because the buffer is premultiplied.
            const auto channel = static_cast<std::size_t>(pixel - from) % 4;
            *pixel = static_cast<std::uint8_t>(source[channel] + (*pixel * keep + 127) / 255);
        }
    }
}

void PageCanvas::Stroke(glm::vec2 from, glm::vec2 to, float thickness, Colour colour) {
    // Half the thickness plus a pixel of margin, so that the soft edge is not cut off.
    const float reach = thickness / 2 + 1;
    const glm::vec2 low = glm::min(from, to) - reach;
    const glm::vec2 high = glm::max(from, to) + reach;
    const glm::vec2 along = to - from;
    // This is the squared length. The lower bound avoids dividing by zero when both ends coincide,
    // which then draws a round dot.
    const float length = std::max(glm::dot(along, along), 1e-6F);
    for (int y = std::max(0, int(low.y)); y < std::min(height_, int(high.y) + 1); ++y) {
        for (int x = std::max(0, int(low.x)); x < std::min(width_, int(high.x) + 1); ++x) {
            const glm::vec2 pixel(x + 0.5F, y + 0.5F);
            // Clamping to the segment is what makes the ends round. From (0, 0) to (10, 0) at
            // thickness 4, pixel centre (11.5, 0.5) is measured from the end point: 1.58 - 2 =
            // -0.42, a coverage of 0.92.
            const float t = std::clamp(glm::dot(pixel - from, along) / length, 0.0F, 1.0F);
            const float distance = glm::distance(pixel, from + along * t) - thickness / 2;
            Blend(x, y, colour, Coverage(distance));
        }
    }
}

Typeface::Typeface(const std::filesystem::path& file) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
        // The destructor does not run when a constructor throws, so the library is released here.
        FT_Done_FreeType(library_);
        throw std::runtime_error(file.string() + ": no font can be read from it");
    }
    font_ = hb_ft_font_create_referenced(face_);
    buffer_ = hb_buffer_create();
}

Typeface::~Typeface() {
    // Released in reverse order of creation: the HarfBuzz font uses the face, and the face belongs
    // to the library.
    hb_buffer_destroy(buffer_);
    hb_font_destroy(font_);
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

const std::vector<Typeface::Glyph>& Typeface::Shape(std::string_view text, int size) {
    if (size != size_) {
        FT_Set_Pixel_Sizes(face_, 0, size);
        // HarfBuzz keeps its own scale for the face and must be told that the size has changed, or
        // advances would stay at the old one.
        hb_ft_font_changed(font_);
        size_ = size;
    }
    // The reset also drops the script and direction guessed for the last text, which the guess
    // below would otherwise leave as they are.
    hb_buffer_reset(buffer_);
    hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), 0,
                       static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(font_, buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    glyphs_.clear();
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds the font's glyph index, not a Unicode value. HarfBuzz's y
        // points up, hence the minus; an advance of 640 becomes 10 pixels.
        glyphs_.push_back({infos[i].codepoint,
                           glm::vec2(positions[i].x_offset, -positions[i].y_offset) * kFromFixed,
                           positions[i].x_advance * kFromFixed});
    }
    return glyphs_;
}

float Typeface::Measure(std::string_view text, int size) {
    float width = 0;
    for (const Glyph& glyph : Shape(text, size)) width += glyph.advance;
    return width;
}

std::string Typeface::Fit(std::string_view text, int size, float width) {
    if (Measure(text, size) <= width) return std::string(text);
    constexpr std::string_view kEllipsis = "…";
    std::size_t end = text.size();
    while (end > 0) {
        // Steps back a whole character, so a multi-byte one is never split: "né" is cut to "n…".
        // The cut text is shaped anew each time, as shaping can depend on neighbouring glyphs.
        end = CharacterStart(text, end - 1);
        std::string cut = std::string(text.substr(0, end)) + std::string(kEllipsis);
        if (Measure(cut, size) <= width) return cut;
    }
    // Reached when even the ellipsis is too wide, or the text is empty and the width negative, so
    // the result can exceed `width`.
    return std::string(kEllipsis);
}

const Typeface::Bitmap& Typeface::Render(unsigned index, int size) {
    // The entry is made before loading, so a glyph that fails to load stays cached as an empty
    // bitmap, draws nothing and is not tried again.
    const auto [found, added] = bitmaps_.try_emplace({index, size});
    Bitmap& bitmap = found->second;
    // Shaping has set the size.
    if (!added || FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) return bitmap;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& drawn = slot->bitmap;
    bitmap.corner = {slot->bitmap_left, -slot->bitmap_top};
    bitmap.width = static_cast<int>(drawn.width);
    bitmap.rows = static_cast<int>(drawn.rows);
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
    for (int row = 0; row < bitmap.rows; ++row) {
        // FreeType's rows may be padded, with pitch as the step between them, so they are copied
        // one by one into a tight array.
        const std::uint8_t* line = drawn.buffer + static_cast<std::ptrdiff_t>(row) * drawn.pitch;
        std::copy_n(line, bitmap.width,
                    &bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width]);
    }
    return bitmap;
}

void Typeface::Draw(PageCanvas& canvas, std::string_view text, int size, glm::vec2 origin,
                    Colour colour) {
    glm::vec2 pen = origin;
    for (const Glyph& glyph : Shape(text, size)) {
        const Bitmap& bitmap = Render(glyph.index, size);
        // Only the drawn position is rounded; the pen keeps its fraction, so rounding errors do
        // not add up. From 10.4, an advance of 7.4 places the glyphs at 10 and 18.
        const glm::ivec2 corner = glm::ivec2(glm::round(pen + glyph.offset)) + bitmap.corner;
        for (int row = 0; row < bitmap.rows; ++row) {
            for (int column = 0; column < bitmap.width; ++column) {
                const std::uint8_t value =
                    bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + column];
                if (value) canvas.Blend(corner.x + column, corner.y + row, colour, value / 255.0F);
            }
        }
        pen.x += glyph.advance;
    }
}

}  // namespace host
