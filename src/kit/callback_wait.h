#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/routine.h"

namespace diorama {

/// A completion: work that ends later, well or badly. There are three ways to wait for one:
///
///     wait->AddCompleted({this, &Door::OnOpened});
///     co_yield wait;                       // In a Routine.
///     auto done = co_await Open();         // In a Task: the completion itself, failed or not.
class ICallbackWait : public PolledWait {
public:
    virtual bool IsDone() const = 0;

    /// Whether the outcome is good or still open.
    virtual bool IsValid() const = 0;

    /// Has `callback` run once when it is done: at once if it already is.
    virtual void AddCompleted(Action<> callback) = 0;
    virtual void RemoveCompleted(const Action<>& callback) = 0;

    bool KeepWaiting() override { return !IsDone(); }
};

/// Starts some work and returns its completion.
using FutureCall = Delegate<Ref<ICallbackWait>()>;

/// The usual base of completions. Its callbacks run in the order they came, and what one throws is
/// dropped.
class CallbackWait : public ICallbackWait {
public:
    void AddCompleted(Action<> callback) override;

    /// Removes every equal callback.
    void RemoveCompleted(const Action<>& callback) override;

    /// Drops the waiting callbacks unrun.
    virtual void CancelCallback();

protected:
    /// Runs the waiting callbacks for as long as it is done.
    virtual void CallAll();

private:
    std::vector<Action<>> callbacks_;
};

template <class T>
class ICallbackWaitResult {
public:
    virtual ~ICallbackWaitResult() = default;

    virtual const T& Result() const = 0;
    virtual const std::optional<std::string>& Error() const = 0;
    virtual void SetError(std::optional<std::string> msg) = 0;
    virtual void SetResult(T result) = 0;
};

/// A completion that its maker ends with a value or an error. A later result does not clear an
/// error.
template <class T>
class CallbackWaitResult : public CallbackWait, public ICallbackWaitResult<T> {
public:
    bool IsDone() const override { return finished_; }
    bool IsValid() const override { return !error_; }
    const T& Result() const override { return result_; }
    const std::optional<std::string>& Error() const override { return error_; }

    void SetError(std::optional<std::string> msg) override {
        error_ = std::move(msg);
        Finish();
    }

    void SetResult(T result) override {
        result_ = std::move(result);
        Finish();
    }

private:
    void Finish() {
        finished_ = true;
        CallAll();
    }

    T result_{};
    std::optional<std::string> error_;
    bool finished_ = false;
};

/// A completion that is done from the start. What a callback throws reaches its subscriber.
class CallbackWaitPlaceholder : public ICallbackWait {
public:
    static Ref<CallbackWaitPlaceholder> Succeed();
    static Ref<CallbackWaitPlaceholder> Failed();

    explicit CallbackWaitPlaceholder(bool valid) : valid_(valid) {}

    bool IsDone() const override { return true; }
    bool IsValid() const override { return valid_; }
    void AddCompleted(Action<> callback) override;
    void RemoveCompleted(const Action<>&) override {}

private:
    bool valid_;
};

/// A result that is there from the start and cannot be set.
template <class T>
class InstantResult final : public CallbackWaitPlaceholder, public ICallbackWaitResult<T> {
public:
    explicit InstantResult(T result) : CallbackWaitPlaceholder(true), result_(std::move(result)) {}

    const T& Result() const override { return result_; }
    const std::optional<std::string>& Error() const override { return error_; }
    void SetError(std::optional<std::string>) override { Refuse(); }
    void SetResult(T) override { Refuse(); }

private:
    static void Refuse() { throw base::Error("an instant result cannot be set"); }

    T result_;
    std::optional<std::string> error_;
};

class ICallbackWaitDisposable : public ICallbackWait {
public:
    virtual void Dispose() = 0;
};

/// Done, and valid, once it is disposed. A subscriber that throws ends the calls, silently.
class CallbackWaitDisposableBarrier final : public ICallbackWaitDisposable {
public:
    bool IsDone() const override { return done_; }
    bool IsValid() const override { return true; }
    void AddCompleted(Action<> callback) override;
    void RemoveCompleted(const Action<>& callback) override { callbacks_.Remove(callback); }
    void Dispose() override;

    /// Drops the waiting callbacks unrun, which frees the tasks that await it.
    void CancelCallback() { const auto dropped = std::exchange(callbacks_, {}); }

private:
    bool done_ = false;
    Event<> callbacks_;
};

/// Waits for `wait`, whatever its outcome, then makes the future call and waits for that. It is
/// always valid, and the call is made even if nobody holds on to this.
class FutureCalllbackWait final : public CallbackWait {
public:
    FutureCalllbackWait(const Ref<ICallbackWait>& wait, FutureCall future);

    bool IsDone() const override { return !future_; }
    bool IsValid() const override { return true; }

private:
    void OnCompleted();
    void FutureCompleted();

    FutureCall future_;
};

/// Makes its calls strictly one after another. The first that fails ends it for good; otherwise it
/// is done whenever it has run out. It goes on only while somebody holds it.
class QueueCallbackWait final : public CallbackWait {
public:
    void Enqueue(FutureCall call);

    bool IsDone() const override { return failed_ || !running_; }
    bool IsValid() const override { return !failed_; }

private:
    void Advance();

    std::vector<FutureCall> futures_;
    Ref<ICallbackWait> waiting_;
    bool running_ = false;
    bool failed_ = false;
};

namespace detail {
Task<> CompletionOf(ICallbackWait& wait);
}

/// The completion as a task, for WhenAll and the like. It ends well even if the completion fails.
template <std::derived_from<ICallbackWait> T>
Task<Ref<T>> WhenDone(Ref<T> wait) {
    co_await detail::CompletionOf(*wait);
    co_return wait;
}

template <std::derived_from<ICallbackWait> T>
auto operator co_await(const Ref<T>& wait) {
    return WhenDone(wait).operator co_await();
}

}  // namespace diorama
