#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace diorama {

/// Polls the server for a partner while a match waits, and gives up when the granted time runs
/// out. A tick is a second of scaled time, on the timer host that outlives scenes; tick 0 runs at
/// the start, a poll goes out every 10th tick (seconds 9, 19, ...), and the time-out comes at the
/// last tick, after that tick's poll.
class MatchStatePolling final : public Object {
public:
    static constexpr int kPollingInterval = 10;

    ~MatchStatePolling() override;

    /// Restarts the ticks for this match.
    void Start(std::string matchId, int maxPollTime);
    /// Stops the ticks and forgets their counts; the match id stays.
    void Stop();

    bool IsPolling() const { return isPolling_; }
    /// The id of the last match that started.
    const std::string& MatchId() const { return matchId_; }

private:
    Routine Tick();
    void Poll();

    int maxMatchingTime_ = 60;
    bool isPolling_ = false;
    engine::RoutineHandle routine_;
    int pollingTick_ = 0;
    int matchingTick_ = 0;
    std::string matchId_;
};

}  // namespace diorama
