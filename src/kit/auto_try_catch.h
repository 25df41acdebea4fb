#pragma once

#include "base/routine.h"

namespace diorama {

/// For steps whose failure must not hold up what follows: whatever they throw is dropped, unlogged.
class AutoTryCatch {
public:
    template <class F>
        requires std::is_void_v<std::invoke_result_t<F>>
    static void TryCatchFuncation(F&& action) {
        try {
            action();
        } catch (...) {
        }
    }

    template <class T>
    static Task<> TryCatchFuncation(Task<T> task) {
        try {
            co_await task;
        } catch (...) {
        }
    }

    /// Runs the routine on the frame loop, to its end.
    static Task<> TryCatchFuncation(Routine routine);
};

}  // namespace diorama
