/*
 * Turns a list of blobs into a coloured triangle mesh. Field folds the blobs' signed distances,
 * negative inside, into one value in list order, so a carving blob cuts only what stands before
 * it. Blend samples that field on a lattice, draws a net of quads where the sign changes and thins
 * it out. SettleOn then pulls the remaining vertices back to the field's surface and gives them
 * normals and colours.
 */
#include "modeler/geometry/blend.h"

#include <algorithm>
#include <cmath>

#include "modeler/geometry/decimation.h"

namespace modeler {
namespace {

// Measured in the blob's own space, so it is a distance in the world only as long as `toLocal`
// keeps lengths.
float DistanceTo(const Blob& blob, const Vector3& where) {
    const Vector3 point = MultiplyPoint(blob.toLocal, where), size = blob.size;
    switch (blob.kind) {
        case Blob::Kind::Ellipsoid: {
            // An estimate, exact on the axes: with a half axis of 2 along x, the point (4, 0, 0)
            // gives 2 * (2 - 1) / 1 = 2. At the centre it would divide zero by zero, hence the
            // early return.
            const float scaled = glm::length(point / size);
            if (scaled < 1e-4f) return -std::min({size.x, size.y, size.z});
            return scaled * (scaled - 1) / glm::length(point / (size * size));
        }
        case Blob::Kind::Box: {
            // The box is shrunk by `round` and the result grown by it again, which rounds the
            // edges without changing the size.
            const Vector3 out = glm::abs(point) - size + blob.round;
            return glm::length(glm::max(out, 0.0f)) +
                   std::min(std::max({out.x, out.y, out.z}), 0.0f) - blob.round;
        }
        case Blob::Kind::Limb: {
            const Vector3 way = blob.to - blob.from;
            // The small term keeps a limb of no length from dividing by zero. The radius runs from
            // size.x at `from` to size.y at `to`.
            const float t =
                Clamp01(glm::dot(point - blob.from, way) / (glm::dot(way, way) + 1e-12f));
            return glm::distance(point, blob.from + way * t) - glm::mix(size.x, size.y, t);
        }
        case Blob::Kind::Torus:
            return std::hypot(std::hypot(point.x, point.z) - size.x, point.y) - size.y;
    }
}

Bounds ExtentOf(const Blob& blob) {
    Bounds local{{}, blob.size * 2.0f};
    if (blob.kind == Blob::Kind::Limb) {
        local = {(blob.from + blob.to) / 2.0f,
                 glm::abs(blob.to - blob.from) + 2 * std::max(blob.size.x, blob.size.y)};
    } else if (blob.kind == Blob::Kind::Torus) {
        local.size = 2.0f * (Vector3(blob.size.x, 0, blob.size.x) + blob.size.y);
    }
    // Where two surfaces meet, a soft blend bulges by up to a quarter of the softness; this leaves
    // half of it on each side.
    local.size += blob.softness;
    return local.Transformed(glm::inverse(blob.toLocal));
}

/// The signed distance to the blend and, if asked for, its colour there.
float Field(const std::vector<Blob>& blobs, const Vector3& point, Vector4* color = nullptr) {
    // Far outside everything, so the first blob normally gets a share of 1 and sets both distance
    // and colour alone.
    float distance = 1e3f;
    float own = INFINITY;
    for (std::size_t index = 0; index < blobs.size(); ++index) {
        const Blob& blob = blobs[index];
        // Blobs that continue one another join with a hard minimum and enter the blend as one,
        // with the softness, colour and carving of the last in the run.
        own = std::min(DistanceTo(blob, point), blob.continues ? own : INFINITY);
        if (index + 1 < blobs.size() && blobs[index + 1].continues) continue;
        const float sign = blob.carves ? -1 : 1, softness = std::max(blob.softness, 1e-4f);
        // Carving is a union with the field turned inside out, turned back afterwards.
        const float rest = sign * distance;
        // Equal distances give a share of 0.5 and a result a quarter of the softness lower; once
        // they differ by the softness, the nearer one counts alone.
        const float share = Clamp01(0.5f + 0.5f * (rest - own) / softness);
        distance = sign * (glm::mix(rest, own, share) - softness * share * (1 - share));
        if (color) *color = glm::mix(*color, blob.color, share);
    }
    return distance;
}

Vector3 FieldNormal(const std::vector<Blob>& blobs, const Vector3& point) {
    Vector3 slope;
    // The four corners add up to zero, so the field's own value cancels and the slope remains. A
    // field rising by 1 per unit along x sums to (0.008, 0, 0).
    for (const Vector3& corner : {Vector3(1, -1, -1), {-1, -1, 1}, {-1, 1, -1}, {1, 1, 1}}) {
        slope += corner * Field(blobs, point + corner * 0.002f);
    }
    return Normalized(slope * 1e3f);
}

/// The field at the points of a lattice.
class Lattice {
public:
    // The five extra points leave over 1.5 cells free on each side, so that the net closes before
    // the lattice ends: 10.6 cells get 15 points, with 1.7 to spare.
    Lattice(const std::vector<Blob>& blobs, const Bounds& extent, float cell)
        : cell_(cell), counts_(Vector3Int(extent.size / cell) + 5) {
        origin_ = extent.center - Vector3(counts_ - 1) * cell / 2.0f;
        values_.resize(counts_.x * counts_.y * counts_.z);
        float known = 0;
        ForEach(0, [&](const Vector3Int& at) {
            // Far from the surface, the next point along a row is on the same side.
            const bool far = at.x > 0 && std::abs(known) > 4 * cell;
            // A true distance changes by at most one cell per step, so taking off 1.5 errs towards
            // the surface. From 10 cells it goes 8.5, 7, 5.5, 4, and then the field is asked
            // again. This relies on x being the innermost loop.
            known = far ? known - std::copysign(1.5f * cell, known) : Field(blobs, PointAt(at));
            values_[IndexOf(at)] = known;
        });
    }

