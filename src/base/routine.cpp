/*
 * Drives a suspended coroutine one yield at a time through a counted frame object that copies of a
 * Routine share. A step resumes the body and, once it has ended, frees the coroutine, so that each
 * copy then reads as done.
 */
#include "base/routine.h"

namespace base {
namespace detail {

class RoutineFrame final : public Object {
public:
    explicit RoutineFrame(std::coroutine_handle<RoutinePromise> coroutine) : handle(coroutine) {}
    ~RoutineFrame() override { Free(); }

    void Free() {
        // The handle is null before destroy runs, so a destructor in the body that asks this
        // routine finds it done.
        if (handle) std::exchange(handle, nullptr).destroy();
    }

    std::coroutine_handle<RoutinePromise> handle;  // Null once the routine has ended.
    bool running = false;
};

Routine RoutinePromise::get_return_object() {
    Routine routine;
    routine.frame_ = New<RoutineFrame>(std::coroutine_handle<RoutinePromise>::from_promise(*this));
    return routine;
}

}  // namespace detail

bool Routine::Step() const {
    if (IsDone()) return false;
    const auto frame = frame_;  // The body may drop every other handle, this one included.
    if (frame->running) throw Error("a routine cannot step itself");

    frame->running = true;
    frame->handle.resume();
    frame->running = false;
    if (!frame->handle.done()) return true;

    // Copied out before Free destroys the promise that holds it.
    const std::exception_ptr error = frame->handle.promise().error_;
    frame->Free();
    if (error) std::rethrow_exception(error);
    return false;
}

const Yielded& Routine::Current() const {
    static const Yielded nothing;
    return IsDone() ? nothing : frame_->handle.promise().current_;
}

bool Routine::IsDone() const {
    return !frame_ || !frame_->handle;
}

}  // namespace base
