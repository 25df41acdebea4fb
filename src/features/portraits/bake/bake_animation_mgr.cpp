/*
 * Bakes queued animations over many rendered frames. AddTask makes one group per task in waiting_,
 * Update moves groups to running_ and advances them, and OnEndOfFrame captures them or, once they
 * are finished, moves them to finished_ and starts their save. OnStepCompete and DropTask take a
 * task out of its request, while OnSaveEnded removes the group itself. Requests and groups are
 * thus tracked apart: the frame settings return with the last request, even if a group is still
 * listed in finished_.
 */
#include "features/portraits/bake/bake_animation_mgr.h"

#include <algorithm>

#include "base/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/scene/frame.h"
#include "features/portraits/bake/bake_animation_group.h"

namespace diorama {

// The cap matters for the last frame. At 20 frames a second and a duration of 1.23, frame 24 is at
// 1.2 and frame 25 would be at 1.25, so it is taken at 1.23. SetDuration has to come first, since
// a duration of 0 puts all frames at 0.
float BakeAnimationTask::GetFrameTime(int index) const {
    return std::min(static_cast<float>(index) / FrameRate, duration_);
}

void BakeAnimationMgr::Wake() {
    endOfFrame_ =
        engine::OnPhase(engine::Phase::EndOfFrame).Connect({this, &BakeAnimationMgr::OnEndOfFrame});
}

Ref<BakeAnimationState> BakeAnimationMgr::AddTask(BakeTasks tasks,
                                                  BakeStepCompletAct stepCompletAct) {
    const auto request = New<TaskData>();
    request->Tasks = std::move(tasks);
    request->StepCompletAct = std::move(stepCompletAct);
    request->State = New<BakeAnimationState>();
    requests_.push_back(request);
    for (const auto& task : request->Tasks) {
        // The callback holds the manager weakly, because a strong reference would close a cycle
        // from manager to group to callback.
        waiting_.push_back(New<BakeAnimationGroup>(
            *this, request, task, [weak = Weak(this)](const auto& data, const auto& done) {
                if (const auto self = weak.Lock()) self->OnStepCompete(data, done);
            }));
    }
    // Settings are saved only when going from idle to working. A request added during a bake would
    // otherwise save the uncapped values, and those would later be restored as if they were the
    // original ones.
    if (!working_) {
        auto& platform = engine::Platform::Get();
        savedVSyncCount_ = platform.vSyncCount;
        savedTargetFrameRate_ = platform.targetFrameRate;
        platform.vSyncCount = 0;
        platform.targetFrameRate = -1;
        working_ = true;
    }
    return request->State;
}

void BakeAnimationMgr::Update() {
    if (waiting_.empty() && running_.empty()) return;
    while (std::ssize(running_) < kParallelGroups && !waiting_.empty()) {
        running_.push_back(waiting_.front());
        waiting_.pop_front();
    }
    // The loop walks a copy, so it stays valid if an update leads to a call that erases from
    // running_.
    for (const auto& group : std::vector(running_)) {
        if (!group->IsFinished()) group->Update();
    }
}

void BakeAnimationMgr::OnEndOfFrame() {
    if (running_.empty()) return;
    const float started = engine::Time::RealSinceStart();
    const auto groups = running_;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if ((*group)->IsFinished()) {
            // The group changes lists before its save starts. If the save ended within StartSave,
            // DropGroup would then find it in finished_, and nothing would add it again
            // afterwards.
            std::erase(running_, *group);
            finished_.push_back(*group);
            (*group)->StartSave();
        } else if (CaptureCamera) {
            (*group)->Capture(*CaptureCamera);
        }
    }
    Log::Info("BakeAnimation: step {:.2f} ms, {} waiting, {} running, {} finished",
              (engine::Time::RealSinceStart() - started) * 1000, waiting_.size(), running_.size(),
              finished_.size());
}

