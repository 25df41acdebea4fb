/*
 * Builds the basic shapes, mostly as grids of vertices: a box from six faces, a superellipsoid and
 * a cushion from a deformed sphere, a lathe and a tube from an outline swept round or along. An
 * extrusion fills its outline with triangles and adds a grid for the rim. ContourOf gives lathe,
 * extrusion and tube their outline points and normals. Segment counts, creases and ear choices
 * pass through Tessellation in call order, so a replay matches the first build only while those
 * calls keep their number and order.
 */
#include "modeler/geometry/solids.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace modeler {
namespace {

constexpr float kCreaseDegrees = 62;

struct ContourPoint {
    Vector2 position;
    Vector2 normal;
    Vector2 mitre;  ///< Moving by it takes both edges one unit outwards.
    float share = 0;
};

/// An outline's points with normals to the right of its way. A crease is there twice, and so is
/// the start of a closed outline.
std::vector<ContourPoint> ContourOf(const Curve& curve, const Tessellation& tessellation,
                                    float creaseDegrees = kCreaseDegrees) {
    const int count = curve.points.size();
    // The edge turned a quarter to the right with its length kept, so it serves as normal, as
    // weight and as distance. An open curve repeats its end edges, which gives each end point the
    // normal of its single edge.
    const auto edge = [&](int from) {
        if (!curve.closed) from = std::clamp(from, 0, count - 2);
        const Vector3 way = curve.points[(from + 1) % count] - curve.points[(from + count) % count];
        return Vector2(way.y, -way.x);
    };
    std::vector<ContourPoint> contour;
    float travelled = 0;
    for (int index = 0; index < count + curve.closed; ++index) {
        const Vector2 position = curve.points[index % count];
        const Vector2 before = edge(index - 1), after = edge(index);
        const Vector2 a = Normalized(before), b = Normalized(after);
        // At a right angle, a = (1, 0) and b = (0, 1) give (1, 1), which shifts both edges by one.
        // The floor of 0.4 takes over at turns beyond about 127 degrees, where the mitre would
        // otherwise grow without limit.
        const Vector2 mitre = (a + b) / std::max(1 + glm::dot(a, b), 0.4f);
        if (index > 0) travelled += glm::length(before);
        // A crease adds a vertex, so the decision is kept for replays. At 180 degrees the cosine
        // is -1 and no point is split, which leaves contour and curve matching one to one.
        if (tessellation.Keep(glm::dot(a, b) < OnCircle(creaseDegrees).x)) {
            contour.push_back({position, a, mitre, travelled});
            contour.push_back({position, b, mitre, travelled});
        } else {
            // The longer edge has more say, so a flat side stays flat up to its bevel.
            contour.push_back({position, Normalized(before + after), mitre, travelled});
        }
    }
    for (ContourPoint& point : contour) point.share /= std::max(travelled, 1e-9f);
    return contour;
}

/// Fills a polygon that runs from +x towards +y, cutting off the ear with the shortest base first.
std::vector<Triangle> Triangulate(const std::vector<Vector3>& points,
                                  const Tessellation& tessellation) {
    // Twice the signed area of the triangle: positive where `point` lies to the left of the way
    // from a to b.
    const auto side = [&](int a, int b, int point) {
        return glm::cross(points[b] - points[a], points[point] - points[a]).z;
    };
    std::vector<int> ring(points.size());
    std::iota(ring.begin(), ring.end(), 0);
    const auto earAt = [&](std::size_t at) -> Triangle {
        return {ring[(at + ring.size() - 1) % ring.size()], ring[at], ring[(at + 1) % ring.size()]};
    };
    std::vector<Triangle> triangles;
    while (ring.size() >= 3) {
        // Stays 0 if no corner qualifies. Some corner is then cut all the same, so the loop ends
        // and n points always give n - 2 triangles.
        int best = 0;
        float shortest = INFINITY;
        for (std::size_t at = 0; at < ring.size(); ++at) {
            const auto [a, b, c] = earAt(at);
            const float base = glm::distance(points[a], points[c]);
            // Passes over corners that turn inwards or are almost straight. The limit grows with
            // the base squared, as an area does, so it works alike at any scale.
            if (base >= shortest || side(a, b, c) <= 1e-4f * base * base) continue;
            const bool blocked = std::ranges::any_of(ring, [&](int other) {
                // Points on the triangle's edges block the ear too, as do those a hair beyond its
                // base, or the cut would leave a sliver or touch the outline.
                return other != a && other != b && other != c && side(a, b, other) >= 0 &&
                       side(b, c, other) >= 0 && side(c, a, other) >= -1e-4f * base * base;
            });
            if (!blocked) best = at, shortest = base;
        }
        // A replay takes the corner chosen in the first build, whatever the search found now. The
        // remainder keeps that index inside the ring.
        best = std::size_t(tessellation.Keep(best)) % ring.size();
        triangles.push_back(earAt(best));
        ring.erase(ring.begin() + best);
    }
    return triangles;
}

/// Where the grid lines cross one axis of a box, before its edges are drawn in.
std::vector<float> BoxLines(float half, float radius, int bevelSegments, int flatSegments) {
    const float flat = half - radius;
    std::vector<float> lines;
    // Tangents space the lines so that they make equal angles once RoundedBox pulls them onto the
    // rounding. With half 1, radius 0.2, two bevel segments and one flat one, the lines are -1,
    // -0.883, -0.8, 0.8, 0.883 and 1. With no bevel segments it is not called, so it never divides
    // by zero.
    const auto bevel = [&](int step) {
        return flat + radius * std::tan(glm::radians(45.0f) * step / bevelSegments);
    };
    for (int step = bevelSegments; step > 0; --step) lines.push_back(-bevel(step));
    for (int step = 0; step <= flatSegments; ++step) {
        lines.push_back(flat * (2.0f * step / flatSegments - 1));
    }
    for (int step = 1; step <= bevelSegments; ++step) lines.push_back(bevel(step));
    return lines;
}

Geometry UnitSphere(int columns, int rows) {
    Geometry sphere;
    sphere.AddGrid(columns, rows, [&](int column, int row) {
        const Vector2 uv(float(column) / columns, float(row) / rows);
        // The middle column, u = 0.5, is at angle 0 and faces +z; the first and last columns meet
        // at -z, where the texture has its seam. Rows climb from the lower pole to the upper.
        const Vector2 around = OnCircle(180 - 360 * uv.x), up = OnCircle(180 * uv.y - 90);
        const Vector3 point(around.y * up.x, up.y, around.x * up.x);
        return Vertex{point, point, uv};
    });
    return sphere;
}

/// One cross-section of a tube.
struct Ring {
    Vector3 center;
    Quaternion frame;  ///< +z runs along the tube.
    float radius = 0;
    Vector2 facing{1, 0};  ///< How far the surface looks outwards, and along the tube.
    float share = 0;
};

std::vector<Ring> RingsAlong(const TubeShape& shape, const Tessellation& tessellation) {
    const auto lengthOf = [](const Curve& curve) {
        float length = 0;
        for (std::size_t at = 1; at < curve.points.size() + curve.closed; ++at) {
            length += glm::distance(curve.points[at - 1], curve.points[at % curve.points.size()]);
        }
        return std::max(length, 1e-6f);
    };
    const float length = lengthOf(shape.path);
    // Puts at least two steps between neighbouring radii, so that a bulge is not stepped over:
    // three radii ask for steps of a quarter of the length.
    const float swellStep = shape.radii.size() > 2 ? length / (2 * shape.radii.size() - 2) : length;
    const Curve path = shape.path.Divided(std::min(tessellation.step, swellStep), tessellation);
    const int count = path.points.size();
    const auto point = [&](int index) {
        return path.points[path.closed ? (index + count) % count : std::clamp(index, 0, count - 1)];
    };
    const auto radiusAt = [&](float t) { return std::max(SmoothThrough(shape.radii, t), 0.0f); };

    std::vector<Ring> rings;
    float share = 0;
    for (int index = 0; index < count + path.closed; ++index) {
        const Vector3 in = point(index) - point(index - 1), out = point(index + 1) - point(index);
        const Vector3 way = Normalized(in + out);
        if (index > 0) share += glm::length(in) / length;
        // Only the first frame is built from `up`. Each later one turns the previous frame by the
        // least rotation that follows the path, so the section does not spin or flip where the
        // path runs along `up`.
        const Quaternion frame =
            index == 0 ? LookRotation(way, shape.up)
                       : FromToRotation(rings.back().frame * kForward, way) * rings.back().frame;
        // The slope is measured across 2% of the path to either side, less at the ends. A radius
        // falling by 1 over a length of 2 has slope -0.5, and facing (1, 0.5) leans the normal
        // towards the tube's end.
        const float from = Clamp01(share - 0.02f), to = Clamp01(share + 0.02f);
        const float slope = (radiusAt(to) - radiusAt(from)) / ((to - from) * length);
        rings.push_back({point(index), frame, radiusAt(share), {1, -slope}, share});
    }
    if (path.closed) {
        // The frame may come home twisted; the twist is spread over the whole loop.
        const Vector3 start = glm::inverse(rings.back().frame) * (rings.front().frame * kRight);
        // The last ring of a loop stands on the first point again. It takes the whole twist, the
        // first ring none and one halfway round half, so the section meets itself at the seam.
        const float twist = glm::degrees(std::atan2(start.y, start.x));
        for (Ring& ring : rings) ring.frame *= AngleAxis(twist * ring.share, kForward);
    }
    return rings;
}

/// The rings that close a tube after `end`, going in `direction`: 1 or -1.
std::vector<Ring> CapRings(const Ring& end, float direction, Caps caps,
                           const Tessellation& tessellation) {
    const bool flat = caps == Caps::Flat;
    const int segments = flat ? 1 : std::max(2, tessellation.Arc(end.radius, 90));
    std::vector<Ring> rings;
    // A round cap skips step 0, which would repeat the end ring. A flat cap needs that repeat,
    // with normals along the tube, for a sharp rim; its step 1 shrinks to the centre. Cap rings
    // keep the end's share, so their texture does not advance along the tube.
    for (int step = !flat; step <= segments; ++step) {
        const Vector2 arc = OnCircle(90.0f * step / segments);
        Ring ring = end;
        ring.radius *= arc.x;
        ring.facing = flat ? Vector2(0, direction) : arc * Vector2(1, direction);
        if (!flat) ring.center += end.frame * kForward * (direction * end.radius * arc.y);
        rings.push_back(ring);
    }
    return rings;
}

}  // namespace

