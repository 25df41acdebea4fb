#include "base/cancellation.h"

#include "base/log.h"

namespace base {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

Connection CancellationToken::Register(Action<> callback) const {
    if (!state_ || !callback) return {};
    if (!state_->canceled) return state_->callbacks.Connect(std::move(callback));
    callback();
    return {};
}

CancellationSource::CancellationSource() {
    token_.state_ = New<detail::CancellationState>();
}

void CancellationSource::Cancel() const {
    const auto state = token_.state_;  // A callback may replace this source.
    if (std::exchange(state->canceled, true)) return;
    for (const Action<>& callback : state->callbacks.Listeners()) {
        // An earlier callback may have freed what a later one uses, and disconnected it.
        if (state->callbacks.RemoveFirst(callback)) Guarded(callback);
    }
}

}  // namespace base
