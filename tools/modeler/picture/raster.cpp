/*
 * Draws outlines with soft edges on a grid of pixels and encodes the result as PNG. For each
 * figure, a DistanceField first records how far the nearby pixels are from the outline and where
 * rows cross it. Raster::Draw then turns distance and winding into coverage, asks the paint for a
 * colour and lets Put blend it into the pixel. The window, the field and the drawing loop depend
 * on the same reach, so they must change together.
 */
#include "modeler/picture/raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace modeler {
namespace {

void Put(Vector4& pixel, const Vector4& color, float coverage, Blending blending) {
    const float alpha = color.w * coverage;
    const Vector3 below = pixel, above = color;
    switch (blending) {
        case Blending::Over: {
            // A pixel that stays clear takes the colour too, so that filtering shows no dark rim.
            const float total = alpha + pixel.w * (1 - alpha);
            // With an alpha of 0.5 over a pixel of alpha 0.5, the total is 0.75 and the new colour
            // weighs 0.5 / 0.75, about 0.67.
            pixel = {glm::mix(below, above, total > 0 ? alpha / total : 1), total};
            break;
        }
        case Blending::Inside: pixel = {glm::mix(below, above, alpha), pixel.w}; break;
        case Blending::Multiply: pixel = {glm::mix(below, below * above, alpha), pixel.w}; break;
        case Blending::Erase: pixel.w *= 1 - alpha; break;
    }
}

/// The pixels from `min` up to but not including `max`.
struct Window {
    Vector2Int min, max;

    static Window Around(const Vector2& a, const Vector2& b, float margin, const Vector2& size) {
        return {glm::clamp(glm::floor(glm::min(a, b) - margin), Vector2(), size),
                glm::clamp(glm::ceil(glm::max(a, b) + margin), Vector2(), size)};
    }
    // Counts row by row from the window's corner. For x at `min` and y at `max` it gives the
    // number of pixels in the window, which is how DistanceField sizes its arrays.
    int IndexOf(int x, int y) const { return (y - min.y) * (max.x - min.x) + x - min.x; }
};

/// How far each pixel of a window is from an outline, up to `reach`, and whether it is inside.
class DistanceField {
public:
    DistanceField(const std::vector<Vector2>& points, bool closed, const Window& window,
                  float reach, const Vector2& size)
        : window_(window),
          distances_(window.IndexOf(window.min.x, window.max.y), reach),
          crossings_(distances_.size()) {
        for (std::size_t index = 0; index < points.size(); ++index) {
            const Vector2 from = points[index], to = points[(index + 1) % points.size()];
            if (closed || index + 1 < points.size()) {
                // Uses the same reach and size as the window of the whole figure, and so stays
                // within it; a larger margin here would write outside the arrays.
                Measure(from, to, Window::Around(from, to, reach, size));
            }
            Cross(from, to);
        }
    }

    float Distance(int x, int y) const { return distances_[window_.IndexOf(x, y)]; }

    /// Summed along a row, it is not zero inside the outline.
    int Crossings(int x, int y) const { return crossings_[window_.IndexOf(x, y)]; }

private:
    void Measure(const Vector2 from, const Vector2 to, const Window near) {
        // The dot product with `pull` gives the place along the edge, from 0 at `from` to 1 at
        // `to`. The lower bound covers an edge of no length, which is then measured as a point.
        const Vector2 way = to - from, pull = way / std::max(glm::dot(way, way), 1e-12f);
        for (int y = near.min.y; y < near.max.y; ++y) {
            for (int x = near.min.x; x < near.max.x; ++x) {
                const Vector2 offset = Vector2(x, y) + 0.5f - from;
                float& distance = distances_[window_.IndexOf(x, y)];
                distance =
                    fminf(distance, glm::length(offset - way * Clamp01(glm::dot(offset, pull))));
            }
        }
    }

