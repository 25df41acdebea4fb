/*
 * Turns sizes into segment counts of 1 to 256 and records them, so that a replay hands them out
 * again in the same order.
 */
#include "modeler/geometry/tessellation.h"

#include <algorithm>
#include <cmath>

namespace modeler {
namespace {

constexpr float kMaxSegments = 256;

int Segments(float wanted) {
    // The 0.01 stops a rounding error from adding a segment.
    return wanted > 1 ? static_cast<int>(std::ceil(std::min(wanted, kMaxSegments) - 0.01f)) : 1;
}

float FullTurn(float radius, float tolerance) {
    // A chord strays from its arc by about radius * angle² / 8. Radius 1 and tolerance 0.004 give
    // 35.1, which Turn makes 36.
    return glm::pi<float>() * std::sqrt(std::abs(radius) / (2 * tolerance));
}

}  // namespace

int Choices::Keep(int fresh) {
    if (replaying_) return next_ < made_.size() ? made_[next_++] : fresh;
    made_.push_back(fresh);
    return fresh;
}

int Tessellation::Arc(float radius, float degrees) const {
    return Keep(Segments(FullTurn(radius, tolerance) * degrees / 360));
}

int Tessellation::Turn(float radius, float degrees) const {
    // An even number, so that a round thing is its own mirror image.
    const int full = sides > 0 ? sides : std::max(6, 2 * Segments(FullTurn(radius, tolerance) / 2));
    return Keep(Segments(full * degrees / 360));
}

int Tessellation::Run(float length) const {
    return Keep(Segments(length / step));
}

}  // namespace modeler
