#pragma once

#include <vector>

#include "base/math.h"

namespace modeler {

using namespace base;

/// The discrete choices that were made while a model was built. A morph target builds the model
/// again with other numbers but the same choices, and so comes out with the same vertices.
class Choices {
public:
    /// `fresh`, or during a replay what was chosen at this point of the first build.
    int Keep(int fresh);

    void Replay() { replaying_ = true, next_ = 0; }

private:
    std::vector<int> made_;
    std::size_t next_ = 0;
    bool replaying_ = false;
};

/// How finely curves and faces are cut.
struct Tessellation {
    float tolerance = 0.004f;  ///< How far a chord may lie from its curve.
    float step = 0.45f;        ///< The longest run of a flat face without a vertex.
    int sides = 0;             ///< The segments of a full turn; 0 leaves them to the tolerance.
    Choices* choices = nullptr;

    int Keep(int fresh) const { return choices ? choices->Keep(fresh) : fresh; }

    /// The number of segments for an arc, for a turn about an axis, and for a straight run.
    int Arc(float radius, float degrees) const;
    int Turn(float radius, float degrees = 360) const;
    int Run(float length) const;
};

}  // namespace modeler
