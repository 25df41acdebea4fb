#include "kit/timer_utility.h"

namespace diorama {
namespace {

using engine::RoutineHandle;

template <class Wait>
Routine CallAfter(int count, Wait wait, Action<> action) {
    for (int waited = 0; waited < count; ++waited) co_yield wait;
    if (action) action();
}

}  // namespace

Routine BehaviourManager::DelayCallIE(int frame, Action<> action) {
    return CallAfter(frame, WaitForEndOfFrame{}, std::move(action));
}

RoutineHandle TimerUtility::StartCoroutine(Routine coroutine) {
    const Ref<BehaviourManager> host = BehaviourManager::Instance();
    return host && coroutine ? host->StartRoutine(std::move(coroutine)) : RoutineHandle();
}

RoutineHandle TimerUtility::YieldTimeAction(float time, Action<> action) {
    return StartCoroutine(YieldTimeIEnumerator(time, std::move(action)));
}

Routine TimerUtility::YieldTimeIEnumerator(float time, Action<> action) {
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
    return fmt::format("{:04}.{:02}.{:02} {:02}:{:02}", time.year, time.month, time.day, time.hour,
                       time.minute);
}

}  // namespace diorama
