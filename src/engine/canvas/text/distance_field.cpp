/*
 * Packs a signed distance into a byte, saturating at the spread.
 */
#include "engine/canvas/text/distance_field.h"

namespace engine {

std::uint8_t EncodeDistance(float distance) {
    // With a spread of 6, a distance of 3 gives 191.
    return static_cast<std::uint8_t>(Clamp01(0.5f + distance / (2 * kFieldSpread)) * 255 + 0.5f);
}

}  // namespace engine
