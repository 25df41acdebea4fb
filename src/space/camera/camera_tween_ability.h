#pragma once

#include <variant>

#include "engine/render/forward.h"
#include "engine/tween/tween.h"
#include "entity/ability.h"

namespace diorama {

class CameraDataComponent;

/// An easing: a curve, or one of the tweening library's eases.
using CameraEase = std::variant<engine::Ease, engine::Curve>;

/// On the space camera: drives the engine camera directly with tweens. A move locks the camera's
/// own update while it runs; a move killed before it completes leaves the camera locked. Each
/// start of a kind kills the running tween of that kind without completing it.
class CameraTweenAbility : public CSOAbilityComponent {
public:
    Ref<engine::Tween> TweenMove(const Vector3& position, float duration, const CameraEase& ease,
                                 bool autoKill, Action<> callBack, bool isAutoEndUnLock);
    Ref<engine::Tween> TweenAngle(const Vector3& euler, float duration, const CameraEase& ease,
                                  bool autoKill, Action<> callBack);
    Ref<engine::Tween> TweenSize(float size, float duration, const CameraEase& ease, bool autoKill,
                                 Action<> callBack);
    void DoToween(const Vector3& position, const Vector3& angles, float size, float duration,
                  const CameraEase& ease, Action<> callBack, bool autoKill,
                  bool isAutoEndUnLockCamera);
    Ref<engine::Tween> TweenCameraShake(float duration, const Vector3& strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut,
                                        const CameraEase& ease, bool autoKill, Action<> callBack);

    void DoToweenPause();
    void DoToweenResume();
    void DoToweenRestart();
    /// Kills move, size and rotation without their callbacks; a shake runs on.
    void DoToweenStop(bool isAutoEndUnLockCamera);

    void TweenMovePause() { Pause(moveTweener_); }
    void TweenMoveResume() { Resume(moveTweener_); }
    void TweenMoveStop() { Stop(moveTweener_); }
    void TweenAnglePause() { Pause(angleTweener_); }
    void TweenAngleResume() { Resume(angleTweener_); }
    void TweenAngleStop() { Stop(angleTweener_); }
    void TweenSizePause() { Pause(sizeTweener_); }
    void TweenSizeResume() { Resume(sizeTweener_); }
    void TweenSizeStop() { Stop(sizeTweener_); }
    void TweenShakePause() { Pause(tweenerShake_); }
    void TweenShakeResume() { Resume(tweenerShake_); }
    void TweenShakeStop() { Stop(tweenerShake_); }

    Ref<engine::Tween> GetMoveTweener() const { return Live(moveTweener_); }
    Ref<engine::Tween> GetAngleTweener() const { return Live(angleTweener_); }
    Ref<engine::Tween> GetSizeTweener() const { return Live(sizeTweener_); }
    Ref<engine::Tween> GetShakeTweener() const { return Live(tweenerShake_); }

protected:
    void OnStart() override;
    const Ref<engine::Camera>& Camera();

private:
    static void Pause(const Ref<engine::Tween>& tween);
    static void Resume(const Ref<engine::Tween>& tween);
    static void Stop(Ref<engine::Tween>& tween);
    static Ref<engine::Tween> Live(const Ref<engine::Tween>& tween);
    static Ref<engine::Tween> Shape(const Ref<engine::Tween>& tween, const CameraEase& ease,
                                    bool autoKill);

    Ref<engine::Camera> camera_;
    Ref<CameraDataComponent> cameraDataComponent_;
    Ref<engine::Tween> moveTweener_;
    Ref<engine::Tween> angleTweener_;
    Ref<engine::Tween> sizeTweener_;
    Ref<engine::Tween> tweenerShake_;
};

}  // namespace diorama
