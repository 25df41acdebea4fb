#pragma once

#include "avatar/model/head_look_records.h"

namespace diorama {

/// The turning and clamping of look-at bones. Angles are in degrees.
class HeadLookFunctions {
public:
    /// Turns `transform` by `t` (0 to 1) of the way from its world rotation toward looking at
    /// `worldPosition`, the look then turned by `rotationOffset`.
    static void LookAt3D(engine::Node& transform, const Vector3& worldPosition,
                         const Vector3& rotationOffset, float t);

    /// Clamps each active axis of the part's local Euler angles, keeping them in `rotation`.
    static void CheckClamp3D(engine::Node& part, const LimitRotation& limit, Rotation& rotation);

    /// `angle` in [min, max], all three taken first into (-180, 180].
    static float ClampAngle(float angle, float min, float max);

    /// Into [0, 360].
    static float NormalizeAngle(float angle);

    /// Turns `transform` about the view axis to point at `worldPosition` (x and y).
    static void LookAt2D(engine::Node& transform, const Vector2& worldPosition,
                         float rotationOffset);

    /// Clamps the part's local z angle when `limit` is active.
    static void CheckClamp2D(engine::Node& part, const AxisLimitRotation& limit, float& rotation);
};

/// Small vector tests of the look-at.
class MathUtils {
public:
    /// Whether the target lies in front: `result` is the cosine between `selfForward` and the way
    /// to the target, 0 for a target closer than 0.00001.
    static bool TargetIsFront(const Vector3& selfPosition, const Vector3& selfForward,
                              const Vector3& targetPosition, float& result);
};

}  // namespace diorama
