/*
 * Animates the camera's position, rotation, orthographic size and shake, with one stored tween for
 * each. Starting a tween first stops the one stored in its slot, so two of a kind do not compete.
 * Only the move tween switches the camera's regular update off, and it can switch it back on when
 * it completes. The combined start, pause, resume, restart and stop calls treat move, angle and
 * size as one group; the shake is left out of it.
 */
#include "space/camera/camera_tween_ability.h"

#include "engine/render/camera.h"
#include "engine/tween/node_tweens.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_faster.h"
#include "space/document/scene_object_component.h"

namespace diorama {

void CameraTweenAbility::OnStart() {
    cameraDataComponent_ = FastCamera(cso).CameraData();
}

const Ref<engine::Camera>& CameraTweenAbility::Camera() {
    // The view hands the camera over as it starts, which may come after this ability's start.
    if (!camera_) {
        if (const auto holder = cso->GetComp<SceneObjectComponent>()) camera_ = holder->GetCamera();
    }
    return camera_;
}

Ref<engine::Tween> CameraTweenAbility::Shape(const Ref<engine::Tween>& tween,
                                             const CameraEase& ease, bool autoKill) {
    // The ease is a variant, and the visit picks the SetEase overload for whichever kind it holds.
    std::visit([&](const auto& easing) { tween->SetEase(easing); }, ease);
    // With false the tween's own auto-kill setting is left as it was, not switched off.
    if (autoKill) tween->SetAutoKill(true);
    return tween;
}

Ref<engine::Tween> CameraTweenAbility::TweenMove(const Vector3& position, float duration,
                                                 const CameraEase& ease, bool autoKill,
                                                 Action<> callBack, bool isAutoEndUnLock) {
    Stop(moveTweener_);
    // While the update is enabled it steers the same camera, so it is switched off before the
    // tween starts to write the position.
    if (cameraDataComponent_) cameraDataComponent_->EnableUpdate = false;
    if (!Camera()) return nullptr;
    moveTweener_ = Shape(engine::TweenMove(camera_->GetNode(), position, duration), ease, autoKill);
    moveTweener_->OnComplete({this, [this, callBack, isAutoEndUnLock] {
                                  // Unlocks before calling back, so a callback that starts the
                                  // next move can lock the camera again without this handler
                                  // undoing it.
                                  if (isAutoEndUnLock && cameraDataComponent_) {
                                      cameraDataComponent_->EnableUpdate = true;
                                  }
                                  if (callBack) callBack();
                              }});
    return moveTweener_;
}

// Leaves the update lock alone: used without a move, the caller has to see to it that the regular
// update does not steer the camera too. The angles are in degrees and are turned into one rotation
// before tweening.
Ref<engine::Tween> CameraTweenAbility::TweenAngle(const Vector3& euler, float duration,
                                                  const CameraEase& ease, bool autoKill,
                                                  Action<> callBack) {
    Stop(angleTweener_);
    if (!Camera()) return nullptr;
    angleTweener_ =
        Shape(engine::TweenRotate(camera_->GetNode(), FromEuler(euler), duration), ease, autoKill);
    if (callBack) angleTweener_->OnComplete(std::move(callBack));
    return angleTweener_;
}

Ref<engine::Tween> CameraTweenAbility::TweenSize(float size, float duration, const CameraEase& ease,
                                                 bool autoKill, Action<> callBack) {
    Stop(sizeTweener_);
    if (!Camera()) return nullptr;
    // The two lambdas hold a plain pointer, which does not keep the camera alive by itself.
    engine::Camera* camera = camera_.get();
    sizeTweener_ =
        Shape(engine::Tween::To(
                  camera_, [camera] { return camera->orthographicSize; },
                  [camera](float value) { camera->orthographicSize = value; }, size, duration),
              ease, autoKill);
    if (callBack) sizeTweener_->OnComplete(std::move(callBack));
    return sizeTweener_;
}

// The callback and the unlock go to the move tween alone, so they happen once rather than three
// times. All three tweens share the duration and ease. The move comes first, so the lock is in
// place before the angle and size tweens are created.
void CameraTweenAbility::DoToween(const Vector3& position, const Vector3& angles, float size,
                                  float duration, const CameraEase& ease, Action<> callBack,
                                  bool autoKill, bool isAutoEndUnLockCamera) {
    TweenMove(position, duration, ease, autoKill, std::move(callBack), isAutoEndUnLockCamera);
    TweenAngle(angles, duration, ease, autoKill, nullptr);
    TweenSize(size, duration, ease, autoKill, nullptr);
}

// Randomness, snapping and fade-out are accepted but have no effect. The shake acts on the same
// node as the move and angle tweens but has its own slot, so it can run beside them and is
// replaced only by another shake.
Ref<engine::Tween> CameraTweenAbility::TweenCameraShake(float duration, const Vector3& strength,
                                                        int vibrato, float /*randomness*/,
                                                        bool /*snapping*/, bool /*fadeOut*/,
                                                        const CameraEase& ease, bool autoKill,
                                                        Action<> callBack) {
    Stop(tweenerShake_);
    if (!Camera()) return nullptr;
    tweenerShake_ =
        Shape(engine::TweenShake(camera_->GetNode(), strength, duration, vibrato), ease, autoKill);
    if (callBack) tweenerShake_->OnComplete(std::move(callBack));
    return tweenerShake_;
}

// Leaves the update lock as it is, so a camera locked by the move stays locked and holds still
// while paused.
void CameraTweenAbility::DoToweenPause() {
    Pause(sizeTweener_);
    Pause(moveTweener_);
    Pause(angleTweener_);
}

void CameraTweenAbility::DoToweenResume() {
    Resume(sizeTweener_);
    Resume(moveTweener_);
    Resume(angleTweener_);
}

void CameraTweenAbility::DoToweenRestart() {
    // Iterates over pointers to the slots, which avoids copying the references into the list.
    // Slots that are empty or whose tween is no longer active are skipped.
    for (const auto* tween : {&sizeTweener_, &moveTweener_, &angleTweener_}) {
        if (Live(*tween)) (*tween)->Restart();
    }
}

// Without the flag a camera locked by a move stays locked, because a stopped tween is not counted
// on to run the completion that would unlock it.
void CameraTweenAbility::DoToweenStop(bool isAutoEndUnLockCamera) {
    Stop(moveTweener_);
    Stop(sizeTweener_);
    Stop(angleTweener_);
    if (isAutoEndUnLockCamera && cameraDataComponent_) cameraDataComponent_->EnableUpdate = true;
}

void CameraTweenAbility::Pause(const Ref<engine::Tween>& tween) {
    if (Live(tween)) tween->Pause();
}

void CameraTweenAbility::Resume(const Ref<engine::Tween>& tween) {
    if (Live(tween)) tween->Play();
}

// Takes the slot by reference to empty it as well. A tween that has already ended is not killed
// again, only forgotten.
void CameraTweenAbility::Stop(Ref<engine::Tween>& tween) {
    if (Live(tween)) tween->Kill(false);
    tween = nullptr;
}

// Treats an empty slot and an inactive tween alike. The check is needed because a finished tween
// stays in its slot until the next Stop.
Ref<engine::Tween> CameraTweenAbility::Live(const Ref<engine::Tween>& tween) {
    return tween && tween->IsActive() ? tween : nullptr;
}

}  // namespace diorama
