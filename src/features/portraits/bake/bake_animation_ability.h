#pragma once

#include "base/task.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "features/portraits/bake/bake_records.h"

namespace diorama {

class BakeAnimationMgr;

/// The root object's animation baker: renders avatar animations into atlas PNGs, one request
/// after another. It owns the object "BakeAnimations", which carries the scheduler and survives
/// scene loads, and the capture camera; removing the ability destroys both.
class BakeAnimationAbility final : public CSOAbilityComponent {
public:
    static constexpr std::string_view kCameraTemplate =
        "Assets/Arts/Export/UI/BakeAnimationCamera.prefab";

    /// Queues a request and gives its handle. A request with no task, a task that is missing or
    /// has no frames to take, or no callback is refused with the error "依赖传参异常" and null.
    Ref<BakeAnimationState> StartBakeTask(BakeTasks tasks, BakeStepCompletAct stepCompletAct);

    /// Cancels the request: nothing more of it is reported.
    void DestroyTask(const Ref<BakeAnimationState>& state);

    /// Null until the first request.
    const Ref<BakeAnimationMgr>& Manager() const { return manager_; }

    /// Whether a request's tasks can all be baked.
    static bool IsValidRequest(const BakeTasks& tasks);

private:
    void OnRemove() override;

    void SetUp();
    Task<> LoadCamera(Ref<BakeAnimationMgr> manager);

    Ref<engine::Node> root_;
    Ref<BakeAnimationMgr> manager_;
};

}  // namespace diorama
