/*
 * Estimates for each vertex how much of its surroundings is blocked, from 0 for open to 1 for
 * closed in, by casting rays against the mesh itself. The triangles go into a RayCaster, and Weld
 * groups vertices that share a place and a direction. AmbientOcclusion samples near the corners of
 * each triangle and gathers the results per group, so vertices duplicated along a smooth seam get
 * the same value. Soften then blends neighbours, using the same groups.
 */
#include "modeler/geometry/occlusion.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace modeler {
namespace {

constexpr int kRays = 10;
// Lifts a ray's origin off its own face, in the mesh's units.
constexpr float kLift = 0.0015f;

/// What a vertex gets that is wholly inside another part: it shows only along the seam.
constexpr float kBuriedOcclusion = 0.5f;

struct Hit {
    // Starts as the reach of the ray and shrinks with each nearer hit, so it doubles as the search
    // limit.
    float distance;
    bool fromBehind = false;
};

/// A tree of boxes over triangles.
class RayCaster {
public:
    explicit RayCaster(const Geometry& geometry) {
        for (const auto& [a, b, c] : geometry.triangles) {
            const Vector3 corner = geometry.vertices[a].position;
            faces_.push_back({corner, geometry.vertices[b].position - corner,
                              geometry.vertices[c].position - corner});
        }
        if (!faces_.empty()) Build(0, faces_.size());
    }

    /// The nearest hit, or `reach` if there is none.
    Hit Cast(const Vector3 origin, const Vector3 direction, float reach) const {
        Hit hit{reach};
        // A huge finite number instead of infinity: an origin exactly on a box's side gives 0
        // times it, which is 0 and not NaN.
        const auto inverse = [](float value) { return value == 0 ? 1e20f : 1 / value; };
        const Vector3 scale(inverse(direction.x), inverse(direction.y), inverse(direction.z));
        for (int at = 0, count = boxes_.size(); at < count;) {
            const Box box = boxes_[at];
            const Vector3 a = (box.min - origin) * scale, b = (box.max - origin) * scale;
            const float enter = fmaxf(fmaxf(fminf(a.x, b.x), fminf(a.y, b.y)), fminf(a.z, b.z));
            const float leave = fminf(fminf(fmaxf(a.x, b.x), fmaxf(a.y, b.y)), fmaxf(a.z, b.z));
            // Misses the box, has it behind, or enters it beyond the nearest hit so far. The jump
            // to `after` skips what is nested in it.
            if (enter > leave || leave < 0 || enter > hit.distance) {
                at = box.after;
                continue;
            }
            for (int face = box.first; face < box.end; ++face) {
                faces_[face].Intersect(origin, direction, hit);
            }
            // Thanks to the depth-first order, the next box is the first child or, after a leaf,
            // the next one to visit, so no stack is needed.
            ++at;
        }
        return hit;
    }

private:
    struct Face {
        Vector3 corner, u, v;

        // Solves for the position s, t within the triangle and the distance along the ray. The
        // distance is in lengths of `direction`, which should therefore be a unit vector.
        void Intersect(const Vector3 origin, const Vector3 direction, Hit& hit) const {
            const Vector3 across = glm::cross(direction, v), offset = origin - corner;
            const float facing = glm::dot(u, across);
            if (facing == 0) return;
            const float s = glm::dot(offset, across) / facing;
            if (s < 0 || s > 1) return;
            const Vector3 lever = glm::cross(offset, u);
            const float t = glm::dot(direction, lever) / facing;
            const float distance = glm::dot(v, lever) / facing;
            if (t < 0 || s + t > 1 || distance <= 0 || distance >= hit.distance) return;
            // `facing` is positive if the ray runs against the front normal, negative if it comes
            // out through the back.
            hit = {distance, facing < 0};
        }
    };

    /// Stored depth first. Only a leaf has faces.
    struct Box {
        Vector3 min{INFINITY}, max{-INFINITY};
        int first = 0, end = 0;
        int after = 0;  ///< The next box that is not inside this one.
    };

    void Build(int first, int end) {
        Box box;
        for (int index = first; index < end; ++index) {
            const auto& [corner, u, v] = faces_[index];
            // The corners relative to `corner` are 0, u and v, hence the 0 in the minimum and the
            // maximum.
            box.min = glm::min(box.min, corner + glm::min(glm::min(u, v), 0.0f));
            box.max = glm::max(box.max, corner + glm::max(glm::max(u, v), 0.0f));
        }
        const int at = boxes_.size();
        // Claims the parent's place ahead of its children. It is filled by index at the end, since
        // the recursion may move the array.
        boxes_.emplace_back();
        if (end - first <= 4) {
            box.first = first, box.end = end;
        } else {
            const Vector3 size = box.max - box.min;
            const int axis = size.x > std::max(size.y, size.z) ? 0 : size.y > size.z ? 1 : 2;
            const int middle = (first + end) / 2;
            // Splits at the median along the longest axis, comparing the sums of the three
            // corners, which order like the centres. Ten faces become 5 and 5, then leaves of 2
            // and 3: seven boxes, where box 1 covers 2 and 3 and has 4 as its `after`.
            std::ranges::nth_element(
                faces_.begin() + first, faces_.begin() + middle, faces_.begin() + end, {},
                [&](const Face& face) { return (face.corner * 3.0f + face.u + face.v)[axis]; });
            Build(first, middle);
            Build(middle, end);
        }
        box.after = boxes_.size();
        boxes_[at] = box;
    }