Geometry RoundedBox(const Vector3& size, float radius, const Vector3& puff,
                    const Tessellation& tessellation) {
    const Vector3 half = size / 2.0f;
    radius = std::min({radius, half.x, half.y, half.z});
    // Each face has half of an edge's arc, and gets by with fewer segments than an outline would.
    const int bevelSegments = tessellation.Keep(radius > 0) ? tessellation.Arc(radius, 34) : 0;
    std::array<std::vector<float>, 3> lines;
    for (int axis = 0; axis < 3; ++axis) {
        // A swelling across another axis varies along this one, and is nil at both ends of it. At
        // least two segments give a line in the middle that can move.
        const bool swells = tessellation.Keep(puff[(axis + 1) % 3] + puff[(axis + 2) % 3] != 0);
        const int flatSegments = tessellation.Run(size[axis] - 2 * radius);
        lines[axis] = BoxLines(half[axis], radius, bevelSegments,
                               swells ? std::max(flatSegments, 2) : flatSegments);
    }

    Geometry box;
    for (int axis = 0; axis < 3; ++axis) {
        const int across = axis == 0 ? 2 : 0, upward = axis == 1 ? 2 : 1;
        for (const float sign : {-1.0f, 1.0f}) {
            const Vector2 flip = axis == 1 ? Vector2(-1, -sign) : Vector2(axis ? -sign : sign, 1);
            box.AddGrid(lines[across].size() - 1, lines[upward].size() - 1, [&](int u, int v) {
                Vector3 point, normal;
                point[axis] = sign * half[axis], normal[axis] = sign;
                point[across] = lines[across][u], point[upward] = lines[upward][v];
                const Vector2 uv(point[across] / size[across], point[upward] / size[upward]);
                // The nearest point of the box shrunk by the radius. Going out from it by the
                // radius rounds edges and corners and leaves flat parts where they were. With
                // radius 0 it equals the point itself, so the face's own normal must stand.
                const Vector3 core = glm::clamp(point, radius - half, half - radius);
                if (radius > 0) normal = glm::normalize(point - core);
                return Vertex{core + normal * radius, normal, uv * flip + 0.5f};
            });
        }
    }
    if (puff == Vector3()) return box;
    box.Deform([&](const Vector3& point) {
        // Slack is 1 in the middle of an axis and 0 at its ends. The centre of the +x face has
        // unit (1, 0, 0) and slack (0, 1, 1), so it moves by all of puff.x, while the face's
        // border stays put.
        const Vector3 unit = point / half, slack = 1.0f - unit * unit;
        return point +
               puff * unit * Vector3(slack.y * slack.z, slack.x * slack.z, slack.x * slack.y);
    });
    return box;
}

