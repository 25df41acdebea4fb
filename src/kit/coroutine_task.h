#pragma once

#include "base/event.h"
#include "base/routine.h"
#include "kit/singleton_behaviour.h"

namespace diorama {

/// The host of every CoroutineTask.
class CoroutineMgr final : public SingletonBehaviour<CoroutineMgr> {};

/// A routine that can be paused and stopped, and says when it has ended. It takes its first step in
/// the frame after Start. A pause or a stop takes effect when the wait under way has run out.
class CoroutineTask : public Object {
public:
    /// Raised once the routine has ended, with whether Stop ended it.
    Event<bool, const Ref<CoroutineTask>&> Finished;

    explicit CoroutineTask(Routine coroutine, bool autoStart = true);

    bool Running() const { return running_; }
    bool Paused() const { return paused_; }

    void Start();
    void Stop();
    void Pause() { paused_ = true; }
    void Unpause() { paused_ = false; }

private:
    Routine Run();

    Routine coroutine_;
    bool running_ = false;
    bool paused_ = false;
    bool stopped_ = false;
};

/// Gets a result out of a routine: the first value of exactly the type `T` that it yields.
template <class T>
class Coroutine : public Object {
public:
    /// Passes on the waits of `coroutine` until it yields a `T`, throws or ends.
    Routine InternalRoutine(Routine coroutine) {
        while (Advance(coroutine)) co_yield coroutine.Current();
    }

    /// `T()` if there was no result. Throws what the routine threw.
    const T& Value() const {
        if (error_) std::rethrow_exception(error_);
        return value_;
    }

private:
    bool Advance(const Routine& coroutine) {
        try {
            if (!coroutine.Step()) return false;
        } catch (...) {
            error_ = std::current_exception();
            return false;
        }
        const Any* yielded = std::get_if<Any>(&coroutine.Current());
        if (!yielded || !yielded->Is<T>()) return true;
        value_ = yielded->Get<T>();
        return false;
    }

    T value_{};
    std::exception_ptr error_;
};

}  // namespace diorama
