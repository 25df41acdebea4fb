#include "space/camera/camera_timeline_art_ability.h"

#include "engine/render/camera.h"
#include "engine/timeline/animation_mixer.h"
#include "engine/timeline/director.h"
#include "services/assets/res_load_result.h"
#include "services/assets/service_asset_mgr.h"
#include "space/camera/camera_data_component.h"
#include "space/document/scene_object_component.h"

namespace diorama {

void CameraTimelineArtAbility::OnStart() {
    cameraDataComponent_ = cso->GetComp<CameraDataComponent>();
}

const Ref<engine::Camera>& CameraTimelineArtAbility::Camera() {
    // The view hands the camera over as it starts, which may come after this ability's start.
    if (!camera_) {
        if (const auto holder = cso->GetComp<SceneObjectComponent>()) camera_ = holder->GetCamera();
    }
    return camera_;
}

void CameraTimelineArtAbility::OnRemove() {
    isDesotryed = true;
    dir = nullptr;
    if (currentPrefab) std::exchange(currentPrefab, nullptr)->Destroy();
}

void CameraTimelineArtAbility::FocusTargetByTimelineArt(const Ref<engine::Node>& parent,
                                                        std::int64_t movementId,
                                                        const Vector3& offset, OnShotEnd callback,
                                                        int loop, bool isAutoUnlockCamera) {
    if (currentPrefab) {
        StopFocusTargetByTimelineArt(false);
        currentPrefab = nullptr;
    }
    StartShot(parent, movementId, offset, std::move(callback), loop, isAutoUnlockCamera);
}

Task<> CameraTimelineArtAbility::StartShot(Ref<engine::Node> parent, std::int64_t movementId,
                                           Vector3 offset, OnShotEnd callback, int loop,
                                           bool isAutoUnlockCamera) {
    try {
        const auto loaded =
            co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(movementId, -1);
        if (isDesotryed || !loaded) co_return;
        const auto shot = loaded->GetDefaultInstance();
        if (!shot) co_return;
        PlayShot(shot, parent, offset, std::move(callback), loop, isAutoUnlockCamera);
    } catch (...) {
        Log::Exception();
    }
}

void CameraTimelineArtAbility::PlayShot(const Ref<engine::Node>& shot,
                                        const Ref<engine::Node>& parent, const Vector3& offset,
                                        OnShotEnd callback, int loop, bool isAutoUnlockCamera) {
    if (cameraDataComponent_) cameraDataComponent_->EnableUpdate = false;
    shot->SetLocalPosition(Vector3(0));
    shot->SetLocalScale(Vector3(1));
    currentPrefab = shot;
    dir = shot->GetComponentInChildren<engine::Director>(engine::Inactive::Include);
    if (!dir) return;
    if (!dir->GetNode()->ActiveSelf()) dir->GetNode()->SetActive(true);
    dir->playOnActivation = true;
    dir->initialTime = 0;
    dir->SetSpeed(1);
    timelinePlayLoopCount = loop > 0 ? loop - 1 : loop;
    if (dir->Outputs().empty() || !parent || !Camera()) return;

    Ref<engine::Node> holder = parent->Find("_TimeLineParent");
    if (!holder) holder = engine::Node::Create("_TimeLineParent", parent);
    holder->SetLocalPosition(offset);
    holder->SetLocalScale(Vector3(1));
    holder->SetLocalEulerAngles(Vector3(0));
    const Ref<engine::Node> cameraNode = camera_->GetNode();
    cameraNode->SetParent(holder);
    cameraNode->GetOrAddComponent<engine::AnimationMixer>();
    for (const auto& track : dir->Outputs()) {
        if (track->Name() == "camera_ani") dir->SetBinding(track, cameraNode);
    }
    dir->stopped += {this, [this, callback, isAutoUnlockCamera](const auto& director) {
                         OnStopped(director, callback, isAutoUnlockCamera);
                     }};
}

void CameraTimelineArtAbility::OnStopped(const Ref<engine::Director>& director,
                                         const OnShotEnd& callback, bool isAutoUnlockCamera) {
    if (!Camera() || !director) return;
    if (timelinePlayLoopCount > 0) {
        director->initialTime = 0;
        director->SetTime(0);
        --timelinePlayLoopCount;
        director->Play();
        return;
    }
    camera_->GetNode()->SetParent(nullptr, engine::Keep::World);
    if (currentPrefab) {
        dir = nullptr;
        currentPrefab->Destroy();
    }
    if (isAutoUnlockCamera && cameraDataComponent_) cameraDataComponent_->EnableUpdate = true;
    currentPrefab = nullptr;
    if (callback) callback(director);
}

void CameraTimelineArtAbility::BackFocusTargetByTimelineArt() {
    if (!dir) return;
    timelinePlayLoopCount = 0;
    dir->SetSpeed(-1);
    dir->initialTime = dir->Duration() - 0.001f;
    dir->SetTime(dir->initialTime);
    dir->Play();
}

void CameraTimelineArtAbility::StopFocusTargetByTimelineArt(bool isEnableOperattion) {
    if (!dir) return;
    timelinePlayLoopCount = 0;
    const Ref<engine::Director> director = dir;
    director->Stop();
    if (isEnableOperattion && cameraDataComponent_) cameraDataComponent_->EnableUpdate = true;
}

}  // namespace diorama
