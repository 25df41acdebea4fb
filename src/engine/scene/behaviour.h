#pragma once

#include <array>

#include "base/routine.h"
#include "engine/scene/node.h"
#include "engine/scene/routine_runner.h"

namespace engine {

/// A component with per-frame hooks, which can also host routines. The hooks run only while it is
/// active and enabled, in the order in which behaviours became so. A hook that is not overridden
/// costs nothing after the first frame.
class Behaviour : public Component {
public:
    /// Takes the routine's first step at once, and the rest as its waits are met. It ends silently
    /// when this is destroyed or its node is deactivated; on an inactive node it never starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class Scheduler;
    enum Hook { kStart, kFixedUpdate, kUpdate, kLateUpdate, kHookCount };
    static constexpr int kUnlisted = -1;
    static constexpr int kUnused = -2;

    /// Once, before the first of the updates, and never inside the call that made the behaviour.
    virtual void Start() {}
    virtual void FixedUpdate() { Decline(kFixedUpdate); }
    virtual void Update() { Decline(kUpdate); }

    /// After every Update, and after animation has been applied.
    virtual void LateUpdate() { Decline(kLateUpdate); }

    void Reschedule() final;
    void Decline(Hook hook);

    // Its place in the scheduler's list for each hook.
    std::array<int, kHookCount> slots_{kUnlisted, kUnlisted, kUnlisted, kUnlisted};
    std::vector<RoutineHandle> routines_;
};

}  // namespace engine
