/*
 * Clips the ray's range of distances by the two planes of each axis, and the box is met if
 * something of that range is left.
 */
#include "space/grid/int_bounds.h"

#include <algorithm>
#include <limits>

namespace diorama {

bool IntBounds::IsMetBy(const Ray& ray) const {
    const Vector3 low = Vector3(min) - ray.origin;
    const Vector3 high = Vector3(max) - ray.origin;
    // Starting at zero rules out boxes that lie behind the origin.
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float step = ray.direction[axis];
        // A ray parallel to these planes never crosses them, so it must start between them;
        // dividing would give infinities or NaN.
        if (step == 0) {
            if (low[axis] > 0 || high[axis] < 0) return false;
            continue;
        }
        enter = std::max(enter, std::min(low[axis] / step, high[axis] / step));
        leave = std::min(leave, std::max(low[axis] / step, high[axis] / step));
    }
    return enter <= leave;
}

}  // namespace diorama
