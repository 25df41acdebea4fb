#include "modeler/geometry/decimation.h"

#include <algorithm>

namespace modeler {
namespace {

/// Works in rounds: each collapses the cheapest edges that do not touch one another.
class Decimator {
public:
    explicit Decimator(Geometry& geometry)
        : geometry_(geometry), quadrics_(geometry.vertices.size(), glm::dmat4(0)) {
        for (const Triangle& triangle : geometry.triangles) {
            const Vector3 normal = Normalized(geometry.AreaNormal(triangle) * 1e6f);
            const glm::dvec4 plane(normal, -glm::dot(normal, Position(triangle[0])));
            for (int corner : triangle) quadrics_[corner] += glm::outerProduct(plane, plane);
        }
    }

    /// Whether any edge could be collapsed.
    bool Round(int wanted) {
        auto& triangles = geometry_.triangles;
        fans_.assign(geometry_.vertices.size(), {});
        std::vector<Edge> edges;
        for (int index = 0; index < std::ssize(triangles); ++index) {
            for (int corner = 0; corner < 3; ++corner) {
                const int a = triangles[index][corner], b = triangles[index][(corner + 1) % 3];
                fans_[a].push_back(index);
                if (a < b) edges.push_back({CostOf(a, b), a, b});
            }
        }
        std::sort(edges.begin(), edges.end());
        edges.resize(edges.size() / 3);

        int left = triangles.size();
        std::vector<bool> touched(fans_.size());
        for (const auto& [cost, a, b] : edges) {
            if (left <= wanted) break;
            if (touched[a] || touched[b] || !CanCollapse(a, b)) continue;
            touched[a] = touched[b] = true;
            Position(a) = Middle(a, b);
            quadrics_[a] += quadrics_[b];
            for (int index : fans_[b]) std::ranges::replace(triangles[index], b, a);
            left -= 2;
        }
        return std::erase_if(triangles, IsCollapsed) > 0;
    }

private:
    struct Edge {
        float cost;
        int a, b;
        auto operator<=>(const Edge&) const = default;
    };

    static bool IsCollapsed(const Triangle& t) {
        return t[0] == t[1] || t[1] == t[2] || t[2] == t[0];
    }
    Vector3& Position(int vertex) const { return geometry_.vertices[vertex].position; }
    Vector3 Middle(int a, int b) const { return (Position(a) + Position(b)) / 2.0f; }

    float CostOf(int a, int b) const {
        // Length counts too, which keeps triangles even enough to bend and to carry shading.
        const glm::dvec4 point(Middle(a, b), 1);
        const Vector3 way = Position(a) - Position(b);
        return glm::dot(point, quadrics_[a] * point + quadrics_[b] * point) +
               0.06f * glm::dot(way, way);
    }

    /// False if the surface would be pinched, or a triangle turned over.
    bool CanCollapse(int a, int b) {
        const Vector3 middle = Middle(a, b);
        neighbours_.clear();
        int shared = 0;
        for (const int end : {a, b}) {
            for (int index : fans_[end]) {
                Triangle triangle = geometry_.triangles[index];
                if (IsCollapsed(triangle)) continue;
                std::ranges::rotate(triangle, std::ranges::find(triangle, end));
                const int next = triangle[1], last = triangle[2];
                if (end == a) neighbours_.push_back(next);
                if (end == b) shared += std::ranges::count(neighbours_, next);
                if (next == a + b - end || last == a + b - end) continue;
                const Vector3 was = geometry_.AreaNormal(triangle);
                const Vector3 now = glm::cross(Position(next) - middle, Position(last) - middle);
                if (glm::dot(was, now) < 0.3f * glm::length(was) * glm::length(now)) return false;
            }
        }
        return shared == 2;
    }

    Geometry& geometry_;
    std::vector<glm::dmat4> quadrics_;    ///< The squared distances to each vertex's first planes.
    std::vector<std::vector<int>> fans_;  ///< The triangles round each vertex.
    std::vector<int> neighbours_;
};

}  // namespace

void Decimate(Geometry& geometry, int triangles) {
    Decimator decimator(geometry);
    while (std::ssize(geometry.triangles) > triangles && decimator.Round(triangles)) {
    }

    std::vector<Vertex> used;
    std::vector<int> movedTo(geometry.vertices.size(), -1);
    for (Triangle& triangle : geometry.triangles) {
        for (int& corner : triangle) {
            if (movedTo[corner] < 0) {
                movedTo[corner] = used.size();
                used.push_back(geometry.vertices[corner]);
            }
            corner = movedTo[corner];
        }
    }
    geometry.vertices = std::move(used);
}

}  // namespace modeler
