#pragma once

#include <deque>
#include <vector>

#include "base/event.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "features/portraits/bake/bake_records.h"

namespace diorama {

class BakeAnimationGroup;

/// The baker's scheduler, on the object "BakeAnimations". One group bakes at a time, a frame of
/// its animation each rendered frame: posed in the update, captured at the end of the frame. From
/// the first request until the last is done or cancelled, vertical sync and the frame cap are off.
class BakeAnimationMgr final : public engine::Behaviour {
public:
    /// A request: its tasks not yet reported, the callback, and its handle.
    struct TaskData final : Object {
        BakeTasks Tasks;
        BakeStepCompletAct StepCompletAct;
        Ref<BakeAnimationState> State;
    };

    static constexpr int kParallelGroups = 1;

    /// Queues a request that has been checked: at least one task, each with frames to take.
    Ref<BakeAnimationState> AddTask(BakeTasks tasks, BakeStepCompletAct stepCompletAct);

    /// Drops the request at once, with its groups; nothing more of it is reported.
    void DestroyTask(const Ref<BakeAnimationState>& state);

    /// A group's atlas is written: reports the task.
    void OnStepCompete(const Ref<TaskData>& request, const Ref<BakeTask>& task);

    /// A task whose atlas could not be written: it leaves its request unreported.
    void DropTask(const Ref<TaskData>& request, const Ref<BakeTask>& task);

    /// A finished group's save has ended, with a report or without: it is destroyed.
    void OnSaveEnded(const Ref<BakeAnimationGroup>& group);

    /// Numbers the groups as they start: 1, 2, ...
    int TakeTaskNum() { return TaskNum++; }

    bool IsWorking() const { return working_; }
    std::size_t RequestCount() const { return requests_.size(); }
    std::size_t GroupCount() const { return waiting_.size() + running_.size() + finished_.size(); }

    Ref<engine::Camera> CaptureCamera;
    int TaskNum = 1;

private:
    void Wake() override;
    void Update() override;
    void OnDestroy() override;
    void OnEndOfFrame();

    void DropGroup(const Ref<BakeAnimationGroup>& group);
    void RestoreFrameSettings();
    void EndRequestIfDone(const Ref<TaskData>& request);

    std::vector<Ref<TaskData>> requests_;
    std::deque<Ref<BakeAnimationGroup>> waiting_;
    std::vector<Ref<BakeAnimationGroup>> running_;
    std::vector<Ref<BakeAnimationGroup>> finished_;
    int savedVSyncCount_ = 0;
    int savedTargetFrameRate_ = 30;
    bool working_ = false;
    Connection endOfFrame_;
};

}  // namespace diorama
