#pragma once

#include "base/math.h"

/// Steps that move a camera's parameter toward a target, with momentum. The caller keeps the value
/// and its momentum `mmt`, which is in the value's units a second. `T` is float or Vector2.
namespace diorama::CameraHelper {

enum class UpdateMode {
    Free,        ///< Glides, and ignores the target.
    Follow,      ///< A spring that does not overshoot.
    Target,      ///< The same.
    FreeTarget,  ///< A spring that may.
    KalmanKey,   ///< Blends where it was heading with where the target is.
};

struct Factors {
    float SpringFactor = 0;
    float AttenuationFactor = 0;  ///< The share of momentum that is left after a second.
    float RelaxationFactor = 0;

    /// The seconds for which a momentum is taken to last.
    float EstablishFactor() const;
};

template <class T>
void UpdateValue(UpdateMode model, T& value, T& mmt, T target, float deltaTime,
                 const Factors& factors, float kalmanFactor);

/// The momentum after `m`, toward a target that lies `delta` away.
template <class T>
T UpdateMmt(T m, T delta, float deltaTime, bool free, const Factors& factors);

/// A step that takes no time keeps the momentum.
template <class T>
void KalmanStep(T& x, T& mmt, T currenX, float deltaTime, float kalmanFactor);

/// Also stops a momentum that points out of the range.
void Clamp(float& value, float& mmt, float min, float max);

bool TooSmall(const Vector2& vector);

}  // namespace diorama::CameraHelper
