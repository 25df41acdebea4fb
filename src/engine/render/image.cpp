/*
 * Does the pixel arithmetic of rectangles and images. Paste and Cropped first clip the wanted area
 * with Intersection, then hand what is left to CopyArea, which finds each row through IndexOf.
 * Rows lie one after another without padding, so a row moves as one block.
 */
#include "engine/render/image.h"

#include <algorithm>

#include "base/error.h"

namespace engine {

Color32 Color32::From(const Color& color) {
    // The cast truncates, so the added half rounds: 0.5 gives 127.5 + 0.5, stored as 128.
    const auto byte = [](float channel) { return std::uint8_t(Clamp01(channel) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

PixelRect PixelRect::Intersection(const PixelRect& other) const {
    using Wide = std::int64_t;
    const int left = std::max(x, other.x);
    const int bottom = std::max(y, other.y);
    // Summed in 64 bits, as a corner plus a size may pass the range of int; the differences
    // returned fit again, being no larger than either rectangle's sides.
    const Wide right = std::min(Wide(x) + width, Wide(other.x) + other.width);
    const Wide top = std::min(Wide(y) + height, Wide(other.y) + other.height);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, int(right - left), int(top - bottom)};
}

PixelRect PixelRect::Union(const PixelRect& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    const int left = std::min(x, other.x);
    const int bottom = std::min(y, other.y);
    return {left, bottom, std::max(x + width, other.x + other.width) - left,
            std::max(y + height, other.y + other.height) - bottom};
}

Image::Image(int width, int height, Color32 fill) : width_(width), height_(height) {
    // The sides are checked first, so the product is at most 16384 * 16384, which an int holds.
    if (std::min(width, height) < 0 || std::max(width, height) > kMaxSide ||
        width * height > kMaxPixels) {
        throw Error("an image cannot be {} x {} pixels", width, height);
    }
    const std::size_t count = std::size_t(width) * height;
    if (fill == Color32{}) {
        // Leaves the allocator's zeroed memory untouched, where assign would write each pixel.
        pixels_ = decltype(pixels_)(count);
    } else {
        pixels_.assign(count, fill);
    }
}

std::size_t Image::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw OutOfRangeError("no pixel ({}, {}) in an image of {} x {}", x, y, width_, height_);
    }
    return std::size_t(y) * width_ + x;
}

// Checks only the first pixel of each row, so callers must pass an area already clipped to both
// images.
void Image::CopyArea(const Image& source, const PixelRect& area, int toX, int toY) {
    for (int row = 0; row < area.height; ++row) {
        std::copy_n(&source.pixels_[source.IndexOf(area.x, area.y + row)], area.width,
                    &At(toX, toY + row));
    }
}

Image Image::Cropped(const PixelRect& area) const {
    Image cropped(area.width, area.height);
    const PixelRect inside = area.Intersection(Area());
    if (!inside.Empty()) cropped.CopyArea(*this, inside, inside.x - area.x, inside.y - area.y);
    return cropped;
}

void Image::Crop(const PixelRect& area) {
    if (area.Intersection(Area()) != area) {
        *this = Cropped(area);
        return;
    }
    // Each kept row moves down to its place or stays: no row is overwritten before it is moved.
    Color32* to = pixels_.data();
    for (int row = 0; row < area.height; ++row) {
        to = std::copy_n(&pixels_[IndexOf(area.x, area.y + row)], area.width, to);
    }
    // Can only shrink, since the area lies inside the image. The sides change last because IndexOf
    // reads them in the loop.
    pixels_.resize(std::size_t(area.width) * area.height);
    width_ = area.width;
    height_ = area.height;
}

void Image::Paste(const Image& source, int x, int y) {
    // In this image's coordinates; taking (x, y) away gives the source's. A 4 x 4 source at (-1,
    // 2) in a large image loses its first column: 3 x 4 pixels go to (0, 2), read from (1, 0).
    const PixelRect to = Area().Intersection({x, y, source.width_, source.height_});
    if (!to.Empty()) CopyArea(source, {to.x - x, to.y - y, to.width, to.height}, to.x, to.y);
}

// Averages blocks of 2 x 2. An odd last row or column is dropped, 5 wide giving 2; a side of 1 has
// offset 0, so its pixels count twice instead of being read past the edge.
Image Image::Halved() const {
    Image half(std::max(width_ / 2, 1), std::max(height_ / 2, 1));
    const int right = width_ > 1 ? 1 : 0;
    const int above = height_ > 1 ? width_ : 0;
    Color32* out = half.pixels_.data();
    for (int y = 0; y < half.height_; ++y) {
        const Color32* in = &pixels_[std::size_t(y) * 2 * width_];
        for (int x = 0; x < half.width_; ++x, in += 1 + right) {
            const auto mean = [&](std::uint8_t Color32::* channel) {
                return std::uint8_t((in->*channel + in[right].*channel + in[above].*channel +
                                     in[above + right].*channel + 2) /
                                    4);
            };
            *out++ = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
        }
    }
    return half;
}

Image Image::Mip(int level) const {
    // Also keeps an empty image from Halved, which would read a pixel that is not there.
    if (level <= 0 || pixels_.size() <= 1) return *this;
    return Halved().Mip(level - 1);
}

void Image::Unpremultiply() {
    for (Color32& pixel : pixels_) {
        // Alpha 0 would divide by zero, and 255 changes nothing. Otherwise 64 at alpha 128 becomes
        // (16320 + 64) / 128 = 128.
        if (pixel.a == 0 || pixel.a == 255) continue;
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = std::uint8_t(std::min((*channel * 255 + pixel.a / 2) / pixel.a, 255));
        }
    }
}

}  // namespace engine