float Norm(const Vector3& vector, float power) {
    const Vector3 powers = glm::pow(glm::abs(vector), Vector3(power));
    return std::pow(powers.x + powers.y + powers.z, 1 / power);
}

float SuperellipsoidPower(float squareness) {
    // Squareness 0 gives power 2, the ordinary length; 1 gives 2 / 0.2 = 10, whose unit ball is
    // close to a cube.
    return 2 / (1 - 0.8f * Clamp01(squareness));
}

Geometry Superellipsoid(const Vector3& radii, float squareness, const Tessellation& tessellation) {
    // Squarer shapes bend more tightly at their corners, so they are cut as if they were up to
    // three times as large.
    const float largest = std::max({radii.x, radii.y, radii.z}) * (1 + 2 * squareness);
    const int columns = std::max(3, tessellation.Turn(largest));
    Geometry sphere = UnitSphere(columns, std::max(4, columns / 2));
    const float power = SuperellipsoidPower(squareness);
    sphere.Deform([&](const Vector3& point) { return radii * point / Norm(point, power); });
    return sphere;
}

Geometry Cushion(const Vector3& size, float pinch, const Tessellation& tessellation) {
    // The shape is always worked out lying down, thin along y. If z is the thinner axis, y and z
    // are swapped here and the result is turned upright at the end.
    const bool standing = size.z < size.y;
    const Vector3 half = (standing ? Vector3(size.x, size.z, size.y) : size) / 2.0f;
    // Counting by eighths of a turn puts a column on each corner and on the middle of each side.
    const int eighth = std::max(3, tessellation.Arc(std::max(half.x, half.z), 45));
    Geometry cushion = UnitSphere(8 * eighth, 2 * eighth);
    cushion.Deform([&](const Vector3& point) {
        Vector3 plan(point.x, 0, point.z);
        const float reach = glm::length(plan);
        // Pushes the round plan out towards a rounded square, more so near the rim. At a corner
        // (0.71, 0.71) becomes about (0.93, 0.93). The poles have no direction to be pushed in and
        // would divide by zero, so they are left out.
        if (reach > 0.01f) plan *= glm::mix(1.0f, reach / Norm(plan, 9), std::min(reach, 1.0f));
        // Each axis is drawn in according to the other. With pinch 0.1 the middle of a side, at x
        // = 1 and z = 0, comes in to 0.9, while a corner hardly moves.
        const Vector3 drawn = 1.0f - pinch * (1.0f - plan * plan);
        return half * Vector3(plan.x * drawn.z, point.y * (1 - 0.4f * reach * reach * reach),
                              plan.z * drawn.x);
    });
    // The picture is projected straight down, so this has to happen before the cushion is stood up
    // and its x and z no longer span the plan.
    for (Vertex& vertex : cushion.vertices) {
        vertex.uv = 0.5f - Vector2(vertex.position.x / half.x, vertex.position.z / half.z) / 2.0f;
    }
    if (standing) cushion.Transform(glm::mat4_cast(AngleAxis(90, kRight)));
    return cushion;
}

