/*
 * Turns nodes toward a point and holds their angles within limits, in 3D and about the view axis.
 * The turns set world rotation while the clamps read and rewrite local Euler angles, so a clamp
 * limits a turn only when it is called after it. Nothing is kept between calls except the clamped
 * angles written to the caller's record.
 */
#include "avatar/model/head_look_functions.h"

#include <cmath>

namespace diorama {
namespace {

float ToHalfTurn(float angle) {
    while (angle > 360) angle -= 360;
    while (angle < 0) angle += 360;
    // 350 becomes -10, which lies inside a limit of -30 to 30; left at 350 it would be clamped to
    // 30.
    if (angle > 180) angle -= 360;
    return angle;
}

Vector3 DirectionOrZero(const Vector3& from, const Vector3& to) {
    const Vector3 way = to - from;
    return glm::length(way) < 0.00001f ? Vector3(0, 0, 0) : glm::normalize(way);
}

}  // namespace

void HeadLookFunctions::LookAt3D(engine::Node& transform, const Vector3& worldPosition,
                                 const Vector3& rotationOffset, float t) {
    const Vector3 way = DirectionOrZero(transform.Position(), worldPosition);
    // On top of the target there is no direction to look in, so the rotation stays as it was.
    if (way == Vector3(0, 0, 0)) return;
    // Multiplied on the right, the offset turns about the axes of the look itself and not those of
    // the world.
    const Quaternion aim = LookRotation(way) * FromEuler(rotationOffset);
    Quaternion from = transform.Rotation();
    // The shorter way round, as a normalised lerp takes it.
    if (glm::dot(from, aim) < 0) from = -from;
    // A lerp of two unit quaternions is shorter than one, so it is normalised before it serves as
    // a rotation.
    transform.SetRotation(glm::normalize(glm::lerp(from, aim, Clamp01(t))));
}

void HeadLookFunctions::CheckClamp3D(engine::Node& part, const LimitRotation& limit,
                                     Rotation& rotation) {
    const Vector3 angles = part.LocalEulerAngles();
    const auto clamp = [](float angle, const AxisLimitRotation& axis) {
        // An inactive axis passes through as read, but is still recorded and written back with the
        // others.
        return axis.active ? ClampAngle(angle, axis.min, axis.max) : angle;
    };
    rotation.x = clamp(angles.x, limit.x);
    rotation.y = clamp(angles.y, limit.y);
    rotation.z = clamp(angles.z, limit.z);
    part.SetLocalEulerAngles({rotation.x, rotation.y, rotation.z});
}

float HeadLookFunctions::ClampAngle(float angle, float min, float max) {
    return Clamp(ToHalfTurn(angle), ToHalfTurn(min), ToHalfTurn(max));
}

float HeadLookFunctions::NormalizeAngle(float angle) {
    while (angle > 360) angle -= 360;
    while (angle < 0) angle += 360;
    // -90 becomes 270 and 450 becomes 90, while 0 and 360 both stay as they are.
    return angle;
}

void HeadLookFunctions::LookAt2D(engine::Node& transform, const Vector2& worldPosition,
                                 float rotationOffset) {
    const Vector3 position = transform.Position();
    Vector2 way = worldPosition - Vector2(position.x, position.y);
    way = glm::length(way) < 0.00001f ? Vector2(0, 0) : glm::normalize(way);
    // At the target `way` is zero and atan2 gives 0, so the node takes the bare offset, where
    // `LookAt3D` would leave it alone.
    const float degrees = glm::degrees(std::atan2(way.y, way.x)) + rotationOffset;
    transform.SetRotation(AngleAxis(degrees, kForward));
}

void HeadLookFunctions::CheckClamp2D(engine::Node& part, const AxisLimitRotation& limit,
                                     float& rotation) {
    // `rotation` keeps its previous value when the limit is inactive.
    if (!limit.active) return;
    Vector3 angles = part.LocalEulerAngles();
    rotation = ClampAngle(angles.z, limit.min, limit.max);
    angles.z = rotation;
    part.SetLocalEulerAngles(angles);
}

bool MathUtils::TargetIsFront(const Vector3& selfPosition, const Vector3& selfForward,
                              const Vector3& targetPosition, float& result) {
    result = glm::dot(selfForward, DirectionOrZero(selfPosition, targetPosition));
    // A target exactly to the side, or at the same position, gives 0 and counts as in front.
    return result >= 0;
}

}  // namespace diorama
