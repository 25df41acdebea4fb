/*
 * Accepts baking requests, checks them and passes them to a scheduler that is created on the first
 * valid one. The scheduler sits on a persistent node, and the capture camera is loaded onto that
 * node in the background, so a request can be queued before the camera exists. Removing the
 * ability tears down the node and the preloaded avatars together.
 */
#include "features/portraits/bake/bake_animation_ability.h"

#include <cmath>

#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "features/portraits/bake/bake_animation_mgr.h"
#include "features/portraits/bake/bake_preloader.h"
#include "services/assets/asset_loading.h"
#include "services/root/my_app.h"

namespace diorama {

// The handle cancels itself through the ability; if the ability is gone, nothing is done.
void BakeAnimationState::DestroyTask() {
    if (const auto ability = MyApp::GetAbility<BakeAnimationAbility>())
        ability->DestroyTask(Ref(this));
}

bool BakeAnimationAbility::IsValidRequest(const BakeTasks& tasks) {
    if (tasks.empty()) return false;
    // One bad task refuses the whole request, so no request is baked in part.
    return std::ranges::all_of(tasks, [](const Ref<BakeTask>& task) {
        if (!task || !task->playerUserInfo) return false;
        if (task->textureSize[0] < 1 || task->textureSize[1] < 1) return false;
        if (const auto* frames = dynamic_cast<const BakeFrameTask*>(task.get()))
            return !frames->times.empty();
        const auto* animation = dynamic_cast<const BakeAnimationTask*>(task.get());
        // A task of neither known type is refused. The rate must be finite and above 0 because it
        // is later multiplied by the duration and cast to int for the frame count.
        return animation && std::isfinite(animation->FrameRate) && animation->FrameRate > 0;
    });
}

Ref<BakeAnimationState> BakeAnimationAbility::StartBakeTask(BakeTasks tasks,
                                                            BakeStepCompletAct stepCompletAct) {
    if (!stepCompletAct || !IsValidRequest(tasks)) {
        Log::Error("依赖传参异常");
        return nullptr;
    }
    SetUp();
    return manager_->AddTask(std::move(tasks), std::move(stepCompletAct));
}

void BakeAnimationAbility::DestroyTask(const Ref<BakeAnimationState>& state) {
    // Before the first request there is no scheduler, so there is nothing to cancel.
    if (manager_) manager_->DestroyTask(state);
}

void BakeAnimationAbility::SetUp() {
    // Later requests share the scheduler and camera of the first.
    if (manager_) return;
    root_ = engine::Node::Create("BakeAnimations");
    engine::Scene::Persistent()->Add(root_);
    manager_ = root_->AddComponent<BakeAnimationMgr>();
    LoadCamera(manager_);
}

Task<> BakeAnimationAbility::LoadCamera(Ref<BakeAnimationMgr> manager) {
    const auto handle = LoadAssetAsyncEx<engine::Node>(kCameraTemplate);
    if (!handle) {
        Log::Error("BakeAnimation: {} is in no package", kCameraTemplate);
        co_return;
    }
    co_await handle->GetTask();
    // The ability may have been removed during the load, or set up again with a new scheduler; a
    // camera for the old one is then not created.
    if (!manager || manager != manager_) co_return;
    const auto instance = handle->InstantiateSync(root_);
    const auto camera =
        instance ? instance->GetComponentInChildren<engine::Camera>(engine::Inactive::Include)
                 : nullptr;
    if (!camera) {
        Log::Error("BakeAnimation: {} has no camera", kCameraTemplate);
        co_return;
    }
    // It renders only when the baker asks.
    camera->SetEnabled(false);
    // Handed over last, already disabled, so the scheduler never holds a camera that draws by
    // itself.
    manager->CaptureCamera = camera;
}

// Clearing the scheduler's reference also makes a camera load that is still running stop after its
// wait.
void BakeAnimationAbility::OnRemove() {
    if (root_) root_->Destroy();
    root_ = nullptr;
    manager_ = nullptr;
    BakePreloader::Inst()->DestroyAll();
}

}  // namespace diorama
