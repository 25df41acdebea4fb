#include "space/camera/camera_tween_ability.h"

#include "engine/render/camera.h"
#include "engine/tween/node_tweens.h"
#include "space/camera/camera_data_component.h"
#include "space/document/scene_object_component.h"

namespace diorama {

void CameraTweenAbility::OnStart() {
    _cameraDataComponent = cso->GetComp<CameraDataComponent>();
}

const Ref<engine::Camera>& CameraTweenAbility::Camera() {
    // The view hands the camera over as it starts, which may come after this ability's start.
    if (!_camera) {
        if (const auto holder = cso->GetComp<SceneObjectComponent>()) _camera = holder->GetCamera();
    }
    return _camera;
}

Ref<engine::Tween> CameraTweenAbility::Shape(const Ref<engine::Tween>& tween,
                                             const CameraEase& ease, bool autoKill) {
    std::visit([&](const auto& easing) { tween->SetEase(easing); }, ease);
    if (autoKill) tween->SetAutoKill(true);
    return tween;
}

Ref<engine::Tween> CameraTweenAbility::TweenMove(const Vector3& position, float duration,
                                                 const CameraEase& ease, bool autoKill,
                                                 Action<> callBack, bool isAutoEndUnLock) {
    Stop(_moveTweener);
    if (_cameraDataComponent) _cameraDataComponent->EnableUpdate = false;
    if (!Camera()) return nullptr;
    _moveTweener = Shape(engine::TweenMove(_camera->GetNode(), position, duration), ease, autoKill);
    _moveTweener->OnComplete({this, [this, callBack, isAutoEndUnLock] {
                                  if (isAutoEndUnLock && _cameraDataComponent) {
                                      _cameraDataComponent->EnableUpdate = true;
                                  }
                                  if (callBack) callBack();
                              }});
    return _moveTweener;
}

Ref<engine::Tween> CameraTweenAbility::TweenAngle(const Vector3& euler, float duration,
                                                  const CameraEase& ease, bool autoKill,
                                                  Action<> callBack) {
    Stop(_angleTweener);
    if (!Camera()) return nullptr;
    _angleTweener =
        Shape(engine::TweenRotate(_camera->GetNode(), FromEuler(euler), duration), ease, autoKill);
    if (callBack) _angleTweener->OnComplete(std::move(callBack));
    return _angleTweener;
}

Ref<engine::Tween> CameraTweenAbility::TweenSize(float size, float duration, const CameraEase& ease,
                                                 bool autoKill, Action<> callBack) {
    Stop(_sizeTweener);
    if (!Camera()) return nullptr;
    engine::Camera* camera = _camera.get();
    _sizeTweener =
        Shape(engine::Tween::To(
                  _camera, [camera] { return camera->orthographicSize; },
                  [camera](float value) { camera->orthographicSize = value; }, size, duration),
              ease, autoKill);
    if (callBack) _sizeTweener->OnComplete(std::move(callBack));
    return _sizeTweener;
}

void CameraTweenAbility::DoToween(const Vector3& position, const Vector3& angles, float size,
                                  float duration, const CameraEase& ease, Action<> callBack,
                                  bool autoKill, bool isAutoEndUnLockCamera) {
    TweenMove(position, duration, ease, autoKill, std::move(callBack), isAutoEndUnLockCamera);
    TweenAngle(angles, duration, ease, autoKill, nullptr);
    TweenSize(size, duration, ease, autoKill, nullptr);
}

Ref<engine::Tween> CameraTweenAbility::TweenCameraShake(float duration, const Vector3& strength,
                                                        int vibrato, float /*randomness*/,
                                                        bool /*snapping*/, bool /*fadeOut*/,
                                                        const CameraEase& ease, bool autoKill,
                                                        Action<> callBack) {
    Stop(_tweenerShake);
    if (!Camera()) return nullptr;
    _tweenerShake =
        Shape(engine::TweenShake(_camera->GetNode(), strength, duration, vibrato), ease, autoKill);
    if (callBack) _tweenerShake->OnComplete(std::move(callBack));
    return _tweenerShake;
}

void CameraTweenAbility::DoToweenPause() {
    Pause(_sizeTweener);
    Pause(_moveTweener);
    Pause(_angleTweener);
}

void CameraTweenAbility::DoToweenResume() {
    Resume(_sizeTweener);
    Resume(_moveTweener);
    Resume(_angleTweener);
}

void CameraTweenAbility::DoToweenRestart() {
    for (const auto* tween : {&_sizeTweener, &_moveTweener, &_angleTweener}) {
        if (Live(*tween)) (*tween)->Restart();
    }
}

void CameraTweenAbility::DoToweenStop(bool isAutoEndUnLockCamera) {
    Stop(_moveTweener);
    Stop(_sizeTweener);
    Stop(_angleTweener);
    if (isAutoEndUnLockCamera && _cameraDataComponent) _cameraDataComponent->EnableUpdate = true;
}

void CameraTweenAbility::Pause(const Ref<engine::Tween>& tween) {
    if (Live(tween)) tween->Pause();
}

void CameraTweenAbility::Resume(const Ref<engine::Tween>& tween) {
    if (Live(tween)) tween->Play();
}

void CameraTweenAbility::Stop(Ref<engine::Tween>& tween) {
    if (Live(tween)) tween->Kill(false);
    tween = nullptr;
}

Ref<engine::Tween> CameraTweenAbility::Live(const Ref<engine::Tween>& tween) {
    return tween && tween->IsActive() ? tween : nullptr;
}

}  // namespace diorama