    /// One vertex in each cell that the surface crosses, and a quad round each edge that it does.
    Geometry SurfaceNet() const {
        Geometry net;
        std::vector<int> vertexOf(values_.size());
        ForEach(1, [&](const Vector3Int& cell) {
            const auto crossing = CrossingIn(cell);
            if (!crossing) return;
            vertexOf[IndexOf(cell)] = net.vertices.size();
            net.vertices.push_back({*crossing});
            for (int axis = 0; axis < 3; ++axis) {
                const Vector3Int u = Step((axis + 1) % 3), v = Step((axis + 2) % 3);
                // Looks only at the edges leaving the cell's lowest corner, so each edge gets one
                // quad. The other three cells round it have lower indices and already have their
                // vertices.
                if (Inside(cell) == Inside(cell + Step(axis))) continue;
                if (cell[(axis + 1) % 3] == 0 || cell[(axis + 2) % 3] == 0) continue;
                const int a = vertexOf[IndexOf(cell)], c = vertexOf[IndexOf(cell - u - v)];
                int b = vertexOf[IndexOf(cell - u)], d = vertexOf[IndexOf(cell - v)];
                // Keeps the winding the same whichever end of the edge is inside.
                if (!Inside(cell)) std::swap(b, d);
                net.triangles.insert(net.triangles.end(), {{a, b, c}, {a, c, d}});
            }
        });
        return net;
    }

private:
    static Vector3Int Step(int axis) { return {axis == 0, axis == 1, axis == 2}; }
    int IndexOf(const Vector3Int& at) const { return (at.z * counts_.y + at.y) * counts_.x + at.x; }
    Vector3 PointAt(const Vector3Int& at) const { return origin_ + Vector3(at) * cell_; }
    bool Inside(const Vector3Int& at) const { return values_[IndexOf(at)] < 0; }

    template <class Visit>
    void ForEach(int margin, Visit visit) const {
        for (int z = 0; z < counts_.z - margin; ++z) {
            for (int y = 0; y < counts_.y - margin; ++y) {
                for (int x = 0; x < counts_.x - margin; ++x) visit(Vector3Int(x, y, z));
            }
        }
    }

    std::optional<Vector3> CrossingIn(const Vector3Int& cell) const {
        // A cell's diagonal is about 1.7 cells, so one with a corner this far off cannot be
        // crossed.
        if (std::abs(values_[IndexOf(cell)]) > 4 * cell_) return std::nullopt;
        Vector4 sum;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3Int from = cell + Vector3Int(corner & 1, corner >> 1 & 1, corner >> 2);
            for (int axis = 0; axis < 3; ++axis) {
                const Vector3Int to = from + Step(axis);
                // Taking each edge from its lower end visits the cell's twelve edges once and
                // stays within the cell.
                if (corner >> axis & 1 || Inside(from) == Inside(to)) continue;
                const float t = InverseLerp(values_[IndexOf(from)], values_[IndexOf(to)], 0);
                // The fourth component counts the crossings, so dividing by it gives their mean.
                sum += Vector4(glm::mix(PointAt(from), PointAt(to), t), 1);
            }
        }
        return sum.w > 0 ? std::optional(Vector3(sum) / sum.w) : std::nullopt;
    }

    float cell_;
    Vector3Int counts_;
    Vector3 origin_;
    std::vector<float> values_;
};

}  // namespace

Geometry Blend(const std::vector<Blob>& blobs, int triangles) {
    Bounds extent = ExtentOf(blobs.front());
    // Carving only removes, so it need not widen the extent. The list must not be empty.
    for (const Blob& blob : blobs) {
        if (!blob.carves) extent.Encapsulate(ExtentOf(blob));
    }
    // Fine enough for several times the triangles that are wanted, so that there is a choice.
    const Vector3 size = extent.size;
    const float area = size.x * size.y + size.y * size.z + size.z * size.x;
    // For a unit cube and 500 triangles this is sqrt(3 / 2000), about 0.039. Below 300 or above
    // 3000 triangles the cell stops changing.
    const float cell = std::sqrt(area / std::clamp(4 * triangles, 1200, 12'000));
    Geometry surface = Lattice(blobs, extent, cell).SurfaceNet();
    Decimate(surface, triangles);
    SettleOn(blobs, surface);
    for (Vertex& vertex : surface.vertices) {
        const Vector3 share = (vertex.position - extent.Min()) / size;
        // A flat projection along z with u running against x, so front and back share coordinates.
        // It uses the settled positions.
        vertex.uv = {1 - share.x, share.y};
    }
    return surface;
}

void SettleOn(const std::vector<Blob>& blobs, Geometry& geometry) {
    for (Vertex& vertex : geometry.vertices) {
        // A blended field is only roughly a distance, so one step along the normal may miss the
        // surface and the step is repeated.
        for (int pass = 0; pass < 3; ++pass) {
            vertex.normal = FieldNormal(blobs, vertex.position);
            vertex.position -= vertex.normal * Field(blobs, vertex.position, &vertex.color);
        }
    }
}

}  // namespace modeler
