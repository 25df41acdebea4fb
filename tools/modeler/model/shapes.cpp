/*
 * Turns the shape a part describes into geometry. ShapeReader::Read finds the part's shape key in
 * a table and calls the function beside it; most of these build a profile or an outline and have
 * it turned, extruded or swept. A "blend" goes another way: ReadBlend gathers blobs, has them
 * merged into one mesh and records the result. During a replay it takes the recorded meshes in
 * order and fits them to the new blobs, so blends must then be read in the same order as before.
 */
#include "modeler/model/shapes.h"

#include "modeler/geometry/solids.h"
#include "modeler/source/outlines.h"
#include "modeler/source/placement.h"

namespace modeler {
namespace {

using Cuts = const Tessellation&;

float Rounding(const Source& part) {
    return std::max(part["round"].Number(0), 0.0f);
}

Geometry Turned(const Source& part, const Curve& profile, Cuts cuts) {
    return Lathe(profile, std::min(part["sweep"].Positive(360), 360.0f), cuts);
}

/// Flat shapes face +z, unless "facing" says otherwise.
Geometry Faced(const Source& part, Geometry geometry) {
    // In the order of the choices below: z, y, x.
    constexpr Vector3 kTurns[] = {{0, 0, 0}, {-90, 0, 0}, {0, 90, 0}};
    geometry.Transform(glm::mat4_cast(FromEuler(kTurns[part["facing"].Choice({"z", "y", "x"})])));
    return geometry;
}

Geometry Frustum(const Source& part, float bottom, float top, float height, Cuts cuts) {
    const float half = height / 2, round = Rounding(part);
    // A profile runs from bottom to top, with x as the distance from the axis and y as the height.
    Curve profile{{{bottom, -half, 0}, {top, half, 0}}};
    // An open shape is the bare side, with no ends and so no edges to round.
    if (part["open"].Flag()) return Turned(part, profile, cuts);
    // A point on the axis closes an end with a disc. An end of radius 0 is on the axis already, so
    // a cone of radius 1 and height 2 has the points (0, -1), (1, -1) and (0, 1).
    if (bottom > 0) profile.points.insert(profile.points.begin(), {0, -half, 0});
    if (top > 0) profile.points.push_back({0, half, 0});
    return Turned(part, profile.Rounded(std::vector(4, round), cuts), cuts);
}

Geometry Box(const Source& part, const Source& size, Cuts cuts) {
    return RoundedBox(size.Size(), Rounding(part), part["puff"].Vector({}), cuts);
}

Geometry Sphere(const Source& part, const Source& radii, Cuts cuts) {
    return Superellipsoid(radii.Size(), Clamp01(part["square"].Number(0)), cuts);
}

Geometry Pillow(const Source& part, const Source& size, Cuts cuts) {
    return Cushion(size.Size(), part["pinch"].Number(0.1f), cuts);
}

Geometry Cylinder(const Source& part, const Source& size, Cuts cuts) {
    // The numbers are bottom radius, height and top radius. The fallback repeats the first, so a
    // missing top radius equals the bottom one.
    const Vector3 numbers = size.Vector(Vector3(size.Vector().x));
    return Frustum(part, numbers.x, numbers.z, numbers.y, cuts);
}

Geometry Cone(const Source& part, const Source& size, Cuts cuts) {
    return Frustum(part, size.Vector().x, 0, size.Vector().y, cuts);
}

Geometry Capsule(const Source& part, const Source& size, Cuts cuts) {
    // The height includes the round ends and cannot be less than both radii together: radius 1
    // with height 1 gives half = 1, a ball.
    const float radius = size.Vector().x, half = std::max(size.Vector().y / 2, radius);
    const Curve profile{{{0, -half, 0}, {radius, -half, 0}, {radius, half, 0}, {0, half, 0}}};
    // Rounding the two outer corners by the full radius makes them quarter circles that reach the
    // axis.
    return Turned(part, profile.Rounded(std::vector(4, radius), cuts), cuts);
}

Geometry Torus(const Source& part, const Source& radii, Cuts cuts) {
    const Vector3 numbers = radii.Vector(Vector3(radii.Vector().y));
    Tessellation section = cuts;
    // Cleared for the section alone; the turn round the axis still uses the cuts as given.
    section.sides = 0;
    Curve profile = EllipseArc({numbers.y, numbers.z}, 0, 360, section);
    // Moves the section out from the axis by the ring's radius.
    for (Vector3& point : profile.points) point.x += numbers.x;
    return Turned(part, profile, cuts);
}

Geometry Profile(const Source& part, const Source& points, Cuts cuts) {
    return Turned(part, ReadCurve(part, points, 2, part["closed"].Flag(), cuts), cuts);
}

Geometry Pipe(const Source& part, const Source& path, Cuts cuts) {
    TubeShape shape;
    Tessellation along = cuts;
    // The path is read with `sides` cleared; the section below keeps it.
    along.sides = 0;
    std::optional<Curve> outline = FindOutline(path.IfObject(), along);
    shape.path = outline ? *outline : ReadCurve(part, path, 3, part["closed"].Flag(), along);
    // With a section and no radius the factor is 1, so the section keeps its own size.
    shape.radii = part["radius"] || !part["section"] ? part["radius"].Numbers() : std::vector{1.0f};
    shape.up = part["up"].Vector(kForward);
    shape.caps = Caps(part["caps"].Choice({"round", "flat", "none"}));
    const float widest = std::ranges::max(shape.radii);
    // Has to come before the division by `widest` below.
    if (widest <= 0) part["radius"].Fail("must be above zero");
    Tessellation around = cuts;
    // The section is made at unit size and scaled by the radius later, which scales its error too.
    // A tolerance of 0.01 at radius 2 becomes 0.005 here and 0.01 again in the tube.
    around.tolerance /= widest;
    if (part["section"]) {
        shape.section = ReadOutline(part["section"], around);
        // Round caps are for the elliptical section only; with a custom one they become flat, even
        // when "round" was asked for.
        if (shape.caps == Caps::Round) shape.caps = Caps::Flat;
    } else {
        shape.section = EllipseArc({1, part["flatten"].Positive(1)}, 0, 360, around);
    }
    if (shape.section.points.size() < 3) part["sides"].Fail("must be at least 3");
    return Faced(part, Tube(shape, cuts));
}

Geometry Slab(const Source& part, const Source& outline, Cuts cuts) {
    return Faced(part, Extrusion(ReadOutline(outline, cuts), part["depth"].Positive(),
                                 Rounding(part), cuts));
}

Geometry Flat(const Source& part, const Source& outline, Cuts cuts) {
    return Faced(part, Extrusion(ReadOutline(outline, cuts), 0, 0, cuts));
}

Geometry Sheet(const Source& part, const Source& source, Cuts cuts) {
    const Vector2 size = source.Vector();
    // Given cells are rounded to whole numbers from 1 to 256, so the division below never meets a
    // zero.
    const Vector2 cells = part["cells"] ? glm::clamp(glm::round(part["cells"].Vector()), 1.f, 256.f)
                                        : Vector3{cuts.Run(size.x), cuts.Run(size.y), 0};
    Geometry sheet;
    sheet.AddGrid(cells.x, cells.y, [&](int column, int row) {
        const Vector2 uv = Vector2(column, row) / cells;
        // u grows towards -x, which is to the right for someone looking at the front in this
        // left-handed space. On a 2 by 1 sheet, uv (0, 0) lies at (1, -0.5).
        return Vertex{{(uv - 0.5f) * size * Vector2(-1, 1), 0}, kForward, uv};
    });
    return Faced(part, sheet);
}

Geometry Faces(const Source& part, const Source& points, Cuts) {
    Geometry mesh;
    for (const Source& point : points.Items()) mesh.vertices.push_back({point.Vector()});
    for (const Source& face : part["faces"].Items()) {
        std::vector<int> corners;
        for (const Source& corner : face.Items()) {
            // Corners are numbers of points in the list above, counted from 0.
            corners.push_back(corner.Integer(0, std::ssize(mesh.vertices) - 1));
        }
        // Splits a face into a fan round its first corner: 0, 1, 2, 3 gives 0, 1, 2 and 0, 2, 3.
        // That suits convex faces; one with fewer than three corners adds nothing.
        for (std::size_t last = 2; last < corners.size(); ++last) {
            mesh.triangles.push_back({corners[0], corners[last - 1], corners[last]});
        }
    }
    mesh.Facet();
    return mesh;
}

// Searched from the top, so if a part has several of these keys, the first listed here wins.
constexpr std::pair<std::string_view, Geometry (*)(const Source&, const Source&, Cuts)> kShapes[] =
    {
        {"box", Box},    {"sphere", Sphere}, {"cushion", Pillow},  {"cylinder", Cylinder},
        {"cone", Cone},  {"torus", Torus},   {"capsule", Capsule}, {"lathe", Profile},
        {"tube", Pipe},  {"extrude", Slab},  {"flat", Flat},       {"plane", Sheet},
        {"mesh", Faces},
};

/// One blob, or for a tube one for each of its segments.
std::vector<Blob> ReadBlobShape(const Source& part) {
    using enum Blob::Kind;
    // In this function Box and Torus are kinds of blob and hide the shape functions of the same
    // names.
    if (const Source radii = part["sphere"]) return {{Ellipsoid, radii.Size()}};
    // The part gives full sizes, the blob takes half of them.
    if (const Source size = part["box"]) return {{Box, size.Size() / 2.0f, Rounding(part)}};
    if (const Source radii = part["torus"]) return {{Torus, radii.Vector()}};
    if (!part["tube"]) part.Fail("expected a sphere, box, torus or tube");

    const Curve path = ReadCurve(part, part["tube"], 3, false, {});
    const std::vector<float> radii = part["radius"].Numbers();
    // A float, so that the divisions below are not cut to whole numbers.
    const float segments = path.points.size() - 1;
    std::vector<Blob> limbs;
    for (int at = 0; at < segments; ++at) {
        // Spreads the radii evenly over the segments. With three segments the second runs from 1/3
        // to 2/3, and neighbours agree on the radius where they meet.
        const Vector3 ends(SmoothThrough(radii, at / segments),
                           SmoothThrough(radii, (at + 1) / segments), 0);
        if (ends.x <= 0 || ends.y <= 0) part["radius"].Fail("must be above zero");
        limbs.push_back({Limb, ends, 0, path.points[at], path.points[at + 1], at > 0});
    }
    return limbs;
}

}  // namespace

std::optional<Geometry> ShapeReader::Read(const Source& part, const Color& color, Cuts cuts) {
    if (part["blend"]) return ReadBlend(part, color);
    for (const auto& [key, read] : kShapes) {
        const Source shape = part[key];
        if (!shape) continue;
        Geometry geometry = read(part, shape, cuts);
        // Stops a shape that came out empty here, where the key to blame is still known.
        if (geometry.triangles.empty()) shape.Fail("has no area");
        for (Vertex& vertex : geometry.vertices) vertex.color = color.ToVector();
        return geometry;
    }
    // No shape key is not an error here; the caller decides what such a part means.
    return std::nullopt;
}

Geometry ShapeReader::ReadBlend(const Source& part, const Color& color) {
    const float softness = part["soft"].Number(0.05f);
    const int triangles = part["triangles"] ? part["triangles"].Integer(20, 20'000) : 600;
    std::vector<Blob> blobs;
    for (const Source& item : part["blend"].Items()) {
        for (const auto& [copy, placement] : ReadCopies(item, {}, kUp)) {
            if (copy["scale"]) copy["scale"].Fail("cannot be used inside a blend");
            for (const Matrix4& mirror : ReadMirrors(copy)) {
                for (Blob blob : ReadBlobShape(copy)) {
                    // The placement comes first and the mirror after it. The inverse leads from
                    // the part's space into the blob's own.
                    blob.toLocal = glm::inverse(mirror * placement);
                    // An item's own "soft" and "color" win over those of the whole blend.
                    blob.softness = copy["soft"].Number(softness);
                    blob.carves = copy["carve"].Flag();
                    blob.color = copy["color"].Colour(color).ToVector();
                    blobs.push_back(blob);
                }
            }
        }
    }
    // A first blob that carves would have nothing to carve from.
    if (blobs.empty() || blobs[0].carves) part["blend"].Fail("must start with a solid");

    // Outside a replay, or once the recorded blends run out, the blend is made anew and recorded.
    if (!replayed_ || *replayed_ >= blends_.size()) {
        return blends_.emplace_back(blobs, Blend(blobs, triangles)).second;
    }
    // Copies the record, so that fitting this mesh leaves the recorded one as it was. The counter
    // moves on even if the blobs are unchanged, which keeps later blends in step.
    auto [original, geometry] = blends_[(*replayed_)++];
    if (blobs != original) SettleOn(blobs, geometry);
    return geometry;
}

}  // namespace modeler
