/*
 * Turns the keys of an object into curves. FindOutline tries the shape keys in a fixed order and
 * builds the first it meets, either from corner points made here or, for "polygon" and "line",
 * from listed points through ReadCurve. Corners are rounded or smoothed last, once all points are
 * known. ReadOutline adds the demand for an area and closes whatever it gets, so a half circle
 * from "arc" becomes a filled half disc.
 */
#include "modeler/source/outlines.h"

namespace modeler {
namespace {

/// "round" is one radius for all corners, or a list that goes round them.
Curve WithRoundCorners(const Curve& curve, const Source& round, const Tessellation& tessellation) {
    if (!round) return curve;
    const std::vector<float> given = round.Numbers();
    // Numbers() fails on an empty list, so the remainder is defined. Radii {1, 2} on a rectangle
    // become 1, 2, 1, 2.
    std::vector<float> radii;
    while (radii.size() < curve.points.size()) radii.push_back(given[radii.size() % given.size()]);
    return curve.Rounded(radii, tessellation);
}

Curve Rectangle(const Vector2& size) {
    const float x = size.x / 2, y = size.y / 2;
    // Clockwise from the top left, which is also the order in which a list of corner radii is
    // applied.
    return {{{-x, y, 0}, {x, y, 0}, {x, -y, 0}, {-x, -y, 0}}, true};
}

/// A tip points up. With one radius it is a regular polygon.
Curve Star(const std::vector<float>& radii, int tips) {
    Curve star{.closed = true};
    // Each tip takes one point from every radius: 5 tips with radii {1, 0.4} give 10 points, 36
    // degrees apart, alternately far and near.
    const int count = tips * radii.size();
    for (int index = 0; index < count; ++index) {
        const Vector2 way = OnCircle(90 + 360.0f * index / count);
        star.points.emplace_back(way * radii[index % radii.size()], 0);
    }
    return star;
}

Curve Heart(const Vector2& size, const Tessellation& tessellation) {
    constexpr Vector2 kHalf[] = {{0.3f, -0.2f}, {0.5f, 0.2f}, {0.27f, 0.48f}};
    Curve heart{{{0, -0.47f, 0}}, true};
    for (const Vector2& point : kHalf) heart.points.emplace_back(point, 0);
    heart.points.emplace_back(0, 0.3f, 0);
    // The right half was added from the bottom up, so the left one is mirrored in reverse to keep
    // the outline going round.
    for (int index = 2; index >= 0; --index) {
        heart.points.emplace_back(-kHalf[index].x, kHalf[index].y, 0);
    }
    for (Vector3& point : heart.points) point *= Vector3(size, 0);
    // One flag for each of the 8 points: the bottom tip (0) and the notch (4) stay sharp. Adding a
    // point to kHalf means adding two flags.
    return heart.Smoothed({true, false, false, false, true, false, false, false}, tessellation);
}

}  // namespace

Curve ReadCurve(const Source& owner, const Source& points, int dimensions, bool closed,
                const Tessellation& tessellation) {
    Curve curve{.closed = closed};
    std::vector<float> radii;
    std::vector<bool> sharp;
    const float round = owner["round"].Number(0);
    for (const Source& point : points.Items()) {
        const std::vector<float> numbers = point.Numbers();
        // With 2 dimensions, [3, 4, 0.5] leaves 1 extra number, the radius 0.5. The check must
        // come before the numbers are indexed.
        const int extra = std::ssize(numbers) - dimensions;
        if (extra != 0 && extra != 1) point.Fail(fmt::format("expected {} numbers", dimensions));
        curve.points.emplace_back(numbers[0], numbers[1], dimensions == 3 ? numbers[2] : 0);
        radii.push_back(extra ? numbers.back() : round);
        // Under "smooth" a point with a radius of its own is a sharp one, whatever that radius is.
        sharp.push_back(extra);
    }
    if (curve.points.size() < 2u + closed) points.Fail("has too few points");
    curve = owner["smooth"].Flag() ? curve.Smoothed(sharp, tessellation)
                                   : curve.Rounded(radii, tessellation);
    // Checked again because the shaped curve, not the given points, is what callers receive.
    if (curve.points.size() < 2u + closed) points.Fail("has too few different points");
    return curve;
}

std::optional<Curve> FindOutline(const Source& object, const Tessellation& tessellation) {
    if (const Source radii = object["circle"]) {
        return EllipseArc(radii.Vector(), 0, 360, tessellation);
    }
    if (const Source radii = object["arc"]) {
        return EllipseArc(radii.Vector(), object["from"].Number(0), object["to"].Number(180),
                          tessellation);
    }
    if (const Source size = object["rect"]) {
        return WithRoundCorners(Rectangle(size.Vector()), object["round"], tessellation);
    }
    if (const Source radii = object["star"]) {
        const int tips = object["tips"] ? object["tips"].Integer(3, 100) : 5;
        return WithRoundCorners(Star(radii.Numbers(), tips), object["round"], tessellation);
    }
    if (const Source size = object["heart"]) return Heart(size.Vector(), tessellation);
    if (const Source points = object["polygon"]) {
        return ReadCurve(object, points, 2, true, tessellation);
    }
    if (const Source points = object["line"]) {
        return ReadCurve(object, points, 2, false, tessellation);
    }
    return std::nullopt;
}

Curve ReadOutline(const Source& object, const Tessellation& tessellation) {
    std::optional<Curve> outline = FindOutline(object, tessellation);
    if (!outline) object.Fail("expected a circle, rect, star, heart, polygon or arc");
    // A "line" of two points passes FindOutline but is stopped here.
    if (outline->points.size() < 3) object.Fail("has no area");
    outline->closed = true;
    return *outline;
}

}  // namespace modeler
