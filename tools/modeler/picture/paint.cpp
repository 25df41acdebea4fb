/*
 * Works out the colour of a paint at one point of the plane, keeping nothing between calls.
 * Paint::At turns the point into the pattern's own axes, then picks a helper by kind: gradients
 * and noise end in a lookup among the stops, stripes and checks blend neighbouring bands, and
 * tiles and planks find their cell and lay a joint along its edge. What looks random is hashed
 * from the cell's number, so a point keeps its colour from call to call.
 */
#include "modeler/picture/paint.h"

#include <algorithm>
#include <cmath>

namespace modeler {
namespace {

// A remainder that is not negative, since it serves as an index: with a count of 3, -1 gives 2,
// where fmod alone gives -1. The count must not be 0.
int Wrapped(float whole, int count) {
    const int rest = static_cast<int>(std::fmod(whole, count));
    return rest < 0 ? rest + count : rest;
}

/// From 0 to 1, the same for cells that are a whole number of `counts` apart.
float Hash(const Vector2& cell, const Vector2& counts) {
    const auto wrap = [](float at, float count) -> std::uint64_t {
        return Wrapped(at, std::clamp(std::round(count), 1.0f, 1e6f));
    };
    std::uint64_t bits =
        wrap(cell.x, counts.x) * 374761393 + wrap(cell.y, counts.y) * 668265263 + 7;
    bits = ((bits ^ bits >> 13) & 0xFFFFFFFF) * 1274126177;
    return ((bits ^ bits >> 16) & 0xFFFF) / 65535.0f;
}

float ValueNoise(const Vector2& at, const Vector2& counts) {
    const Vector2 cell = glm::floor(at), t = glm::smoothstep(0.0f, 1.0f, at - cell);
    const auto corner = [&](float x, float y) { return Hash(cell + Vector2(x, y), counts); };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), t.x),
                    glm::mix(corner(0, 1), corner(1, 1), t.x), t.y);
}

/// Mixes as light does where alpha differs, so that a clear colour lends no tint.
Vector4 Mix(const Vector4& a, const Vector4& b, float t) {
    // Halfway from a clear colour to an opaque one, alpha is 0.5 and the share of `b` is 1 * 0.5 /
    // 0.5 = 1, so the colour is wholly that of `b`. Where alpha comes to 0, the plain `t` avoids a
    // division by zero.
    const float alpha = glm::mix(a.w, b.w, t);
    return {glm::mix(Vector3(a), Vector3(b), alpha > 0 ? b.w * t / alpha : t), alpha};
}

Vector4 Gradient(const Paint& paint, float t) {
    // The first stop beyond `t`, which needs the stops sorted. The stop before it is at most `t`,
    // so the divisor below is above zero even where two stops coincide and make a hard edge.
    const std::size_t next = std::ranges::upper_bound(paint.stops, t) - paint.stops.begin();
    if (next == 0) return paint.colors.front();
    if (next == paint.stops.size()) return paint.colors.back();
    const float from = paint.stops[next - 1];
    return Mix(paint.colors[next - 1], paint.colors[next], (t - from) / (paint.stops[next] - from));
}

/// Bands along x, in the paint's colours from the `offset`th on.
Vector4 Bands(const Paint& paint, float at, float width, float pixel, float offset = 0) {
    // Taking off half a pixel centres the blend on the edge between bands. With a width of 32 and
    // a pixel of 1, a point at 32 has a start of 0.984 in band 0, and its share of band 1 is
    // -0.0156 * 32 + 1 = 0.5.
    const float start = (at - pixel / 2) / width, band = std::floor(start);
    const auto color = [&](float n) { return paint.colors[Wrapped(n, paint.colors.size())]; };
    return Mix(color(band + offset), color(band + offset + 1),
               Clamp01((start - band - 1) * width / pixel + 1));
}

/// A point of a pattern whose rows are shifted.
struct Cell {
    Vector2 number;
    Vector2 offset;  ///< From the cell's middle.
};

Cell CellAt(const Paint& paint, const Vector2& point) {
    Vector2 at = point / paint.size;
    at.x += std::floor(at.y) * paint.shift;
    return {glm::floor(at), (glm::fract(at) - 0.5f) * paint.size};
}

Vector4 Paving(const Paint& paint, const Vector2& point, float pixel) {
    const auto [cell, offset] = CellAt(paint, point);
    const Vector2 counts = paint.period / paint.size;
    const float chance = Hash(cell, counts);
    const bool wooden = paint.kind == Paint::Kind::Planks;
    const float pick = wooden ? std::floor(chance * 97) : cell.x + cell.y;
    Vector4 color = paint.colors[Wrapped(pick, paint.colors.size())];
    float light = 1 + paint.variation * (2 * chance - 1);
    if (wooden) {
        const Vector2 fibres = offset / paint.size * Vector2(3, 9) + chance * 50;
        light += 0.05f * (ValueNoise(fibres, Vector2(1000)) - 0.5f);
    }
    color *= Vector4(Vector3(light), 1);
    const Vector2 inside = paint.size / 2.0f - glm::abs(offset);
    // Each of two neighbouring cells paints its half of the joint. With a gap of 2 and a pixel of
    // 1, a point 1 away from the cell's edge is mixed half and half.
    const float joint = Clamp01(0.5f + (paint.gap / 2 - std::min(inside.x, inside.y)) / pixel);
    return paint.gap > 0 ? Mix(color, paint.gapColor, joint) : color;
}

}  // namespace

Vector4 Paint::At(Vector2 point, float pixel) const {
    if (kind == Kind::Solid) return colors[0];
    point -= center;
    // The direction must have a length of 1, or this turn would scale the pattern as well.
    point = {glm::dot(point, direction), point.y * direction.x - point.x * direction.y};
    switch (kind) {
        case Kind::Linear: return Gradient(*this, point.x / size.x + 0.5f);
        case Kind::Radial: return Gradient(*this, glm::length(point / size));
        case Kind::Stripes: return Bands(*this, point.x, size.x, pixel);
        case Kind::Checks: {
            const float start = (point.y - pixel / 2) / size.y, row = std::floor(start);
            return Mix(Bands(*this, point.x, size.x, pixel, row),
                       Bands(*this, point.x, size.x, pixel, row + 1),
                       Clamp01((start - row - 1) * size.y / pixel + 1));
        }
        case Kind::Dots: {
            const auto [cell, offset] = CellAt(*this, point);
            const int dots = colors.size() - 1;
            if (dots == 0) return colors[0];
            return Mix(colors[0], colors[1 + Wrapped(cell.x + cell.y, dots)],
                       Clamp01(0.5f + (gap - glm::length(offset)) / pixel));
        }
        case Kind::Noise: {
            // The finer noise has cells half as large and twice as many of them, so both repeat at
            // the same distance. The weights add up to 1, which keeps the sum within the range of
            // the stops.
            const Vector2 at = point / size, counts = period / size;
            return Gradient(*this, 0.65f * ValueNoise(at, counts) +
                                       0.35f * ValueNoise(at * 2.0f, counts * 2.0f));
        }
        default: return Paving(*this, point, pixel);
    }
}

}  // namespace modeler