Geometry Lathe(Curve profile, float degrees, const Tessellation& tessellation) {
    // An open profile encloses no area, so it is closed along the axis just to learn which way it
    // runs. Anticlockwise is wanted, as the normals to the right then point outwards.
    Curve region = profile;
    if (!profile.closed) {
        region.points.emplace_back(0, profile.points.back().y, 0);
        region.points.emplace_back(0, profile.points.front().y, 0);
    }
    if (region.SignedArea() < 0) std::ranges::reverse(profile.points);

    auto contour = ContourOf(profile.Divided(tessellation.step, tessellation), tessellation);
    float widest = 0;
    for (ContourPoint& point : contour) {
        widest = std::max(widest, point.position.x);
        // At the axis all columns meet in one point. Where the surface is nearly level there, its
        // normal is made upright, so that the columns agree and the tip shades smoothly.
        if (point.position.x < 1e-5f && std::abs(point.normal.y) > 0.8f) point.normal.x = 0;
    }
    const int columns = tessellation.Turn(widest, degrees);
    Geometry lathe;
    lathe.AddGrid(columns, contour.size() - 1, [&](int column, int row) {
        const float u = float(column) / columns;
        const Vector2 around = OnCircle(degrees * (0.5f - u));
        const auto turned = [&](const Vector2& flat) {
            return Vector3(flat.x * around.y, flat.y, flat.x * around.x);
        };
        const ContourPoint& point = contour[row];
        return Vertex{turned(point.position), Normalized(turned(point.normal)), {u, point.share}};
    });
    return lathe;
}

