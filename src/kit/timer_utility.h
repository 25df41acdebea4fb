#pragma once

#include "base/connection.h"
#include "engine/scene/behaviour.h"
#include "kit/singleton_behaviour.h"
#include "kit/time_utility.h"

namespace diorama {

/// The host of routines that must outlast every scene.
class BehaviourManager final : public SingletonBehaviour<BehaviourManager> {
public:
    /// Calls `action` after `frame` ends of frame: 1 is the end of this one, 0 is at once.
    void DelayCall(int frame, Action<> action) {
        StartRoutine(DelayCallIE(frame, std::move(action)));
    }
    static Routine DelayCallIE(int frame, Action<> action);

    /// Deactivates the node at the end of this frame, unless it is destroyed first. For what is
    /// hidden often: it makes no routine, and once its lists have grown it allocates nothing.
    void DeactivateAtEndOfFrame(const Ref<engine::Node>& node);

private:
    void OnDestroy() override { endOfFrame_.Disconnect(); }
    void DeactivateNow();

    std::vector<Weak<engine::Node>> deactivating_;
    std::vector<Weak<engine::Node>> walked_;  // Those of this end of frame, while they go.
    Connection endOfFrame_;
    bool listening_ = false;
};

/// Runs code later, on BehaviourManager, so it survives scene loads: give each action its receiver.
/// Each wait is also offered as a routine that has not started, for use inside another.
class TimerUtility {
public:
    /// The handle tests false if there is no routine, or the host is gone.
    static engine::RoutineHandle StartCoroutine(Routine coroutine);
    static void StopCoroutine(const engine::RoutineHandle& coroutine) { coroutine.Stop(); }

    /// After `time` seconds of game time, which the time scale slows or freezes.
    static engine::RoutineHandle YieldTimeAction(float time, Action<> action);
    static Routine YieldTimeIEnumerator(float time, Action<> action);

    /// After `time` seconds of real time.
    static engine::RoutineHandle WaitForSeconds(float time, Action<> action);
    static Routine WaitForSecondsRealtimeEnumerator(float time, Action<> action);

    /// After `frame` frames; with 0 or fewer, before this returns.
    static engine::RoutineHandle YieldFrameAction(int frame, Action<> action);
    static Routine YieldFrameIEnumerator(int frame, Action<> action);

    /// When this frame has been drawn.
    static engine::RoutineHandle WaitForEndOfFrame(Action<> action);
    static Routine WaitForEndOfFrameEnumerator(Action<> action);

    /// As TimeUtility's.
    static std::int64_t GetTimeStamp() { return TimeUtility::GetTimeStamp(); }
    static KindedDateTime ConvertLongToDateTime(std::int64_t milliseconds) {
        return TimeUtility::UnixMillTimeStampToDateTime(milliseconds);
    }

    /// Local time as "yyyy.MM.dd HH:mm".
    static std::string ConvertTimestampToFormattedString(std::int64_t milliseconds);
};

}  // namespace diorama
