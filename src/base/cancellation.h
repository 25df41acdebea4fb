#pragma once

#include "base/event.h"

namespace base {

/// How a cancelled wait ends. A task that is dropped and ends with this logs nothing.
class OperationCanceled : public Error {
public:
    OperationCanceled() : Error("The operation was canceled.") {}
};

namespace detail {

struct CancellationState final : Object {
    bool canceled = false;
    Event<> callbacks;
};

}  // namespace detail

/// The listening end of a CancellationSource. A default one is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state_ && state_->canceled; }
    void ThrowIfCancellationRequested() const;

    /// Has `callback` run on cancellation, at once if that has happened, while the result is kept.
    Connection Register(Action<> callback) const;

private:
    friend class CancellationSource;
    Ref<detail::CancellationState> state_;
};

/// Cancels its tokens, once. Copies share one state; assign a new source to start afresh.
class CancellationSource {
public:
    CancellationSource();

    const CancellationToken& Token() const { return token_; }
    bool IsCancellationRequested() const { return token_.IsCancellationRequested(); }

    /// Runs the registered callbacks, and so resumes whoever waits, before it returns.
    void Cancel() const;

private:
    CancellationToken token_;
};

}  // namespace base