Geometry Extrusion(Curve outline, float depth, float bevel, const Tessellation& tessellation) {
    outline.closed = true;
    if (tessellation.Keep(outline.SignedArea() < 0)) std::ranges::reverse(outline.points);
    outline = outline.Divided(tessellation.step, tessellation);
    bevel = std::min(bevel, depth / 2);

    Geometry solid;
    // Without creases there is one vertex for each outline point, plus the repeated start, which
    // the resize drops. The triangles, found on the outline before it is drawn in by the bevel,
    // therefore fit these indices.
    for (const ContourPoint& point : ContourOf(outline, tessellation, 180)) {
        solid.vertices.push_back({{point.position - point.mitre * bevel, depth / 2}, kForward});
    }
    solid.vertices.resize(outline.points.size());
    solid.triangles = Triangulate(outline.points, tessellation);
    solid.Subdivide(tessellation.step * 1.5f, tessellation);

    if (tessellation.Keep(depth > 0)) {
        Geometry back = solid;
        back.Transform(ComposeMatrix({}, {}, {1, 1, -1}));
        solid.Append(back);

        const auto contour = ContourOf(outline, tessellation);
        const int segments = tessellation.Keep(bevel > 0) ? tessellation.Arc(bevel, 90) : 0;
        // The rim runs from the back face to the front. With two segments the rows stand at -90,
        // -45, 0, 0, 45 and 90 degrees; the two at 0 bound the straight wall between the bevels.
        // With no segments only that wall is left.
        solid.AddGrid(contour.size() - 1, 2 * segments + 1, [&](int column, int row) {
            const bool front = row > segments;
            const Vector2 arc = OnCircle(90.0f * (row - segments - front) / std::max(segments, 1));
            const ContourPoint& point = contour[column];
            return Vertex{{point.position - point.mitre * bevel * (1 - arc.x),
                           (depth / 2 - bevel) * (front ? 1 : -1) + bevel * arc.y},
                          {point.normal * arc.x, arc.y}};
        });
    }
    const Bounds extent = solid.Extent();
    for (Vertex& vertex : solid.vertices) {
        const Vector3 share = (vertex.position - extent.Min()) / glm::max(extent.size, 1e-6f);
        vertex.uv = {1 - share.x, share.y};
    }
    return solid;
}

Geometry Tube(const TubeShape& shape, const Tessellation& tessellation) {
    std::vector<Ring> rings = RingsAlong(shape, tessellation);
    if (!shape.path.closed && shape.caps != Caps::None) {
        // Cap rings are listed from the tube outwards, so those of the start go in backwards, from
        // the tip to the first ring.
        const auto start = CapRings(rings.front(), -1, shape.caps, tessellation);
        const auto end = CapRings(rings.back(), 1, shape.caps, tessellation);
        rings.insert(rings.begin(), start.rbegin(), start.rend());
        rings.insert(rings.end(), end.begin(), end.end());
    }
    Curve section = shape.section;
    if (section.SignedArea() < 0) std::ranges::reverse(section.points);
    // Only a section of few points is meant to have edges; a flattened circle is not.
    const auto contour =
        ContourOf(section, tessellation, section.points.size() < 6 ? kCreaseDegrees : 180);

    Geometry tube;
    tube.AddGrid(contour.size() - 1, rings.size() - 1, [&](int column, int row) {
        const ContourPoint& point = contour[column];
        const Ring& ring = rings[row];
        // The side of a flattened section that lies close to the centre moves little as the radius
        // changes, so its normal leans less. On a circle the factor is 1.
        const Vector3 normal(point.normal * ring.facing.x,
                             ring.facing.y * std::abs(glm::dot(point.normal, point.position)));
        return Vertex{ring.center + ring.frame * Vector3(point.position * ring.radius, 0),
                      ring.frame * Normalized(normal),
                      {point.share, ring.share}};
    });
    return tube;
}

}  // namespace modeler
