#pragma once

#include "base/ref.h"

namespace diorama {

class TimelineEventParams;

/// How one request plays. The animation keeps the object, and uses it again when it is restarted on
/// another layer. The later nodes of a chain get only `muted`, `deferredEvaluate` and the
/// mirroring.
struct OrmAnimPlayOptions final : Object {
    float Speed() const { return speed_; }

    /// Ignores a negative number, and NaN. At 0 the animation never ends.
    void SetSpeed(float speed) {
        if (speed >= 0) speed_ = speed;
    }

    /// Copied to the director's node, for those who hear the timeline's events.
    Ref<TimelineEventParams> animationParams;

    float initialTime = 0;  ///< Seconds.
    int poseFrame = 0;      ///< From 1 up, the timeline is held still at that frame.
    double pauseTime = -1;  ///< Above 0, and with no pose frame, it is held at that second.

    bool autoResetHandles = false;  ///< Set when a playing animation is added again. Unread.
    bool muted = false;             ///< The instance's timeline stays silent from then on.
    bool deferredEvaluate = false;  ///< The first pose waits for the frame's animation phase.
    int loopCount = 0;              ///< Passes through the chain: 0 is one, and below 0 endless.
    bool Mirror = false;
    bool autoDestroy = false;  ///< Unread.

private:
    float speed_ = 1;
};

}  // namespace diorama
