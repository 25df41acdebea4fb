#pragma once

#include <optional>

#include "base/cancellation.h"
#include "bridge/async_service.h"
#include "entity/state.h"
#include "features/home/forward.h"

namespace diorama {

/// A match under way: the match panel in its waiting look over the sinking stage, the waiting
/// music, and the start. Leaving the state does not stop the match.
class HomeMatchState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnExit() override;

    void OnStartResult(bool success, const RemoteError& error);
    /// After the daily limit: once the unfold move has ended, back home with the host's toast.
    Routine LeaveAtDailyLimit(CancellationToken token);

    Weak<HomeMatchPanel> homeMatchPanel_;
    std::optional<CancellationSource> cancelTokenSource_;
};

/// The match that found nobody, or failed to start: the match panel's retry block, with the
/// host's recommended users beside it. Whoever leaves it hides those.
class HomeMatchFailedState final : public CSOState {
    void OnEnter(const Args& args) override;

    Weak<HomeMatchPanel> homeMatchPanel_;
};

}  // namespace diorama