    std::vector<Face> faces_;
    std::vector<Box> boxes_;
};

/// For each vertex, the first one at the same place that faces about the same way.
std::vector<int> Weld(const Geometry& surface) {
    std::unordered_map<Vector3Int, std::vector<int>> byPlace;
    std::vector<int> welded;
    for (const Vertex& vertex : surface.vertices) {
        // Places are cells 0.0005 wide: coordinates of 0.0101 and 0.0102 both round to 20, 0.0103
        // to 21.
        auto& here = byPlace[Vector3Int(glm::round(vertex.position * 2e3f))];
        // Added before the search, so that a vertex without an earlier match finds itself.
        here.push_back(welded.size());
        const auto twin = std::ranges::find_if(here, [&](int other) {
            return glm::dot(surface.vertices[other].normal, vertex.normal) > 0.9f;
        });
        // The match may itself be welded to a third vertex. Groups are looked up one step deep,
        // when sums are added and when they are read, so both must go on doing that.
        welded.push_back(twin == here.end() ? here.back() : *twin);
    }
    return welded;
}

/// Averages each value with those of its triangles, against the noise of so few rays.
void Soften(std::vector<float>& values, const Geometry& surface, const std::vector<int>& welded) {
    std::vector<Vector2> sums(values.size());
    for (const auto& [a, b, c] : surface.triangles) {
        const Vector2 sum(values[a] + values[b] + values[c], 3);
        for (int corner : {a, b, c}) sums[welded[corner]] += sum;
    }
    // Starts after the sums are complete, so that the order of the vertices has no influence. A
    // value of 1 among an average of 0.5 becomes 0.7. Vertices without triangles keep theirs.
    for (std::size_t index = 0; index < values.size(); ++index) {
        const Vector2 sum = sums[welded[index]];
        if (sum.y > 0) values[index] = glm::mix(values[index], sum.x / sum.y, 0.6f);
    }
}

}  // namespace

// `reach` must be above zero, as it is divided by. The ground is the plane y = 0.
std::vector<float> AmbientOcclusion(const Geometry& surface, float reach, bool ground) {
    // Faces are sampled near their corners, not at them: a vertex that is hidden inside another
    // part would otherwise spread black over a face that shows.
    const RayCaster caster(surface);
    const std::vector<int> welded = Weld(surface);
    std::vector<Vector2> sums(surface.vertices.size());
    std::vector<int> samples(surface.vertices.size());
    for (const Triangle& triangle : surface.triangles) {
        // The root of the area makes the weight grow with a face's width: twice the size counts
        // double, not fourfold.
        const float weight = std::sqrt(glm::length(surface.AreaNormal(triangle)));
        Vector3 middle;
        for (int corner : triangle) middle += surface.vertices[corner].position / 3.0f;
        for (int corner : triangle) {
            const Vector3 normal = surface.vertices[corner].normal;
            const Vector3 origin =
                glm::mix(surface.vertices[corner].position, middle, 0.4f) + normal * kLift;
            // If the first thing met along the normal is a back face, the point is inside another
            // part; it adds no sample to its group.
            if (caster.Cast(origin, normal, 1e3f).fromBehind) continue;

            const Vector3 u =
                Normalized(glm::cross(normal, std::abs(normal.y) < 0.9f ? kUp : kRight));
            const Vector3 v = glm::cross(normal, u);
            // Counted per group, so that the triangles round a vertex cast different patterns and
            // their average covers more directions.
            const int sample = samples[welded[corner]]++;
            float blocked = 0;
            for (int ray = 0; ray < kRays; ++ray) {
                // A sunflower spiral, shifted for each of a vertex's samples.
                const float spread = 0.9f * (ray + std::fmod(0.5f + sample * 0.618f, 1.0f)) / kRays;
                const float angle = 2.39996f * ray + 1.1f * sample;
                const Vector3 way =
                    (u * std::cos(angle) + v * std::sin(angle)) * std::sqrt(spread) +
                    normal * std::sqrt(1 - spread);
                float distance = caster.Cast(origin, way, reach).distance;
                // The ground counts as a hit where the ray comes down to it: from a height of 0.5
                // with way.y = -0.5 that is at 1. An origin below the ground is clamped to 0,
                // which is fully blocked.
                if (ground && way.y < 0) distance = Clamp(origin.y / -way.y, 0.0f, distance);
                // Near hits count most: a hit at half the reach blocks 0.75, a miss returns
                // `reach` and blocks 0.
                blocked += 1 - distance * distance / (reach * reach);
            }
            sums[welded[corner]] += Vector2(blocked / kRays, 1) * weight;
        }
    }

    std::vector<float> occlusion;
    for (int twin : welded) {
        occlusion.push_back(sums[twin].y > 0 ? sums[twin].x / sums[twin].y : kBuriedOcclusion);
    }
    Soften(occlusion, surface, welded);
    return occlusion;
}

}  // namespace modeler
