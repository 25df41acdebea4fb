/*
 * Turns point lists into rounded, splined or finely divided ones, and samples arcs and smooth
 * functions. The methods of Curve read their own points and build a new curve with the same
 * `closed` flag, so they can be chained and leave their source as it was. How many segments a bend
 * or a run gets is worked out with the Tessellation handed in. Smoothed and Divided emit a span
 * without its end point, which the next span starts with; an open curve therefore gets its last
 * point appended after the loop, and must have one.
 */
#include "modeler/geometry/curves.h"

#include <algorithm>
#include <cmath>

namespace modeler {

float Curve::SignedArea() const {
    float area = 0;
    for (std::size_t index = 0; index < points.size(); ++index) {
        // Adds up the signed triangles between the origin and the edges. The last point is joined
        // to the first even if `closed` is false. The unit square (0, 0), (1, 0), (1, 1), (0, 1)
        // gives 0 + 1/2 + 1/2 + 0 = 1.
        area += glm::cross(points[index], points[(index + 1) % points.size()]).z / 2;
    }
    return area;
}

Curve Curve::Rounded(std::span<const float> radii, const Tessellation& tessellation) const {
    const int count = points.size();
    // An open curve's ends have one edge only, so there is nothing to round. `radii` needs an
    // entry for each point.
    const auto rounds = [&](int index) {
        return radii[index] > 0 && (closed || (index > 0 && index < count - 1));
    };
    Curve result{.closed = closed};
    const auto add = [&](const Vector3& point) {
        // Where an arc uses up its share of an edge, it ends at the point that the neighbour
        // starts with.
        const bool repeats =
            !result.points.empty() && glm::distance(result.points.back(), point) < 1e-5f;
        if (!tessellation.Keep(repeats)) result.points.push_back(point);
    };
    for (int index = 0; index < count; ++index) {
        const int before = (index + count - 1) % count, after = (index + 1) % count;
        const Vector3 corner = points[index];
        const Vector3 back = points[before] - corner, on = points[after] - corner;
        const float turn = 180 - Angle(back, on);
        // Near 0 degrees the tangent that is divided by below vanishes, and near 180 it grows
        // without bound; such points stay as they are.
        if (!tessellation.Keep(rounds(index) && turn > 1 && turn < 179)) {
            add(corner);
            continue;
        }
        const float half = glm::radians(turn / 2);
        // How far from the corner the arc touches the edges. An edge with two rounded ends gives
        // half to each, so that their arcs cannot overlap. A turn of 90 degrees with radius 2
        // reaches 2, but only 1.5 if the rounded neighbours are 3 away; the radius handed to Arc
        // is then 1.5 too.
        const float reach = std::min({radii[index] * std::tan(half),
                                      glm::length(back) * (rounds(before) ? 0.5f : 1),
                                      glm::length(on) * (rounds(after) ? 0.5f : 1)});
        const Vector3 from = Normalized(back) * reach, to = Normalized(on) * reach;
        const int segments = std::max(tessellation.Arc(reach / std::tan(half), turn),
                                      tessellation.Keep(turn > 50 ? 2 : 1));
        for (int step = 0; step <= segments; ++step) {
            // A conic with this middle weight is a circle.
            const float t = float(step) / segments, s = 1 - t;
            // `from` and `to` are relative to the corner, the conic's middle point, so its weight
            // shows up in the divisor alone. For a right angle and a reach of 1, t = 0.5 lies
            // 0.414 from the corner.
            add(corner +
                (from * s * s + to * t * t) / (s * s + 2 * s * t * std::cos(half) + t * t));
        }
    }
    // The arcs of the last and the first corner can meet on the closing edge, which `add` does not
    // compare.
    if (closed && result.points.size() > 1 &&
        tessellation.Keep(glm::distance(result.points.front(), result.points.back()) < 1e-5f)) {
        result.points.pop_back();
    }
    return result;
}

Curve Curve::Smoothed(const std::vector<bool>& sharp, const Tessellation& tessellation) const {
    const int count = points.size();
    const auto isCorner = [&](int index) {
        return sharp[index] || (!closed && (index == 0 || index == count - 1));
    };
    // Both edges count alike, whatever their lengths. It is not asked for the ends of an open
    // curve, where the wrapped neighbour would be wrong.
    const auto tangent = [&](int index) {
        return Normalized(Normalized(points[(index + 1) % count] - points[index]) +
                          Normalized(points[index] - points[(index + count - 1) % count]));
    };
    Curve result{.closed = closed};
    for (int index = 0; index < count - !closed; ++index) {
        const int next = (index + 1) % count;
        const Vector3 a = points[index], d = points[next], chord = Normalized(d - a);
        // At a corner the span takes the mirror image of its other end, as an arc would.
        Vector3 out = isCorner(index) ? chord : tangent(index);
        Vector3 in = isCorner(next) ? chord : tangent(next);
        // The negated reflection keeps the part along the chord and flips the part across it: with
        // the chord (1, 0), an `in` of (0.8, 0.6) gives an `out` of (0.8, -0.6). Between two
        // corners both stay the chord, and the span is straight.
        if (isCorner(index)) out = -glm::reflect(in, chord);
        if (isCorner(next)) in = -glm::reflect(out, chord);
        const float handle = glm::distance(a, d) * 0.36f;
        const Vector3 b = a + out * handle, c = d - in * handle;
        const float bulge =
            std::max(glm::length(glm::cross(b - a, chord)), glm::length(glm::cross(d - c, chord)));
        // The error of a polyline falls with the square of its segment count, hence the root: a
        // bulge of 0.04 at a tolerance of 0.01 takes 2 segments.
        const int segments = tessellation.Keep(
            std::clamp<float>(std::ceil(std::sqrt(bulge / tessellation.tolerance)), 1, 64));
        for (int step = 0; step < segments; ++step) {
            const float t = float(step) / segments, s = 1 - t;
            result.points.push_back(a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) +
                                    d * (t * t * t));
        }
    }
    if (!closed) result.points.push_back(points.back());
    return result;
}

