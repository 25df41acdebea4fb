/*
 * Moves a camera value, a float or a Vector2, towards a target one time step at a time, with the
 * caller holding both the value and its momentum. UpdateValue picks the method: a blend that stops
 * at the target, a damped spring, or plain coasting in which the target plays no part. Clamp then
 * serves to keep a float within limits.
 */
#include "avatar/model/camera_helper.h"

#include <algorithm>
#include <cmath>

namespace diorama::CameraHelper {
namespace {

constexpr float kTiny = 0.00001f;
constexpr float kLongestStep = 0.2f;  // Seconds. A longer one would make the spring explode.

// GLM takes a float as a vector of one component, so the same code serves both.
template <class T>
bool IsTiny(const T& vector) {
    return glm::dot(vector, vector) < kTiny * kTiny;
}

/// Where a step from `x` ends if it is not to pass `current`.
template <class T>
T StopAt(const T& current, const T& x, const T& predicted) {
    // In one dimension, going from 0 to a predicted 12 with the target at 10 leaves -2, so the
    // step is pulled back to 10. A vector stops at the point of its path nearest the target.
    const T remaining = current - predicted;
    if (glm::dot(current - x, remaining) >= 0 || IsTiny(predicted - x)) return predicted;
    const T heading = (predicted - x) / glm::length(predicted - x);
    return predicted + heading * glm::dot(remaining, heading);
}

}  // namespace

// Needs an attenuation between 0 and 1, where the logarithm is negative and the result positive.
// With a relaxation of 1 and an attenuation of 0.5 it is about 1.44, the distance that a momentum
// of 1 coasts before it dies out.
float Factors::EstablishFactor() const {
    return -RelaxationFactor / std::log(AttenuationFactor);
}

template <class T>
void UpdateValue(UpdateMode model, T& value, T& mmt, T target, float deltaTime,
                 const Factors& factors, float kalmanFactor) {
    switch (model) {
        case UpdateMode::KalmanKey: return KalmanStep(value, mmt, target, deltaTime, kalmanFactor);
        case UpdateMode::Follow:
        case UpdateMode::Target:
        case UpdateMode::FreeTarget:
            deltaTime = std::min(deltaTime, kLongestStep);
            mmt =
                UpdateMmt(mmt, target - value, deltaTime, model == UpdateMode::FreeTarget, factors);
            break;
        default: mmt *= std::pow(factors.AttenuationFactor, deltaTime);
    }
    value += mmt * deltaTime;
}

// Unless `free`, momentum that would coast past the target is scaled down: at distance 1 with a
// reach of 4, a quarter is kept. Moving away gives a negative reach and no scaling.
template <class T>
T UpdateMmt(T m, T delta, float deltaTime, bool free, const Factors& factors) {
    m = m * std::pow(factors.AttenuationFactor, deltaTime) +
        delta * (factors.SpringFactor * deltaTime);
    if (free) return m;

    const float distance = glm::length(delta);
    if (distance <= kTiny) return T(0);
    const float reach = factors.EstablishFactor() * glm::dot(m, delta) / distance;
    return distance < reach ? m * (distance / reach) : m;
}

// From rest at 0, with the target at 10 and a factor of 0.25, a step ends at 2.5. A zero
// `deltaTime` still moves `x` but leaves the momentum, which would need a division by it.
template <class T>
void KalmanStep(T& x, T& mmt, T currenX, float deltaTime, float kalmanFactor) {
    const T predicted = currenX * kalmanFactor + (x + mmt * deltaTime) * (1 - kalmanFactor);
    const T next = IsTiny(currenX - x) ? currenX : StopAt(currenX, x, predicted);
    if (deltaTime != 0) mmt = mmt * (1 - kalmanFactor) + (next - x) * (kalmanFactor / deltaTime);
    x = next;
}

// Cancels just the momentum that points out of the range, so a value held at `min` can still move
// up at once.
void Clamp(float& value, float& mmt, float min, float max) {
    if (value < min) {
        value = min;
        mmt = std::max(mmt, 0.f);
    }
    if (value > max) {
        value = max;
        mmt = std::min(mmt, 0.f);
    }
}

bool TooSmall(const Vector2& vector) {
    return IsTiny(vector);
}

// The templates are defined in this source, so a further value type needs its own instantiations
// here to link.
template void UpdateValue(UpdateMode, float&, float&, float, float, const Factors&, float);
template void UpdateValue(UpdateMode, Vector2&, Vector2&, Vector2, float, const Factors&, float);
template float UpdateMmt(float, float, float, bool, const Factors&);
template Vector2 UpdateMmt(Vector2, Vector2, float, bool, const Factors&);
template void KalmanStep(float&, float&, float, float, float);
template void KalmanStep(Vector2&, Vector2&, Vector2, float, float);

}  // namespace diorama::CameraHelper
