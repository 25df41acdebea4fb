/*
 * Turns four random numbers, whatever the shape, into a starting point and a unit direction in the
 * emitter's own space.
 */
#include "engine/render/particle_settings.h"

namespace engine {

Ray EmitterShape::Pick(Random& random) const {
    const float around = glm::radians(random.Range(0.f, 360.f));
    const Vector3 outwards(std::cos(around), 0, std::sin(around));
    const float first = random.Value(), second = random.Value(), third = random.Value();
    switch (type) {
        case EmitterType::Sphere: {
            const float height = 2 * first - 1;
            const Vector3 direction = outwards * std::sqrt(1 - height * height) + kUp * height;
            // The cube root fills the ball evenly: 0.125 gives half the radius, within which an
            // eighth of the volume lies.
            return {direction * radius * std::cbrt(second), direction};
        }
        case EmitterType::Circle: return {outwards * radius, outwards};
        case EmitterType::Box: return {(Vector3(first, second, third) - 0.5f) * size, kUp};
        default: {
            // The square root fills the disc evenly, and the tilt grows towards the rim: 0.25
            // gives half the radius and half the angle.
            const float fromAxis = std::sqrt(first), tilt = glm::radians(angle) * fromAxis;
            return {outwards * radius * fromAxis, outwards * std::sin(tilt) + kUp * std::cos(tilt)};
        }
    }
}

}  // namespace engine