    void Cross(const Vector2 from, const Vector2 to) {
        for (int y = window_.min.y; y < window_.max.y; ++y) {
            const float level = y + 0.5f;
            // Counting a level equal to `y` on one side only makes a corner shared by two edges
            // count once. It also skips level edges, for which the division below would be by
            // zero.
            if ((from.y <= level) == (to.y <= level)) continue;
            const float at = glm::mix(from.x, to.x, (level - from.y) / (to.y - from.y));
            // The first pixel whose centre is not left of the crossing: 3.2 gives pixel 3, with
            // its centre at 3.5. Crossings left of the window move to its first column, so that
            // the sum along the row still includes them.
            const float x = std::max<float>(std::ceil(at - 0.5f), window_.min.x);
            if (x < window_.max.x) crossings_[window_.IndexOf(x, y)] += to.y > from.y ? 1 : -1;
        }
    }

    Window window_;
    std::vector<float> distances_;
    std::vector<int> crossings_;
};

}  // namespace

void Raster::Draw(const Curve& figure, const Matrix4& toPixels, const Brush& brush) {
    const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(toPixels))));
    // A figure squashed to a line or a point covers nothing, and its matrix could not be inverted
    // below.
    if (scale < 1e-6f) return;
    std::vector<Vector2> points;
    Vector2 min(INFINITY), max(-INFINITY);
    for (const Vector3& point : figure.points) {
        points.emplace_back(MultiplyPoint(toPixels, point));
        min = glm::min(min, points.back()), max = glm::max(max, points.back());
    }
    const float halfWidth = brush.width * scale / 2, fade = 0.5f + brush.blur * scale;
    // Unmeasured pixels keep this value as their distance. The extra 2 exceeds the 1.5 in the loop
    // below, so that outside the outline they are passed over.
    const float reach = halfWidth + fade + 2, opacity = brush.opacity;
    const Window window = Window::Around(min, max, reach, size_);
    const DistanceField field(points, figure.closed || halfWidth == 0, window, reach, size_);

    const glm::mat2 toFigure = glm::inverse(glm::mat2(toPixels));
    const Vector2 origin = Vector2(toPixels[3]) - 0.5f;
    const bool blurred = brush.blur > 0;
    for (int y = window.min.y; y < window.max.y; ++y) {
        for (int x = window.min.x, winding = 0; x < window.max.x; ++x) {
            // Must come before the `continue`, as the pixels further along the row need the whole
            // sum.
            winding += field.Crossings(x, y);
            const float distance = field.Distance(x, y);
            const float depth = halfWidth > 0 || winding == 0 ? halfWidth - distance : distance;
            // Goes 1.5 pixels past the point where coverage reaches 0, so that clear pixels around
            // the figure still take its colour in Put.
            if (depth < -fade - 1.5f) continue;
            // The outline itself gets 0.5. Without blur `fade` is 0.5, so a depth of 0.25 gives
            // 0.75.
            float coverage = Clamp01(0.5f + depth / (2 * fade));
            if (blurred) coverage = glm::smoothstep(0.0f, 1.0f, coverage);
            const Vector4 color = brush.paint.At(toFigure * (Vector2(x, y) - origin), 1 / scale);
            Put(pixels_[y * size_.x + x], color, coverage * opacity, brush.blending);
        }
    }
}

void Raster::Draw(const Raster& layer, float opacity, Blending blending) {
    for (std::size_t index = 0; index < pixels_.size(); ++index) {
        const Vector4& color = layer.pixels_[index];
        // Skips untouched pixels, whose black would otherwise replace the colour of a clear pixel
        // below. Clear pixels that carry a colour do pass it on.
        if (color != Vector4()) Put(pixels_[index], color, opacity, blending);
    }
}

std::string Raster::EncodePng() const {
    std::vector<glm::u8vec4> bytes(pixels_.size());
    std::ranges::transform(pixels_, bytes.begin(), [](const Vector4& pixel) {
        return glm::u8vec4(glm::clamp(pixel, 0.0f, 1.0f) * 255.0f + 0.5f);
    });
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = png_uint_32(size_.x),
                    .height = png_uint_32(size_.y),
                    .format = PNG_FORMAT_RGBA};
    png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string png(length, 0);
    // A negative stride tells libpng that the rows are stored from the bottom up.
    const int bottomUp = -4 * size_.x;
    if (!png_image_write_to_memory(&image, png.data(), &length, 0, bytes.data(), bottomUp, {})) {
        throw std::runtime_error(image.message);
    }
    png.resize(length);
    return png;
}

}  // namespace modeler
