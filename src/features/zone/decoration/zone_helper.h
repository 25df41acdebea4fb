#pragma once

#include <string>

#include "base/ordered_map.h"
#include "engine/tween/tween.h"
#include "entity/cobject.h"

namespace engine {
class Node;
}

namespace diorama {

/// Small questions about a zone's objects, and the flight of a gift to an avatar.
struct ZoneHelper {
    /// Points of the curve that a flight follows.
    static constexpr int kFlightPoints = 20;
    /// Where a flight ends: this far ahead of the avatar's head, coming down from this high.
    static constexpr float kFlightEndAhead = 0.5f;
    static constexpr float kFlightEndRise = 2;

    /// Each asset id below the object, with how many descendants carry it, in the order met.
    static OrderedMap<std::string, int> GetAllAssetIdAndNum(const Ref<CObject>& spaceCObject);

    /// Puts the node at `start` and flies it in `duration` seconds, at an even pace and facing
    /// ahead, along a cubic curve that leaves towards `startTangent` and comes down onto a point
    /// ahead of the avatar's head; then calls back. An avatar without its actor yet ends where it
    /// stands. The tween is the node's.
    static Ref<engine::Tween> BezierMove(const Ref<engine::Node>& target, const Vector3& start,
                                         const Vector3& startTangent, float duration,
                                         const Ref<CObject>& targetAvatar, Action<> callBack);
};

}  // namespace diorama
