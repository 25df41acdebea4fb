#pragma once

#include "base/delegate.h"

namespace diorama {

/// A callback that whoever asked for an answer can withdraw, for good.
template <class T>
class CancellableCallback : public Object {
public:
    explicit CancellableCallback(Action<T> callback) : callback_(std::move(callback)) {}

    void Cancel() { canceled_ = true; }
    bool IsCancelRequested() const { return canceled_; }

    void Invoke(T value) const {
        if (!canceled_ && callback_) callback_(std::forward<T>(value));
    }

private:
    Action<T> callback_;
    bool canceled_ = false;
};

}  // namespace diorama
