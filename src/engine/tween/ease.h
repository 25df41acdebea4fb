#pragma once

#include <boost/describe/enum.hpp>

namespace engine {

// After Linear the eases come in threes, In, Out and InOut of one shape: Eased relies on it.
BOOST_DEFINE_ENUM_CLASS(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad,
                        InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InExpo,
                        OutExpo, InOutExpo, InBack, OutBack, InOutBack, InElastic, OutElastic,
                        InOutElastic, InBounce, OutBounce, InOutBounce)

/// Takes 0 to 0 and 1 to 1; in between, some overshoot.
float Eased(Ease ease, float t);

}  // namespace engine
