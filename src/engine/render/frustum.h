#pragma once

#include <array>

#include "base/math.h"

namespace engine {

/// The space that a camera sees.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection) {
        const Matrix4 rows = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis) {
            planes_[2 * axis] = rows[3] + rows[axis];
            planes_[2 * axis + 1] = rows[3] - rows[axis];
        }
    }

    /// May be true of a box that only comes near a corner.
    bool Touches(const Bounds& box) const {
        const Vector3& c = box.center;
        const Vector3 e = box.Extents();
        for (const Vector4& p : planes_) {
            const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
            if (!(p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach >= 0)) return false;
        }
        return true;
    }

private:
    std::array<Vector4, 6> planes_;  // Their normals point inwards.
};

}  // namespace engine
