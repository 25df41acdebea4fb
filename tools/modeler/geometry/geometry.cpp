/*
 * Builds, moves, splits and cuts a mesh of vertices and the index triples that refer to them. The
 * order of a triple decides which way it faces, so code that mirrors or flips the surface must
 * change triples and normals together. Subdivide and Cut make their new vertices through
 * EdgeSplitter, which hands both neighbours of an edge the same vertex and so opens no seam
 * between them. Vertices are appended while triangles are rewritten, so the code holds indices and
 * copies across such steps, not references into the arrays.
 */
#include "modeler/geometry/geometry.h"

#include <algorithm>
#include <map>

namespace modeler {
namespace {

/// Makes the vertex on an edge once, for both of the edge's triangles.
class EdgeSplitter {
public:
    // Keeps a reference to the array and appends to it, so the array must outlive the splitter.
    explicit EdgeSplitter(std::vector<Vertex>& vertices) : vertices_(vertices) {}

    int Split(int from, int to, float t) {
        // Neighbours walk their shared edge in opposite directions, so the key is sorted. The size
        // is the index that the new vertex is about to get. For an edge already made, `t` is
        // ignored: both callers must mean the same point.
        const auto [entry, added] = made_.try_emplace(std::minmax(from, to), vertices_.size());
        if (added) {
            const Vertex a = vertices_[from], b = vertices_[to];
            vertices_.push_back({glm::mix(a.position, b.position, t),
                                 Normalized(glm::mix(a.normal, b.normal, t)),
                                 glm::mix(a.uv, b.uv, t), glm::mix(a.uv2, b.uv2, t),
                                 glm::mix(a.color, b.color, t)});
        }
        return entry->second;
    }

private:
    std::vector<Vertex>& vertices_;
    std::map<std::pair<int, int>, int> made_;
};

Vector3 DirectionOr(const Vector3& vector, const Vector3& fallback) {
    const float length = glm::length(vector);
    // The limit is tiny because callers pass products of small lengths, which still have a usable
    // direction. The fallback is for vectors that have none.
    return length > 1e-18f ? vector / length : fallback;
}

}  // namespace

void Geometry::Append(const Geometry& other) {
    // Taken before the insertion, as the offset for the other mesh's indices.
    const int first = vertices.size();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto& [a, b, c] : other.triangles) {
        triangles.push_back({first + a, first + b, first + c});
    }
}

// Corners are stored row by row, `columns` + 1 to a row, and `corner` is called for those of
// dropped triangles as well.
void Geometry::AddGrid(int columns, int rows, const std::function<Vertex(int, int)>& corner) {
    const int first = vertices.size();
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) vertices.push_back(corner(column, row));
    }
    const auto add = [&](Triangle triangle) {
        const Vector3 normal = AreaNormal(triangle);
        // The length is twice the area.
        if (glm::length(normal) < 2e-8f) return;
        Vector3 wanted;
        for (int index : triangle) wanted += vertices[index].normal;
        // The winding follows the sum of the corners' normals, so `corner` may walk the surface in
        // either direction.
        if (glm::dot(normal, wanted) < 0) std::swap(triangle[1], triangle[2]);
        triangles.push_back(triangle);
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The cell's corners in order round it are a, b, c, d. In a grid 2 columns wide, the
            // first cell of row 1 has a = 3, b = 4, d = 6 and c = 7.
            const int a = first + row * (columns + 1) + column, b = a + 1;
            const int d = a + columns + 1, c = d + 1;
            // Diagonals run towards the middle, which keeps symmetric shapes symmetric.
            if ((2 * column < columns) == (2 * row < rows)) {
                add({a, b, c}), add({a, c, d});
            } else {
                add({a, b, d}), add({b, c, d});
            }
        }
    }
}

Bounds Geometry::Extent() const {
    if (vertices.empty()) return {};
    Vector3 min = vertices[0].position, max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromMinMax(min, max);
}

Vector3 Geometry::AreaNormal(const Triangle& triangle) const {
    const Vector3& a = vertices[triangle[0]].position;
    return glm::cross(vertices[triangle[1]].position - a, vertices[triangle[2]].position - a);
}