void BakeAnimationMgr::OnStepCompete(const Ref<TaskData>& request, const Ref<BakeTask>& task) {
    // The erase doubles as a test: a task that is no longer in the request, because it was
    // reported already or the request was cancelled, runs no callback.
    if (std::erase(request->Tasks, task) > 0 && request->StepCompletAct) {
        // An exception from the callback stops here so that EndRequestIfDone still runs; otherwise
        // a finished request could stay listed and keep the frame settings changed.
        try {
            request->StepCompletAct(task);
        } catch (const std::exception& error) {
            Log::Warning("BakeAnimation: the caller's callback failed: {}", error.what());
        }
    }
    EndRequestIfDone(request);
}

void BakeAnimationMgr::DropTask(const Ref<TaskData>& request, const Ref<BakeTask>& task) {
    std::erase(request->Tasks, task);
    EndRequestIfDone(request);
}

void BakeAnimationMgr::EndRequestIfDone(const Ref<TaskData>& request) {
    if (request->Tasks.empty()) std::erase(requests_, request);
    // Testing working_ prevents a second restore, which would overwrite settings changed since the
    // first.
    if (working_ && requests_.empty()) RestoreFrameSettings();
}

void BakeAnimationMgr::OnSaveEnded(const Ref<BakeAnimationGroup>& group) {
    DropGroup(group);
}

void BakeAnimationMgr::DestroyTask(const Ref<BakeAnimationState>& state) {
    if (!state) return;
    const auto cancelled = std::ranges::find(requests_, state, &BakeAnimationMgr::TaskData::State);
    if (cancelled == requests_.end()) return;
    // Keeps the request alive and reachable, since the next line invalidates the iterator.
    const Ref<TaskData> request = *cancelled;
    requests_.erase(cancelled);
    // Collects copies because DropGroup erases from these same lists. The copies also keep a group
    // alive until its Destroy has run.
    const auto groupsOf = [&](const auto& groups) {
        std::vector<Ref<BakeAnimationGroup>> found;
        for (const auto& group : groups) {
            if (group->request == request) found.push_back(group);
        }
        return found;
    };
    for (const auto& list : {groupsOf(waiting_), groupsOf(running_), groupsOf(finished_)}) {
        for (const auto& group : list) DropGroup(group);
    }
    // With its tasks gone, a late OnStepCompete for this request finds nothing to report.
    request->Tasks.clear();
    if (working_ && requests_.empty()) RestoreFrameSettings();
}

void BakeAnimationMgr::DropGroup(const Ref<BakeAnimationGroup>& group) {
    // The group has to leave the lists before the search below, or it would match its own key.
    std::erase(waiting_, group);
    std::erase(running_, group);
    std::erase(finished_, group);
    // Two tasks of one user and animation share the preloaded avatars: those of a group that is
    // still to bake must outlive this one.
    const auto sharesKey = [key = group->Key()](const auto& other) { return other->Key() == key; };
    group->Destroy(std::ranges::any_of(waiting_, sharesKey) ||
                   std::ranges::any_of(running_, sharesKey) ||
                   std::ranges::any_of(finished_, sharesKey));
}

void BakeAnimationMgr::RestoreFrameSettings() {
    auto& platform = engine::Platform::Get();
    platform.vSyncCount = savedVSyncCount_;
    platform.targetFrameRate = savedTargetFrameRate_;
    working_ = false;
}

void BakeAnimationMgr::OnDestroy() {
    endOfFrame_.Disconnect();
    // The groups are gathered and the lists emptied before any Destroy, so a group that calls back
    // finds none of them listed. No group remains to share avatars, and unfinished requests end
    // without a report.
    std::vector<Ref<BakeAnimationGroup>> groups(waiting_.begin(), waiting_.end());
    groups.insert(groups.end(), running_.begin(), running_.end());
    groups.insert(groups.end(), finished_.begin(), finished_.end());
    waiting_.clear();
    running_.clear();
    finished_.clear();
    for (const auto& group : groups) group->Destroy();
    requests_.clear();
    if (working_) RestoreFrameSettings();
}

REGISTER_TYPE(BakeAnimationMgr);

}  // namespace diorama
