/*
 * Runs one coroutine that counts ticks, asks the server for a partner at intervals and broadcasts
 * either success or time-out. Start resets the counts and replaces any running coroutine; a found
 * partner, the time-out or a caller ends it through Stop.
 */
#include "features/home/match/match_state_polling.h"

#include "features/home/net/home_net.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "kit/timer_utility.h"

namespace diorama {

REGISTER_TYPE(MatchStatePolling);

MatchStatePolling::~MatchStatePolling() {
    routine_.Stop();
}

void MatchStatePolling::Start(std::string matchId, int maxPollTime) {
    matchId_ = std::move(matchId);
    maxMatchingTime_ = maxPollTime;
    routine_.Stop();
    pollingTick_ = 0;
    matchingTick_ = 0;
    isPolling_ = true;
    routine_ = TimerUtility::StartCoroutine(Tick());
}

void MatchStatePolling::Stop() {
    isPolling_ = false;
    pollingTick_ = 0;
    matchingTick_ = 0;
    // Called from inside a tick too: the routine then ends at its next step.
    routine_.Stop();
}

Routine MatchStatePolling::Tick() {
    const Weak<MatchStatePolling> self = this;
    for (;;) {
        {
            // Held only within the tick, so that a wait keeps nothing alive.
            const auto poller = self.Lock();
            if (!poller || !poller->isPolling_) co_return;
            if (++poller->pollingTick_ >= kPollingInterval) {
                poller->pollingTick_ = 0;
                poller->Poll();
            }
            // With maxMatchingTime_ at 60 the 60th tick sends the sixth poll and then times out. A
            // limit of zero or less times out on the first tick.
            if (++poller->matchingTick_ >= poller->maxMatchingTime_) {
                // Stopped before the broadcast, so that a listener may call Start at once without
                // this Stop ending the new routine.
                poller->Stop();
                Messenger::Broadcast(MsgType::HomeMatchTimeout);
                co_return;
            }
        }
        co_yield WaitForGameSeconds{1};
    }
}

void MatchStatePolling::Poll() {
    const Weak<MatchStatePolling> self = this;
    NetManager::Instance()->GetHomeNet()->MatchStatePolling(
        matchId_, [self](const std::optional<HomeMatchingResultMsg>& result) {
            const auto poller = self.Lock();
            // A reply that arrives after Stop is dropped, so it cannot report success after the
            // time-out.
            if (!poller || !poller->isPolling_ || !result || result->TargetUserId.empty()) return;
            poller->Stop();
            Messenger::Broadcast<HomeMatchingResultMsg>(MsgType::HomeMatchSucceeded, *result);
        });
}

}  // namespace diorama