void Geometry::Transform(const Matrix4& matrix) {
    // The cofactors, unlike the inverse, exist for a scale of zero too.
    const glm::mat3 m(matrix);
    // Cofactors keep normals upright on a stretched surface: under a scale of (2, 1, 1), the
    // normal (1, 1, 0) becomes (1, 2, 0) before it is normalized.
    glm::mat3 normals(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    // A mirroring matrix turns the cofactors inwards and reverses the winding; both are put right
    // together.
    if (glm::determinant(m) < 0) {
        normals = -normals;
        for (Triangle& triangle : triangles) std::swap(triangle[1], triangle[2]);
    }
    for (Vertex& vertex : vertices) {
        vertex.position = MultiplyPoint(matrix, vertex.position);
        vertex.normal = DirectionOr(normals * vertex.normal, vertex.normal);
    }
}

void Geometry::Deform(const Warp& warp) {
    constexpr float kNudge = 1e-3f;
    for (Vertex& vertex : vertices) {
        const Vector3 at = vertex.position, normal = vertex.normal;
        // Any direction along the surface will do. The second axis is for normals so close to the
        // first that their cross product would nearly vanish.
        const Vector3 u = Normalized(glm::cross(normal, std::abs(normal.y) < 0.9f ? kUp : kRight));
        const auto slope = [&](const Vector3& direction) {
            return warp(at + direction * kNudge) - warp(at - direction * kNudge);
        };
        vertex.position = warp(at);
        // `u`, cross(normal, u) and the normal form a right-handed frame, so the cross product of
        // the two warped tangents is the new normal. The warp is called five times per vertex, up
        // to 1e-3 off the surface. Where it flattens a tangent to nothing, the old normal stays.
        vertex.normal = DirectionOr(glm::cross(slope(u), slope(glm::cross(normal, u))), normal);
    }
}

void Geometry::TurnInsideOut() {
    for (Vertex& vertex : vertices) vertex.normal = -vertex.normal;
    for (Triangle& triangle : triangles) std::swap(triangle[1], triangle[2]);
}

void Geometry::Facet() {
    std::vector<Vertex> own;
    for (Triangle& triangle : triangles) {
        // Must come before the loop below, which renumbers the triangle for the new array while
        // AreaNormal reads the old one.
        const Vector3 normal = DirectionOr(AreaNormal(triangle), kUp);
        for (int& index : triangle) {
            own.push_back(vertices[index]);
            own.back().normal = normal;
            index = own.size() - 1;
        }
    }
    vertices = std::move(own);
}

void Geometry::Subdivide(float length, const Tessellation& tessellation) {
    constexpr std::size_t kMaxTriangles = 100'000;
    EdgeSplitter splitter(vertices);
    // `index` stays put after a split, so the first half is measured again; the second half waits
    // at the end of the list. The cap ends the loop even if longer edges remain.
    for (std::size_t index = 0; index < triangles.size() && triangles.size() < kMaxTriangles;) {
        Triangle triangle = triangles[index];
        int longest = -1;
        float limit = length;
        for (int edge = 0; edge < 3; ++edge) {
            const float span = glm::distance(vertices[triangle[edge]].position,
                                             vertices[triangle[(edge + 1) % 3]].position);
            if (span > limit) limit = span, longest = edge;
        }
        longest = tessellation.Keep(longest);
        if (longest < 0) {
            ++index;
            continue;
        }
        // Rotation keeps the winding and puts the longest edge first. With sides 3, 4, 5 and a
        // `length` of 3, the 5 is halved into triangles of 3, 2.5, 2.5 and 4, 2.5, 2.5, and then
        // the 4 of the second.
        std::ranges::rotate(triangle, triangle.begin() + longest % 3);
        const int middle = splitter.Split(triangle[0], triangle[1], 0.5f);
        triangles[index] = {triangle[0], middle, triangle[2]};
        triangles.push_back({middle, triangle[1], triangle[2]});
    }
}

void Geometry::Cut(const Plane& plane, const Tessellation& tessellation) {
    std::vector<float> heights;
    std::vector<int> keptAs;
    std::vector<Vertex> all = std::move(vertices);
    vertices.clear();
    for (const Vertex& vertex : all) {
        heights.push_back(glm::dot(plane.normal, vertex.position) + plane.distance);
        // The index in the shortened array, or -1 for a vertex that goes. The tolerance keeps
        // vertices that lie on the plane.
        keptAs.push_back(tessellation.Keep(heights.back() <= 1e-6f) ? int(vertices.size()) : -1);
        if (keptAs.back() >= 0) vertices.push_back(vertex);
    }

    const int oldCount = all.size(), keptCount = vertices.size();
    // New vertices go behind the old ones in `all`, so `keptAs` and `heights` remain valid for the
    // triangles' own indices.
    EdgeSplitter splitter(all);
    std::vector<Triangle> kept;
    for (const Triangle& triangle : triangles) {
        std::vector<int> polygon;
        for (int edge = 0; edge < 3; ++edge) {
            const int a = triangle[edge], b = triangle[(edge + 1) % 3];
            if (keptAs[a] >= 0) polygon.push_back(keptAs[a]);
            if ((keptAs[a] < 0) == (keptAs[b] < 0)) continue;
            // The point where the height is 0: a quarter of the way from a height of -1 to one of
            // 3.
            const int split = splitter.Split(a, b, InverseLerp(heights[a], heights[b], 0));
            // Moves the index to where the final insertion puts the vertex: with 8 old vertices
            // and 5 kept, the first split is 8 in `all` and 5 in the result.
            polygon.push_back(split - oldCount + keptCount);
        }
        // One kept corner leaves a triangle, two leave a quad that is fanned into two triangles,
        // and none leaves an empty polygon. The opening is not capped.
        for (std::size_t last = 2; last < polygon.size(); ++last) {
            kept.push_back({polygon[0], polygon[last - 1], polygon[last]});
        }
    }
    vertices.insert(vertices.end(), all.begin() + oldCount, all.end());
    triangles = std::move(kept);
}

}  // namespace modeler
