#pragma once

#include "base/ordered_map.h"
#include "engine/scene/behaviour.h"
#include "services/boot/cold_task_scheduler.h"

namespace diorama {

/// The first scene's behaviour that brings the app up. It builds the root object, runs the cold
/// tasks, tells the host, and from then on drives the app's tick lists. If the packages or the
/// tables cannot be brought up, that is logged and the host is never told.
///
/// What the root carries and what the tasks are is said by the subclass, which knows the features.
class ColdStartPipeline : public engine::Behaviour {
public:
    /// Null before it has woken.
    static Ref<ColdStartPipeline> Instance();

    /// Done when the scheduler's blocking tasks are. Fails for an unknown name.
    Task<> RunSchedulerAsync(std::string_view scheduleName);

    /// The same, but a failure is only logged.
    Task<> SafeRunSchedulerAsync(std::string_view eventName);

    /// Runs the scheduler, safely, after `task`; fails if that does.
    Task<> ForTaskOverSchedule(Task<> task, std::string eventName);

    /// Null for an unknown name.
    Ref<ColdTaskScheduler> GetColdTaskScheduler(std::string_view schedulerName) const;

    /// Cancelled when the user logs out, and then replaced.
    const CancellationSource& CancellationTokenSource();

    bool Started() const { return start_; }

private:
    virtual void BuildRoot() = 0;
    virtual void ScheduleTasks() = 0;

    void Wake() override;
    void Start() override { StartAsync(); }
    void Update() override;
    void LateUpdate() override;
    Task<> StartAsync();

    bool start_ = false;
    OrderedMap<std::string, Ref<ColdTaskScheduler>> schedulers_;
    CancellationSource cancellationTokenSource_;
};

}  // namespace diorama
