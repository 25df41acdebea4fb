/*
 * Ranks the bone segments by distance for each vertex, then turns up to four different bones into
 * weights. Distances count only as ratios to the nearest one, so the model's scale hardly matters.
 */
#include "modeler/geometry/skin_weights.h"

#include <algorithm>
#include <cmath>

namespace modeler {
namespace {

constexpr float kLeastPull = 0.03f;

float DistanceTo(const BoneSegment& segment, const Vector3& point) {
    const Vector3 way = segment.to - segment.from;
    const float t = glm::dot(point - segment.from, way) / std::max(glm::dot(way, way), 1e-12f);
    return std::max(glm::distance(point, segment.from + way * Clamp01(t)), 1e-4f);
}

}  // namespace

std::vector<Influence> WeighVertices(const Geometry& geometry,
                                     const std::vector<BoneSegment>& segments, float stiffness) {
    std::vector<Influence> influences;
    std::vector<std::pair<float, int>> nearest;
    for (const Vertex& vertex : geometry.vertices) {
        nearest.clear();
        for (const BoneSegment& segment : segments) {
            nearest.emplace_back(DistanceTo(segment, vertex.position), segment.bone);
        }
        std::ranges::sort(nearest);

        Influence& influence = influences.emplace_back();
        int used = 0;
        float total = 0;
        for (const auto& [distance, bone] : nearest) {
            const float pull = std::pow(nearest[0].first / distance, stiffness) - kLeastPull;
            if (used == 4 || pull <= 0) break;
            // The list is sorted, so a forked bone counts once, by its nearest segment.
            if (std::count(influence.bones.begin(), influence.bones.begin() + used, bone)) continue;
            influence.bones[used] = bone;
            total += influence.weights[used++] = pull;
        }
        for (float& weight : influence.weights) weight /= total;
    }
    return influences;
}

}  // namespace modeler
