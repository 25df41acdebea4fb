#pragma once

#include "base/routine.h"

namespace engine {

namespace detail {
class RoutineRun;
}

/// One run of a routine on the frame loop. `Behaviour::StartRoutine` is the usual way to get one.
///
/// A wait for the next frame or for some seconds ends after the updates of a later frame; a wait
/// for the end of the frame, after rendering. A nested routine, or a polled wait that is already
/// over, costs no frame. An exception ends the run and is logged.
class RoutineHandle {
public:
    /// No run: it tests false, and stopping it does nothing.
    RoutineHandle() = default;
    explicit RoutineHandle(Routine routine);

    /// Takes the first step.
    void Start() const;

    /// The remaining steps never run. A routine may stop itself.
    void Stop() const;

    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(run_); }
    bool operator==(const RoutineHandle&) const = default;

    /// Completes when the routine has ended, and then takes its exception instead of the log. If
    /// the routine is stopped, it never completes.
    Task<> Completion() const;

private:
    Ref<detail::RoutineRun> run_;
};

/// Runs a routine that belongs to no behaviour, so that a task can await it.
Task<> RunRoutine(Routine routine);

namespace detail {

void ResumeRoutinesAfterUpdate();
void ResumeRoutinesAtEndOfFrame();

}  // namespace detail
}  // namespace engine
