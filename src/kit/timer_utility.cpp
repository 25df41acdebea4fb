/*
 * Builds delayed calls out of one coroutine that waits a number of times and then runs an action.
 * The variants differ in what they wait for and in whether they return the routine or start it on
 * the persistent host. Hiding nodes at the end of a frame takes another path: the nodes are queued
 * in a list that a single phase listener empties.
 */
#include "kit/timer_utility.h"

#include "engine/scene/frame.h"

namespace diorama {
namespace {

using engine::RoutineHandle;

template <class Wait>
Routine CallAfter(int count, Wait wait, Action<> action) {
    // With a count of 0 or less there is no wait, and the action runs as soon as the routine does.
    for (int waited = 0; waited < count; ++waited) co_yield wait;
    if (action) action();
}

}  // namespace

Routine BehaviourManager::DelayCallIE(int frame, Action<> action) {
    return CallAfter(frame, WaitForEndOfFrame{}, std::move(action));
}

void BehaviourManager::DeactivateAtEndOfFrame(const Ref<engine::Node>& node) {
    // The first request connects the listener; later ones find the flag set and just queue their
    // node.
    if (!std::exchange(listening_, true)) {
        endOfFrame_ =
            engine::OnPhase(engine::Phase::EndOfFrame).Connect([this] { DeactivateNow(); });
    }
    deactivating_.emplace_back(node);
}

void BehaviourManager::DeactivateNow() {
    // A node's hooks may ask for another: that one waits for the next end of frame.
    walked_.swap(deactivating_);
    for (const Weak<engine::Node>& node : walked_) {
        if (const Ref<engine::Node> alive = node.Lock()) alive->SetActive(false);
    }
    // Must be empty before the next swap, or these nodes would be queued again. Clearing keeps the
    // capacity, so the two lists trade buffers without allocating.
    walked_.clear();
}

RoutineHandle TimerUtility::StartCoroutine(Routine coroutine) {
    const Ref<BehaviourManager> host = BehaviourManager::Instance();
    // Without a host the routine is discarded and its action does not run.
    return host && coroutine ? host->StartRoutine(std::move(coroutine)) : RoutineHandle();
}

RoutineHandle TimerUtility::YieldTimeAction(float time, Action<> action) {
    return StartCoroutine(YieldTimeIEnumerator(time, std::move(action)));
}

Routine TimerUtility::YieldTimeIEnumerator(float time, Action<> action) {
    // The count is 1 because the whole delay is a single wait of `time` seconds.
    return CallAfter(1, WaitForGameSeconds{time}, std::move(action));
}

RoutineHandle TimerUtility::WaitForSeconds(float time, Action<> action) {
    return StartCoroutine(WaitForSecondsRealtimeEnumerator(time, std::move(action)));
}

Routine TimerUtility::WaitForSecondsRealtimeEnumerator(float time, Action<> action) {
    return CallAfter(1, WaitForRealSeconds{time}, std::move(action));
}

RoutineHandle TimerUtility::YieldFrameAction(int frame, Action<> action) {
    return StartCoroutine(YieldFrameIEnumerator(frame, std::move(action)));
}

Routine TimerUtility::YieldFrameIEnumerator(int frame, Action<> action) {
    return CallAfter(frame, WaitForNextFrame{}, std::move(action));
}

RoutineHandle TimerUtility::WaitForEndOfFrame(Action<> action) {
    return StartCoroutine(WaitForEndOfFrameEnumerator(std::move(action)));
}

Routine TimerUtility::WaitForEndOfFrameEnumerator(Action<> action) {
    return BehaviourManager::DelayCallIE(1, std::move(action));
}

std::string TimerUtility::ConvertTimestampToFormattedString(std::int64_t milliseconds) {
    const DateTime time = ConvertLongToDateTime(milliseconds);
    // Padding keeps the width fixed: 9:07 on 5 March 2024 gives "2024.03.05 09:07". Seconds are
    // cut off, not rounded.
    return fmt::format("{:04}.{:02}.{:02} {:02}:{:02}", time.year, time.month, time.day, time.hour,
                       time.minute);
}

}  // namespace diorama
