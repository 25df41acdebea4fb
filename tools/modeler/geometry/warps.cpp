/*
 * Makes functions that each map one point to its new place. They hold copies of their settings, so
 * they can outlive the call that made them. The two wraps go through Above, which lifts a point
 * off a superellipsoid.
 */
#include "modeler/geometry/warps.h"

#include <cmath>
#include <glm/gtc/noise.hpp>

#include "modeler/geometry/curves.h"
#include "modeler/geometry/solids.h"

namespace modeler {
namespace {

float ShareAlong(const Bounds& extent, int axis, const Vector3& point) {
    return InverseLerp(extent.Min()[axis], extent.Max()[axis], point[axis]);
}

/// The point `height` above a superellipsoid, over the point `unit` of the one of radius 1.
Vector3 Above(const Vector3& unit, const Vector3& radii, float power, float height) {
    // The slope of the norm gives the direction square to the surface; with power 2 it is the
    // familiar unit / radii of an ellipsoid. Height is added after scaling, so it keeps its size
    // on uneven radii.
    const Vector3 normal =
        Normalized(glm::sign(unit) * glm::pow(glm::abs(unit), Vector3(power - 1)) / radii);
    return unit * radii + normal * height;
}

}  // namespace

Warp Bend(const Bounds& extent, int along, int toward, float degrees) {
    const float curvature = glm::radians(degrees) / std::max(extent.size[along], 1e-6f);
    return [=](Vector3 point) {
        // An almost straight bend would put the centre of the circle, at 1 / curvature, too far
        // off to compute with.
        if (std::abs(curvature) < 1e-4f) return point;
        // Both values are taken before the point changes. With length 2 and 90 degrees, the end at
        // 1 turns by 45 degrees and lands at 0.9 along and 0.37 towards.
        const float angle = point[along] * curvature, reach = 1 / curvature - point[toward];
        point[along] = reach * std::sin(angle);
        point[toward] = 1 / curvature - reach * std::cos(angle);
        return point;
    };
}

Warp Taper(const Bounds& extent, int along, std::vector<float> factors, const Vector3& axes) {
    return [=, factors = std::move(factors)](const Vector3& point) {
        const float factor = SmoothThrough(factors, ShareAlong(extent, along, point));
        // An axis of 0 ignores the factor and 1 takes it fully; factor 0.5 at 0.5 scales by 0.75.
        Vector3 scale = 1.0f + axes * (factor - 1);
        scale[along] = 1;
        return point * scale;
    };
}

Warp Twist(const Bounds& extent, int along, float degrees) {
    Vector3 axis;
    axis[along] = 1;
    return [=](const Vector3& point) {
        return AngleAxis(degrees * ShareAlong(extent, along, point), axis) * point;
    };
}

Warp Push(const Vector3& center, const Vector3& radii, const Vector3& offset) {
    return [=](const Vector3& point) { return point + offset * Falloff((point - center) / radii); };
}

Warp Wave(int along, float wavelength, const Vector3& offset) {
    return [=](const Vector3& point) {
        return point + offset * OnCircle(360 * point[along] / wavelength).y;
    };
}

Warp Pleats(const Bounds& extent, int count, const Vector2& depth) {
    return [=](const Vector3& point) {
        // A pleat's crest faces +z, and a whole count makes the wave meet itself at the back.
        const float swell = 1 + glm::mix(depth.x, depth.y, ShareAlong(extent, 1, point)) *
                                    std::cos(count * std::atan2(point.x, point.z));
        return point * Vector3(swell, 1, swell);
    };
}

Warp Lumps(float height, float size) {
    return [=](const Vector3& point) {
        // Reading the noise at three places keeps the axes from moving in step.
        const Vector3 at = point / size;
        return point + height * Vector3(glm::perlin(at + 3.3f), glm::perlin(at + 17.7f),
                                        glm::perlin(at + 31.1f));
    };
}

Warp WrapOnto(const Vector3& center, const Vector3& radii, float power) {
    return [=](const Vector3& point) {
        Vector3 unit = (point - center) / radii;
        const float used = std::pow(std::abs(unit.x), power) + std::pow(std::abs(unit.y), power);
        // Solves the surface equation for z: at power 2, x = 0.6 and y = 0 give 0.8. Points
        // outside the outline get 0.
        unit.z = std::pow(std::max(1 - used, 0.0f), 1 / power);
        return center + Above(unit, radii, power, point.z);
    };
}

Warp WrapRound(const Vector3& center, const Vector3& radii, float power, float below) {
    return [=](const Vector3& point) {
        const Vector3 half = radii * Vector3(1, point.y < 0 ? below : 1, 1);
        // Distance over radius is an angle in radians, so x = half.x * pi / 2 reaches the side.
        const Vector2 around = OnCircle(glm::degrees(point.x / half.x));
        const Vector2 up = OnCircle(glm::degrees(point.y / half.y));
        const Vector3 way(around.y * up.x, up.y, around.x * up.x);
        return center + Above(way / Norm(way, power), half, power, point.z);
    };
}

float Falloff(const Vector3& offset) {
    // Smoothstep clamps, so offsets longer than 1 give 0 as well.
    return 1 - glm::smoothstep(0.0f, 1.0f, glm::length(offset));
}

}  // namespace modeler
