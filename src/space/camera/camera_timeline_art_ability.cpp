/*
 * Runs one authored shot at a time on the space camera. A request stops the current shot, loads
 * the next one asynchronously and hands it to PlayShot, which locks the camera's update, hangs the
 * camera under a holder node and binds it to the timeline. When the director stops, OnStopped
 * either replays it or detaches the camera, destroys the shot and reports the end. The director,
 * the shot's node and the count of remaining plays are the state that these steps share.
 */
#include "space/camera/camera_timeline_art_ability.h"

#include "engine/render/camera.h"
#include "engine/timeline/animation_mixer.h"
#include "engine/timeline/director.h"
#include "services/assets/res_load_result.h"
#include "services/assets/service_asset_mgr.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_faster.h"
#include "space/document/scene_object_component.h"

namespace diorama {

void CameraTimelineArtAbility::OnStart() {
    cameraDataComponent_ = FastCamera(cso).CameraData();
}

const Ref<engine::Camera>& CameraTimelineArtAbility::Camera() {
    // The view hands the camera over as it starts, which may come after this ability's start.
    if (!camera_) {
        if (const auto holder = cso->GetComp<SceneObjectComponent>()) camera_ = holder->GetCamera();
    }
    return camera_;
}

void CameraTimelineArtAbility::OnRemove() {
    // Set for a load that is still pending, which checks it before it plays anything.
    isDesotryed_ = true;
    dir_ = nullptr;
    // The member is emptied before the node is destroyed, so code that runs during the destruction
    // finds no current shot to destroy again.
    if (currentPrefab_) std::exchange(currentPrefab_, nullptr)->Destroy();
}

void CameraTimelineArtAbility::FocusTargetByTimelineArt(const Ref<engine::Node>& parent,
                                                        std::int64_t movementId,
                                                        const Vector3& offset, OnShotEnd callback,
                                                        int loop, bool isAutoUnlockCamera) {
    if (currentPrefab_) {
        // Passing false keeps this call from unlocking the camera between two shots.
        StopFocusTargetByTimelineArt(false);
        currentPrefab_ = nullptr;
    }
    StartShot(parent, movementId, offset, std::move(callback), loop, isAutoUnlockCamera);
}

// Takes its arguments by value because the coroutine outlives the call that started it; references
// to the caller's temporaries would dangle after the await.
Task<> CameraTimelineArtAbility::StartShot(Ref<engine::Node> parent, std::int64_t movementId,
                                           Vector3 offset, OnShotEnd callback, int loop,
                                           bool isAutoUnlockCamera) {
    try {
        const auto loaded =
            co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(movementId, -1);
        // The ability may have been removed during the load. On this path, as when loading fails,
        // the callback is not called.
        if (isDesotryed_ || !loaded) co_return;
        const auto shot = loaded->GetDefaultInstance();
        if (!shot) co_return;
        PlayShot(shot, parent, offset, std::move(callback), loop, isAutoUnlockCamera);
    } catch (...) {
        // The caller drops the returned task, so an exception has to be logged here to be noticed.
        Log::Exception();
    }
}

void CameraTimelineArtAbility::PlayShot(const Ref<engine::Node>& shot,
                                        const Ref<engine::Node>& parent, const Vector3& offset,
                                        OnShotEnd callback, int loop, bool isAutoUnlockCamera) {
    if (cameraDataComponent_) cameraDataComponent_->EnableUpdate = false;
    shot->SetLocalPosition(Vector3(0));
    shot->SetLocalScale(Vector3(1));
    currentPrefab_ = shot;
    dir_ = shot->GetComponentInChildren<engine::Director>(engine::Inactive::Include);
    if (!dir_) return;
    if (!dir_->GetNode()->ActiveSelf()) dir_->GetNode()->SetActive(true);
    dir_->playOnActivation = true;
    dir_->initialTime = 0;
    dir_->SetSpeed(1);
    // Counts the replays after the first play: 3 becomes 2 and 1 becomes 0. Zero and negative
    // values stay as they are and mean no replay.
    timelinePlayLoopCount_ = loop > 0 ? loop - 1 : loop;
    // Besides testing for a camera, the Camera() call fills camera_, which is used directly below.
    if (dir_->Outputs().empty() || !parent || !Camera()) return;

    // One holder is reused for later shots under the same parent, so its transform is reset each
    // time. The animated camera is its child, hence the offset shifts the whole shot.
    Ref<engine::Node> holder = parent->Find("_TimeLineParent");
    if (!holder) holder = engine::Node::Create("_TimeLineParent", parent);
    holder->SetLocalPosition(offset);
    holder->SetLocalScale(Vector3(1));
    holder->SetLocalEulerAngles(Vector3(0));
    const Ref<engine::Node> cameraNode = camera_->GetNode();
    cameraNode->SetParent(holder);
    cameraNode->GetOrAddComponent<engine::AnimationMixer>();
    for (const auto& track : dir_->Outputs()) {
        if (track->Name() == "camera_ani") dir_->SetBinding(track, cameraNode);
    }
    dir_->stopped += {this, [this, callback, isAutoUnlockCamera](const auto& director) {
                          OnStopped(director, callback, isAutoUnlockCamera);
                      }};
}

void CameraTimelineArtAbility::OnStopped(const Ref<engine::Director>& director,
                                         const OnShotEnd& callback, bool isAutoUnlockCamera) {
    if (!Camera() || !director) return;
    // Plays are left: rewind and start again, keeping the camera bound and locked and the callback
    // waiting.
    if (timelinePlayLoopCount_ > 0) {
        director->initialTime = 0;
        director->SetTime(0);
        --timelinePlayLoopCount_;
        director->Play();
        return;
    }
    // Detached with its world transform kept, so the view stays where the shot ended.
    camera_->GetNode()->SetParent(nullptr, engine::Keep::World);
    if (currentPrefab_) {
        dir_ = nullptr;
        currentPrefab_->Destroy();
    }
    if (isAutoUnlockCamera && cameraDataComponent_) cameraDataComponent_->EnableUpdate = true;
    currentPrefab_ = nullptr;
    // Called last, when the shot's fields are already cleared, so a callback that starts another
    // shot does not have its state wiped on return.
    if (callback) callback(director);
}

void CameraTimelineArtAbility::BackFocusTargetByTimelineArt() {
    if (!dir_) return;
    // Without replays left, reaching the beginning ends the shot. Playback starts just inside the
    // end: a 5 second shot starts at 4.999.
    timelinePlayLoopCount_ = 0;
    dir_->SetSpeed(-1);
    dir_->initialTime = dir_->Duration() - 0.001f;
    dir_->SetTime(dir_->initialTime);
    dir_->Play();
}

void CameraTimelineArtAbility::StopFocusTargetByTimelineArt(bool isEnableOperattion) {
    if (!dir_) return;
    // Cleared before stopping, otherwise OnStopped would take the stop for the end of one play and
    // start the next.
    timelinePlayLoopCount_ = 0;
    // A local reference keeps the director alive through Stop, since OnStopped clears dir_ and
    // destroys the shot.
    const Ref<engine::Director> director = dir_;
    director->Stop();
    if (isEnableOperattion && cameraDataComponent_) cameraDataComponent_->EnableUpdate = true;
}

}  // namespace diorama
