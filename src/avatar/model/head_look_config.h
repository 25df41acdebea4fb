#pragma once

#include "base/record.h"
#include "engine/tween/curve.h"

namespace diorama {

/// The shared settings of the look-at behaviours: the curve that eases a turn, from 0 to 1 over a
/// turn's progress. `Init` must make an asset the instance before any behaviour is made.
class HeadLookConfig final : public Object {
public:
    /// Null until an asset is registered.
    static Ref<HeadLookConfig> Instance();

    /// Makes this the instance.
    void Init();

    engine::Curve animationCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    FIELDS(animationCurve)
};

}  // namespace diorama
