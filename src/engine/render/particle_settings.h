#pragma once

#include <vector>

#include "base/math_codecs.h"
#include "base/random.h"
#include "engine/tween/curve.h"

namespace engine {

/// A number that each particle draws for itself. In JSON it is [min, max], or one number.
struct RandomRange {
    float min = 0;
    float max = min;

    float Pick(Random& random) const { return random.Range(min, max); }
};

/// Particles leave a cone or a box upwards, and a sphere or a flat circle outwards.
BOOST_DEFINE_ENUM_CLASS(EmitterType, Cone, Sphere, Circle, Box)

struct EmitterShape {
    /// Where a particle starts, and which way it goes.
    Ray Pick(Random& random) const;

    EmitterType type = EmitterType::Cone;
    float radius = 0;
    float angle = 25;  ///< Of a cone: degrees from its axis.
    Vector3 size{1};   ///< Of a box.
    FIELDS(type, radius, angle, size)
};

struct ParticleBurst {
    float time = 0;  ///< Seconds into each cycle.
    int count = 10;
    FIELDS(time, count)
};

/// What a particle system emits, and how that moves. Times are in seconds and angles in degrees.
struct ParticleSettings {
    float duration = 5;  ///< Of one cycle of emission.
    bool loop = true;
    bool playOnAwake = true;  ///< Whether it starts afresh whenever it is enabled.
    bool prewarm = false;     ///< Whether a looping one starts as if it had long been running.
    float startDelay = 0;
    int maxParticles = 1000;
    bool worldSpace = false;  ///< Whether particles stay behind when the node moves.

    float rateOverTime = 10;  ///< Particles a second.
    std::vector<ParticleBurst> bursts;
    EmitterShape shape;

    RandomRange startLifetime{2};
    RandomRange startSpeed{1};
    float startSpeedMultiplier = 1;
    RandomRange startSize{0.1f};
    RandomRange startRotation;
    RandomRange angularVelocity;
    std::vector<Color> startColors;  ///< Each particle takes one of them; white if there are none.

    Vector3 gravity;  ///< An acceleration in the world.
    float drag = 0;   ///< The rate at which speed decays.
    float sway = 0;   ///< The speed of a sideways drift, as of a snowflake.

    /// Factors, from birth at 0 to death at 1. The colours are evenly spaced. Empty ones are 1.
    Curve sizeOverLifetime;
    Curve alphaOverLifetime;
    std::vector<Color> colorOverLifetime;

    FIELDS(duration, loop, playOnAwake, prewarm, startDelay, maxParticles, worldSpace, rateOverTime,
           bursts, shape, startLifetime, startSpeed, startSpeedMultiplier, startSize, startRotation,
           angularVelocity, startColors, gravity, drag, sway, sizeOverLifetime, alphaOverLifetime,
           colorOverLifetime)
};

}  // namespace engine

template <>
struct base::Codec<engine::RandomRange> {
    static void Read(const Json& json, engine::RandomRange& range, ReadContext&) {
        const auto bounds = FromJson<Vector2>(json);
        range = {bounds.x, bounds.y};
    }
    static Json Write(const engine::RandomRange& range, JsonMode) {
        return ToJson(std::array{range.min, range.max});
    }
};
