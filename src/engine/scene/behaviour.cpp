/*
 * Keeps the handles of a behaviour's routines, so that all can be stopped once it is dying or its
 * node is inactive; disabling it alone leaves them running.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/scheduler.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (Dying() || !node_ || !node_->ActiveInHierarchy()) return {};
    std::erase_if(routines_, [](const RoutineHandle& each) { return !each.IsRunning(); });

    // Listed before its first step, which may already deactivate the node.
    const RoutineHandle handle = routines_.emplace_back(std::move(routine));
    handle.Start();
    return handle;
}

void Behaviour::StopAllRoutines() {
    // Emptied before the walk, so stopping a routine cannot alter the list being walked.
    for (const RoutineHandle& routine : std::exchange(routines_, {})) routine.Stop();
}

void Behaviour::Reschedule() {
    Scheduler::Get().Reschedule(*this);
    if (Dying() || !node_ || !node_->ActiveInHierarchy()) StopAllRoutines();
}

void Behaviour::Decline(Hook hook) {
    Scheduler::Get().Retire(*this, hook);
}

}  // namespace engine
