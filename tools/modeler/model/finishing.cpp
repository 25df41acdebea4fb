/*
 * Changes the geometry of a part in place as its finishing rules say. Finish sets the order:
 * texture coordinates, subdivision, paint, deformation, normals and then the sides of the faces.
 * Where a rule needs an extent, it is that of all the geometries together, so that several pieces
 * are mapped, painted and bent as one body.
 */
#include "modeler/model/finishing.h"

#include "modeler/geometry/solids.h"
#include "modeler/geometry/warps.h"
#include "modeler/source/placement.h"

namespace modeler {
namespace {

using Geometries = std::vector<Geometry*>;

template <class Visit>
void ForEachVertex(const Geometries& geometries, Visit visit) {
    for (Geometry* geometry : geometries) std::ranges::for_each(geometry->vertices, visit);
}

/// A point as it is seen from the positive end of an axis.
Vector2 SeenAlong(int axis, const Vector3& point) {
    // The point (1, 2, 3) is seen at (3, 2) from the x end, at (-1, -3) from the y end and at (-1,
    // 2) from the z end.
    return axis == 0 ? Vector2(point.z, point.y)
                     : Vector2(-point.x, axis == 1 ? -point.z : point.y);
}

int MainAxis(const Vector3& direction) {
    const Vector3 size = glm::abs(direction);
    // Ties go to y, then to z, so a normal halfway between x and y is mapped from above or below.
    return size.y >= std::max(size.x, size.z) ? 1 : size.x > size.z ? 0 : 2;
}

void Map(const Source& rule, Vector2 Vertex::* set, const Geometries& geometries) {
    if (!rule) return;
    if (!rule.IsObject()) {
        // A rule that is not an object is one point of the texture, which all the vertices share.
        const Vector2 everywhere = rule.Vector();
        return ForEachVertex(geometries, [&](Vertex& vertex) { vertex.*set = everywhere; });
    }
    // These are positions in the list of choices below. The axes lie between them as 1 to 3, so
    // taking one away gives the axis.
    constexpr int kOwn = 0, kBox = 4;
    const int projection = rule["project"].Choice({"own", "x", "y", "z", "box"});
    const Vector2 offset = rule["offset"].Vector({}), scale = rule["scale"].Vector(Vector3(1));
    Bounds frame = ExtentOf(geometries);
    // A tile starts at the origin instead of at the part's edge, so that parts side by side
    // continue the pattern. With a tile of 2 seen along x, a z of 0 gives a u of 0 and a z of 4
    // gives 2. "at" and "size" still override it.
    if (rule["tile"]) frame = {rule["tile"].Size() / 2.0f, rule["tile"].Size()};
    frame = {rule["at"].Vector(frame.center), rule["size"].Vector(frame.size)};
    ForEachVertex(geometries, [&](Vertex& vertex) {
        Vector2 uv = vertex.uv;
        if (projection != kOwn) {
            const int axis = projection == kBox ? MainAxis(vertex.normal) : projection - 1;
            // The limit keeps a flat part, which has no size along one axis, from dividing by
            // zero. Adding a half brings the frame to 0 to 1.
            uv = SeenAlong(axis, (vertex.position - frame.center) / glm::max(frame.size, 1e-6f)) +
                 0.5f;
        }
        vertex.*set = uv * scale + offset;
    });
}

void Paint(const Source& rule, const Geometries& geometries) {
    const Color color = rule["color"].Colour();
    const float strength = rule["strength"].Number(1);
    std::vector<std::function<float(const Vertex&)>> covers;
    if (rule["radius"]) {
        for (const Matrix4& mirror : ReadMirrors(rule)) {
            covers.push_back([center = MultiplyPoint(mirror, rule["at"].Vector({})),
                              radii = rule["radius"].Size()](const Vertex& vertex) {
                return Falloff((vertex.position - center) / radii);
            });
        }
    } else if (rule["facing"]) {
        covers.push_back([way = Normalized(rule["facing"].Vector())](const Vertex& vertex) {
            // Faces turned away from the direction get no paint rather than a negative amount.
            return Clamp01(glm::dot(vertex.normal, way));
        });
    } else {
        // Without a radius or a direction the paint is a gradient, by default from none at the
        // bottom of the part to full strength at the top.
        const int axis = ReadAxis(rule["along"], 1);
        const Bounds extent = ExtentOf(geometries);
        covers.push_back([axis, from = rule["from"].Number(extent.Min()[axis]),
                          to = rule["to"].Number(extent.Max()[axis])](const Vertex& vertex) {
            return InverseLerp(from, to, vertex.position[axis]);
        });
    }
    // Covers are laid on one after the other, so where two mirrored ones overlap at a half each, a
    // quarter of the old colour is left.
    for (const auto& cover : covers) {
        ForEachVertex(geometries, [&](Vertex& vertex) {
            vertex.color = Lerp(vertex.color, color.ToVector(), strength * cover(vertex));
        });
    }
}

Warp ReadWarp(const Source& rule, const Bounds& extent) {
    const auto along = [&](int fallback) { return ReadAxis(rule["along"], fallback); };
    if (const Source degrees = rule["bend"]) {
        // Bends toward z by default, or toward y if the bend runs along z, as the two axes must
        // differ.
        const int axis = along(1), toward = ReadAxis(rule["toward"], axis == 2 ? 1 : 2);
        if (axis == toward) rule["toward"].Fail("must differ from \"along\"");
        return Bend(extent, axis, toward, degrees.Number());
    }
    if (const Source taper = rule["taper"]) {
        std::vector<float> factors = taper.Numbers();
        // A single factor is the one at the far end: 0.5 stands for 1 and then 0.5.
        if (factors.size() == 1) factors.insert(factors.begin(), 1);
        return Taper(extent, along(1), factors, rule["only"] ? ReadAxes(rule["only"]) : Vector3(1));
    }
    if (const Source degrees = rule["twist"]) return Twist(extent, along(1), degrees.Number());
    if (const Source offset = rule["push"]) {
        std::vector<Warp> pushes;
        for (const Matrix4& mirror : ReadMirrors(rule)) {
            pushes.push_back(Push(MultiplyPoint(mirror, rule["at"].Vector({})),
                                  rule["radius"].Size(), MultiplyVector(mirror, offset.Vector())));
        }
        return [pushes](const Vector3& point) {
            Vector3 moved = point;
            // Each push is measured from the point as it was and the shifts are summed, so the
            // order of the mirrors does not matter. On the plane between two mirrored pushes,
            // opposite shifts cancel.
            for (const Warp& push : pushes) moved += push(point) - point;
            return moved;
        };
    }
    if (const Source offset = rule["wave"]) {
        return Wave(along(0), rule["length"].Positive(), offset.Vector());
    }
    if (const Source count = rule["pleats"]) {
        return Pleats(extent, count.Integer(1, 100), rule["depth"].Vector(Vector3(0.06f)));
    }
    if (const Source height = rule["lumps"]) {
        return Lumps(height.Number(), rule["size"].Positive(0.2f));
    }
    if (const Source radii = rule["wrap"]) {
        return WrapOnto(rule["at"].Vector({}), radii.Size(),
                        SuperellipsoidPower(rule["square"].Number(0)));
    }
    if (const Source radii = rule["globe"]) {
        return WrapRound(rule["at"].Vector({}), radii.Size(),
                         SuperellipsoidPower(rule["square"].Number(0)), rule["below"].Positive(1));
    }
    rule.Fail(
        "expected bend, taper, twist, push, wave, pleats, lumps, wrap, globe, inflate or cut");
}

void Deform(const Source& rule, const Geometries& geometries, const Tessellation& tessellation) {
    // A cut and an inflation are done here because they need triangles or normals, while a warp
    // sees only a point.
    if (const Source normal = rule["cut"]) {
        const Plane plane = Plane::Through(rule["at"].Vector({}), Normalized(normal.Vector()));
        for (Geometry* geometry : geometries) geometry->Cut(plane, tessellation);
    } else if (const Source inflate = rule["inflate"]) {
        const float by = inflate.Number();
        ForEachVertex(geometries, [&](Vertex& vertex) { vertex.position += vertex.normal * by; });
    } else {
        // Measured again for each rule, so a warp fits the shape that the rules before it have
        // left.
        const Warp warp = ReadWarp(rule, ExtentOf(geometries));
        for (Geometry* geometry : geometries) geometry->Deform(warp);
    }
}

}  // namespace

void Finish(const Source& part, const Geometries& geometries, const Tessellation& tessellation) {
    // This has to come before the rule for "uv": a projection of "own" starts from the vertex's
    // uv, which that rule overwrites.
    Map(part["uv2"], &Vertex::uv2, geometries);
    Map(part["uv"], &Vertex::uv, geometries);
    // Done before paint and deformation, so that both have the added vertices to work on.
    if (const Source length = part["divide"]) {
        for (Geometry* geometry : geometries) geometry->Subdivide(length.Positive(), tessellation);
    }
    // The paint is measured on the shape before it is deformed, and moves with the vertices after
    // that.
    for (const Source& rule : part["paint"].Items()) Paint(rule, geometries);
    for (const Source& rules : part.Layers("deform")) {
        for (const Source& rule : rules.Items()) Deform(rule, geometries, tessellation);
    }
    if (const Source lean = part["lean"]) {
        ForEachVertex(geometries, [by = lean.Vector()](Vertex& vertex) {
            vertex.normal = Normalized(vertex.normal + by);
        });
    }
    const bool faceted = part["faceted"].Flag(), inside = part["inside"].Flag();
    const bool twoSided = part["twoSided"].Flag();
    for (Geometry* geometry : geometries) {
        if (faceted) geometry->Facet();
        if (inside) geometry->TurnInsideOut();
        if (!twoSided) continue;
        // The copy is taken after the other two steps, so the back has the same facets and faces
        // the opposite way whichever side was chosen. It doubles the vertices.
        Geometry back = *geometry;
        back.TurnInsideOut();
        geometry->Append(back);
    }
}

Bounds ExtentOf(const Geometries& geometries) {
    std::optional<Bounds> extent;
    for (const Geometry* geometry : geometries) {
        // An empty geometry would otherwise add a box of its own to the extent. If all are empty,
        // the result is a default Bounds.
        if (geometry->vertices.empty()) continue;
        const Bounds own = geometry->Extent();
        if (!extent) extent = own;
        extent->Encapsulate(own);
    }
    return extent.value_or(Bounds());
}

}  // namespace modeler
