/*
 * Turns the routine into a task, whose overload then drops what it throws.
 */
#include "kit/auto_try_catch.h"

#include "engine/scene/routine_runner.h"

namespace diorama {

Task<> AutoTryCatch::TryCatchFuncation(Routine routine) {
    return TryCatchFuncation(engine::RunRoutine(std::move(routine)));
}

}  // namespace diorama
