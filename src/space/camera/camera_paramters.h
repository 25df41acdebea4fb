#pragma once

#include <cmath>

#include "base/math.h"

namespace diorama {

/// How a group of camera channels moves its shown value towards its target.
enum class UpdateMode {
    Free,        ///< Coasts: the velocity decays and the target is not read.
    Follow,      ///< A damped spring that never overshoots.
    Target,      ///< The same.
    FreeTarget,  ///< A damped spring that may overshoot.
    KalmanKey,   ///< Blends towards the target, while a finger drives the channel.
};

/// The phase of the gesture that drives the camera.
enum class InputState { None, DragStart, Draging, DragEnd, TwoDragStart, TwoDraging, TwoDragEnd };

/// The zoom bands of the shown size.
enum class CameraSizeStatus { None, Near, Middle, Far, MiddleFar, BigFar };

/// One value of each camera channel. The camera keeps three: targets, velocities and shown values.
struct CameraParamters {
    float Size = 8;       ///< The orthographic size is Size × BaseScale.
    Vector3 Angle{0};     ///< Degrees added to the base rotation: x pitch, y yaw; z is unused.
    Vector3 Position{0};  ///< World units, from the framed centre.
    float Height = 0;     ///< Along the camera's up axis, in 0.07 of the orthographic size.
    float BaseScale = 1;  ///< Raised by framing so that a large room fits.

    CameraParamters Clone() const { return *this; }

    /// Size, angles and position within 0.01; height and base scale are not compared.
    bool CustomEqual(const CameraParamters& other) const {
        return std::abs(Size - other.Size) < 0.01f && IsVectorEqual(Angle, other.Angle) &&
               IsVectorEqual(Position, other.Position);
    }

    static bool IsVectorEqual(const Vector3& a, const Vector3& b) {
        return glm::distance(a, b) < 0.01f;
    }
};

/// The spring of the camera's channels.
struct CameraFactors {
    float SpringFactor = 20;
    float AttenuationFactor = 0.015f;  ///< Of the velocity, per second.
    float RelaxationFactor = 1;

    /// Seconds in which a spring may at most cover its remaining distance.
    float EstablishFactor() const { return -RelaxationFactor / std::log(AttenuationFactor); }
};

}  // namespace diorama
