/*
 * Matches vectors by straight-line distance, not axis by axis, and prints them readably when an
 * expectation fails.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "base/math.h"

namespace glm {

// Has to be in the namespace of the vector type, where GoogleTest finds it by argument-dependent
// lookup.
template <int N, class T>
void PrintTo(const vec<N, T>& vector, std::ostream* out) {
    for (int axis = 0; axis < N; ++axis) *out << (axis == 0 ? "(" : ", ") << vector[axis];
    *out << ")";
}

}  // namespace glm

namespace test {

MATCHER_P2(IsWithin, expected, tolerance, "is near " + testing::PrintToString(expected)) {
    return glm::distance(arg, expected) <= tolerance;
}

/// EXPECT_THAT(node->Position(), Near({1, 0, 2}))
inline testing::Matcher<base::Vector3> Near(base::Vector3 expected, float tolerance = 1e-3f) {
    return IsWithin(expected, tolerance);
}

}  // namespace test
