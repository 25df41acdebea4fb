/*
 * Converts one-based ease numbers to engine eases: 1 gives the enum's value 0.
 */
#include "features/home/stage/match_conf.h"

namespace diorama {

REGISTER_TYPE(MatchConf);

std::optional<engine::Ease> MatchConf::EaseOf(int ease) {
    constexpr int kLast = static_cast<int>(engine::Ease::InOutBounce);
    if (ease <= 0) return std::nullopt;
    // Past InOutBounce the cast would name no ease; zero and negatives have already returned
    // empty.
    if (ease - 1 > kLast) return engine::Ease::Linear;
    return static_cast<engine::Ease>(ease - 1);
}

}  // namespace diorama
