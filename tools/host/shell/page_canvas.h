#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/shell/image.h"
#include "host/shell/point.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace host {

/// A colour as 0xRRGGBBAA, not premultiplied.
using Colour = std::uint32_t;

/// A rectangle in pixels from the top left corner.
struct Box {
    float left = 0, top = 0, width = 0, height = 0;

    bool Contains(glm::vec2 pixel) const {
        return pixel.x >= left && pixel.x < left + width && pixel.y >= top &&
               pixel.y < top + height;
    }
    glm::vec2 Centre() const { return {left + width / 2, top + height / 2}; }
};

/// What the host paints over the library's frame: premultiplied RGBA, top row first, transparent
/// where nothing is painted. Shapes are anti-aliased; what falls outside is clipped.
class PageCanvas {
public:
    PageCanvas() = default;
    PageCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint8_t* Pixels() const { return pixels_.data(); }

    /// Every pixel transparent.
    void Clear();

    /// `radius` rounds the top corners, and the bottom ones unless `squareBottom`.
    void Fill(const Box& box, Colour colour, float radius = 0, bool squareBottom = false);

    /// A stroke from `from` to `to`, `thickness` pixels wide with round ends.
    void Stroke(glm::vec2 from, glm::vec2 to, float thickness, Colour colour);

    /// Lays the picture over the box, scaled to fill it and sampled bilinearly.
    void Paste(const Image& image, const Box& box);

    /// Lays `colour` over a pixel with that coverage, from 0 to 1.
    void Blend(int x, int y, Colour colour, float coverage);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

/// A font for the host's pages, shaped by HarfBuzz and drawn by FreeType. Sizes are in pixels.
class Typeface {
public:
    /// Throws std::runtime_error if the file holds no font.
    explicit Typeface(const std::filesystem::path& file);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    /// How far the text advances.
    float Measure(std::string_view text, int size);

    /// The text, cut at a character and ended with "…" if it is wider than `width`.
    std::string Fit(std::string_view text, int size, float width);

    /// Draws one line whose baseline starts at `origin`.
    void Draw(PageCanvas& canvas, std::string_view text, int size, glm::vec2 origin, Colour colour);

private:
    struct Glyph {
        unsigned index;
        glm::vec2 offset;  // From the pen, in pixels, y down.
        float advance;
    };

    /// A glyph's coverage, drawn once a size.
    struct Bitmap {
        glm::ivec2 corner;  // From the pen, y down.
        int width = 0;
        int rows = 0;
        std::vector<std::uint8_t> coverage;
    };

    const std::vector<Glyph>& Shape(std::string_view text, int size);
    const Bitmap& Render(unsigned index, int size);

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    int size_ = 0;
    std::vector<Glyph> glyphs_;
    std::map<std::pair<unsigned, int>, Bitmap> bitmaps_;
};

}  // namespace host
