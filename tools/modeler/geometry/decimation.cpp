#include "modeler/geometry/decimation.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

namespace modeler {
namespace {

/// The edge of an even triangle, were the surface's area shared out among `triangles` of them.
float EvenEdge(const Geometry& geometry, int triangles) {
    double area = 0;
    for (const Triangle& triangle : geometry.triangles) {
        area += glm::length(geometry.AreaNormal(triangle)) / 2;
    }
    return std::sqrt(4 * area / (std::sqrt(3.0) * triangles));
}

/// Collapses that pull a vertex onto a straight crease may leave triangles whose corners lie in a
/// line. Each is turned with its neighbour across its longest edge, which keeps the surface
/// closed: the two new triangles cover just what the neighbour did.
void TurnFlatTriangles(Geometry& geometry) {
    auto& triangles = geometry.triangles;
    std::map<std::pair<int, int>, int> sideOf;  // Each edge, taken the way its triangle walks it.
    for (int index = 0; index < std::ssize(triangles); ++index) {
        for (int corner = 0; corner < 3; ++corner) {
            sideOf[{triangles[index][corner], triangles[index][(corner + 1) % 3]}] = index;
        }
    }
    const auto position = [&](int vertex) { return geometry.vertices[vertex].position; };
    for (int round = 0; round < 4; ++round) {
        bool turned = false;
        for (int index = 0; index < std::ssize(triangles); ++index) {
            Triangle& flat = triangles[index];
            int longest = 0;
            float length = 0;
            for (int corner = 0; corner < 3; ++corner) {
                const float span =
                    glm::distance(position(flat[corner]), position(flat[(corner + 1) % 3]));
                if (span > length) length = span, longest = corner;
            }
            if (glm::length(geometry.AreaNormal(flat)) > 1e-5f * length * length) continue;
            std::ranges::rotate(flat, flat.begin() + longest);
            const auto [a, b, c] = flat;
            const auto across = sideOf.find({b, a});
            if (across == sideOf.end()) continue;
            Triangle& neighbour = triangles[across->second];
            const int d = neighbour[0] + neighbour[1] + neighbour[2] - a - b;
            if (d == c || sideOf.contains({c, d}) || sideOf.contains({d, c})) continue;

            const int other = across->second;
            sideOf.erase({a, b}), sideOf.erase(across);
            flat = {a, d, c}, neighbour = {d, b, c};
            sideOf[{a, d}] = sideOf[{d, c}] = sideOf[{c, a}] = index;
            sideOf[{d, b}] = sideOf[{b, c}] = sideOf[{c, d}] = other;
            turned = true;
        }
        if (!turned) break;
    }
}

/// The surface collapsed to about `wanted` triangles, then split where it came out too long.
Geometry Collapsed(const Geometry& geometry, const std::vector<unsigned>& indices, int wanted,
                   float evenEdge) {
    // Collapses keep to the vertices that are there and turn no triangle over, so the surface
    // stays closed and faces out. The count alone ends it: a blend settles on its field after.
    std::vector<unsigned> kept(indices.size());
    kept.resize(meshopt_simplify(kept.data(), indices.data(), indices.size(),
                                 &geometry.vertices.front().position.x, geometry.vertices.size(),
                                 sizeof(Vertex), std::size_t(wanted) * 3, FLT_MAX));

    Geometry collapsed;
    collapsed.vertices.resize(geometry.vertices.size());
    collapsed.vertices.resize(meshopt_optimizeVertexFetch(
        collapsed.vertices.data(), kept.data(), kept.size(), geometry.vertices.data(),
        geometry.vertices.size(), sizeof(Vertex)));
    for (std::size_t at = 0; at < kept.size(); at += 3) {
        collapsed.triangles.push_back({int(kept[at]), int(kept[at + 1]), int(kept[at + 2])});
    }
    TurnFlatTriangles(collapsed);

    // A flat face costs nothing to collapse, and would end as a few long triangles whose corners
    // all lie on its creases, where the normal is halfway round: split those until they can
    // carry the face's own shading.
    collapsed.Subdivide(2 * evenEdge, {});
    return collapsed;
}

}  // namespace

void Decimate(Geometry& geometry, int triangles) {
    if (geometry.triangles.empty() || std::ssize(geometry.triangles) <= triangles) return;
    const float evenEdge = EvenEdge(geometry, triangles);
    std::vector<unsigned> indices;
    indices.reserve(geometry.triangles.size() * 3);
    for (const Triangle& triangle : geometry.triangles) {
        indices.insert(indices.end(), triangle.begin(), triangle.end());
    }

    // Splitting adds what collapsing took away where the surface is flat: aim lower until the
    // two together come near the count.
    Geometry collapsed = Collapsed(geometry, indices, triangles, evenEdge);
    for (int wanted = triangles, tries = 0; tries < 4; ++tries) {
        const int made = collapsed.triangles.size();
        if (made <= triangles * 5 / 4) break;
        wanted = std::max(triangles / 8, wanted * triangles / made);
        Geometry fewer = Collapsed(geometry, indices, wanted, evenEdge);
        if (fewer.triangles.size() >= collapsed.triangles.size()) break;
        collapsed = std::move(fewer);
    }
    geometry = std::move(collapsed);
}

}  // namespace modeler
