#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/color.h"

namespace engine {

/// A colour as it is stored: a byte a channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    /// Clamps each channel and rounds it to the nearest byte.
    static Color32 From(const Color& color);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }

    bool operator==(const Color32&) const = default;
};

/// How a PNG is deflated. Every reader reads both alike, to the same pixels; only size and time
/// differ.
enum class PngDeflate {
    /// Adaptive filters and deflate's default level: the smallest files.
    Small,
    /// Paeth filters and run-length coding, four to five times faster. Rendered pictures of avatars
    /// and rooms grow by 12 to 30%, but a picture that repeats itself, such as an atlas of one
    /// figure's frames, to twice the size and more.
    Fast,
};

/// A rectangle of pixels from its lower left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    Vector2Int Size() const { return {width, height}; }
    bool Empty() const { return width <= 0 || height <= 0; }
    PixelRect Intersection(const PixelRect& other) const;

    /// The smallest rectangle that holds both. An empty one adds nothing.
    PixelRect Union(const PixelRect& other) const;

    bool operator==(const PixelRect&) const = default;
};

/// Adds `rect` to `rects`, joined first with each of them that `joins(kept, rect)` says it should
/// be, and then with any that the joined one now should be, so that no two of them join.
template <class Joins>
void JoinInto(std::vector<PixelRect>& rects, PixelRect rect, Joins joins) {
    for (std::size_t index = 0; index < rects.size();) {
        if (!joins(rects[index], rect)) {
            ++index;
            continue;
        }
        rect = rect.Union(rects[index]);
        rects.erase(rects.begin() + std::ptrdiff_t(index));
        index = 0;
    }
    rects.push_back(rect);
}

/// Whether a PNG's gamma chunk is applied as it is decoded. A model's textures ignore it: their
/// colours are sRGB and their other data as it stands, whatever the file says.
enum class PngGamma { Applied, Ignored };

/// Storage that comes zeroed from the system, so that a large transparent image costs nothing
/// until it is written: the system hands out big blocks as untouched pages. A pixel that is
/// value-initialised, and so all zero bytes, is left as the storage gives it; that holds only in
/// storage just allocated, so a vector of it must never grow in place after shrinking.
template <typename T>
struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    explicit ZeroedAllocator(const ZeroedAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t count) {
        if (void* storage = std::calloc(count, sizeof(T))) return static_cast<T*>(storage);
        throw std::bad_alloc();
    }
    void deallocate(T* storage, std::size_t /*count*/) noexcept { std::free(storage); }

    template <typename U>
    void construct(U* /*at*/) noexcept {
        static_assert(std::is_trivially_copyable_v<U>);
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        std::construct_at(at, std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const ZeroedAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

/// RGBA pixels in memory, row 0 at the bottom. A plain value, usable on any thread. A transparent
/// one touches its memory only where it is written.
class Image {
public:
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxPixels = 8192 * 4096;

    Image() = default;

    /// Throws Error if a side is negative or the size is beyond the limits.
    Image(int width, int height, Color32 fill = {});

    /// A PNG or a JPEG, told apart by content; bytes after its end are ignored. Throws Error if it
    /// is neither, is damaged or is beyond the limits.
    static Image Decode(std::string_view bytes, PngGamma gamma = PngGamma::Applied);

    /// Both throw Error for an empty image. A JPEG has no alpha; `quality` runs from 1 to 100.
    std::string EncodePng(PngDeflate deflate = PngDeflate::Small) const;
    std::string EncodeJpeg(int quality = 75) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelRect Area() const { return {0, 0, width_, height_}; }
    bool Empty() const { return pixels_.empty(); }

    std::span<Color32> Pixels() { return pixels_; }
    std::span<const Color32> Pixels() const { return pixels_; }

    /// Throws OutOfRangeError outside the image.
    Color32& At(int x, int y) { return pixels_[IndexOf(x, y)]; }
    Color32 At(int x, int y) const { return pixels_[IndexOf(x, y)]; }

    /// What of `area` lies outside the image is transparent black.
    Image Cropped(const PixelRect& area) const;
    /// Keeps only `area`, as Cropped gives it; in place, with no copy made, when it lies inside.
    void Crop(const PixelRect& area);

    /// Replaces pixels by those of `source`, its corner at (x, y). What falls outside is dropped.
    void Paste(const Image& source, int x, int y);

    /// Box-filtered to half the size `level` times over; no side falls below 1.
    Image Mip(int level) const;

    /// Divides colours by alpha: makes straight alpha of what blending leaves on a clear target.
    void Unpremultiply();

    bool operator==(const Image&) const = default;

private:
    std::size_t IndexOf(int x, int y) const;
    void CopyArea(const Image& source, const PixelRect& area, int toX, int toY);
    Image Halved() const;

    int width_ = 0;
    int height_ = 0;
    /// Never grows in place: see ZeroedAllocator.
    std::vector<Color32, ZeroedAllocator<Color32>> pixels_;
};

}  // namespace engine
