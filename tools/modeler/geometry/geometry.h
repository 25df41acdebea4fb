#pragma once

#include <array>
#include <functional>
#include <vector>

#include "modeler/geometry/tessellation.h"

namespace modeler {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Vector2 uv2;
    Vector4 color{1};  ///< sRGB.
};

/// cross(b - a, c - a) points out of the front.
using Triangle = std::array<int, 3>;

/// Moves a point of space.
using Warp = std::function<Vector3(const Vector3&)>;

/// A triangle mesh in the engine's space.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;

    void Append(const Geometry& other);

    /// Adds `columns` by `rows` cells, facing as the normals of their corners do. Triangles
    /// without area, as at a pole, are left out.
    void AddGrid(int columns, int rows, const std::function<Vertex(int column, int row)>& corner);

    Bounds Extent() const;
    Vector3 AreaNormal(const Triangle& triangle) const;

    void Transform(const Matrix4& matrix);

    /// Moves the vertices, and turns their normals as the surface turns.
    void Deform(const Warp& warp);

    void TurnInsideOut();

    /// Gives each triangle its own vertices and one normal.
    void Facet();

    /// Splits edges until none is longer than `length`.
    void Subdivide(float length, const Tessellation& tessellation);

    /// Removes what lies on the side that the plane's normal points to.
    void Cut(const Plane& plane, const Tessellation& tessellation);
};

}  // namespace modeler