Curve Curve::Divided(float length, const Tessellation& tessellation) const {
    Tessellation runs = tessellation;
    runs.step = length;
    Curve result{.closed = closed};
    // `!closed` is added on the left because the size is unsigned: one less than zero would wrap
    // round.
    for (std::size_t index = 0; index + !closed < points.size(); ++index) {
        const Vector3 from = points[index], to = points[(index + 1) % points.size()];
        const int segments = runs.Run(glm::distance(from, to));
        for (int step = 0; step < segments; ++step) {
            result.points.push_back(glm::mix(from, to, float(step) / segments));
        }
    }
    if (!closed) result.points.push_back(points.back());
    return result;
}

Vector2 OnCircle(float degrees) {
    // In double, so that the rounding to float comes last and a quarter turn lands much closer to
    // zero.
    const double radians = glm::radians<double>(degrees);
    return {std::cos(radians), std::sin(radians)};
}

Curve EllipseArc(const Vector2& radii, float from, float to, const Tessellation& tessellation) {
    Curve curve{.closed = std::abs(to - from) >= 360};
    const int segments = tessellation.Turn(std::max(radii.x, radii.y), std::abs(to - from));
    // Four segments over a whole turn give points at 0, 90, 180 and 270 degrees; three over an
    // open quarter give 0, 30, 60 and 90.
    for (int step = 0; step < segments + !curve.closed; ++step) {
        curve.points.emplace_back(radii * OnCircle(from + (to - from) * step / segments), 0);
    }
    return curve;
}

float SmoothThrough(std::span<const float> values, float t) {
    const int last = values.size() - 1;
    if (last == 0) return values[0];
    // Capped at the last span, so that t = 1 gives s = 1 there instead of reading past the end.
    const int index = std::min<int>(Clamp01(t) * last, last - 1);
    const float s = Clamp01(t) * last - index, b = values[index], c = values[index + 1];
    // A Catmull-Rom spline needs a value on either side of the span; a missing one continues the
    // line of the two at hand. For {0, 1, 4} and t = 0.75, a to d are 0, 1, 4, 7, s is 0.5 and the
    // result 2.375.
    const float a = index > 0 ? values[index - 1] : 2 * b - c;
    const float d = index + 1 < last ? values[index + 2] : 2 * c - b;
    return b + s * (c - a + s * (2 * a - 5 * b + 4 * c - d + s * (3 * (b - c) + d - a))) / 2;
}

}  // namespace modeler
