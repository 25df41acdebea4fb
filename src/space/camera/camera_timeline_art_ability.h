#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "base/math.h"
#include "engine/render/forward.h"
#include "engine/scene/forward.h"
#include "engine/timeline/forward.h"
#include "entity/ability.h"

namespace diorama {

class CameraDataComponent;

/// On the space camera: plays an authored camera shot. The shot's camera track ("camera_ani") is
/// bound to the camera, which hangs under "_TimeLineParent" of the given node while it plays; the
/// camera's own update is locked for the shot.
class CameraTimelineArtAbility : public CSOAbilityComponent {
public:
    using OnShotEnd = Action<const Ref<engine::Director>&>;

    /// Starts the shot and returns at once. `loop` is the number of plays; 0 and 1 play once.
    void FocusTargetByTimelineArt(const Ref<engine::Node>& parent, std::int64_t movementId,
                                  const Vector3& offset, OnShotEnd callback, int loop,
                                  bool isAutoUnlockCamera);
    /// Plays the current shot backwards from its end.
    void BackFocusTargetByTimelineArt();
    void StopFocusTargetByTimelineArt(bool isEnableOperattion);

    /// Plays a shot that is loaded already: what the asynchronous start does once it has it.
    void PlayShot(const Ref<engine::Node>& shot, const Ref<engine::Node>& parent,
                  const Vector3& offset, OnShotEnd callback, int loop, bool isAutoUnlockCamera);

    const Ref<engine::Director>& Director() const { return dir_; }

protected:
    void OnStart() override;
    const Ref<engine::Camera>& Camera();
    void OnRemove() override;

private:
    Task<> StartShot(Ref<engine::Node> parent, std::int64_t movementId, Vector3 offset,
                     OnShotEnd callback, int loop, bool isAutoUnlockCamera);
    void OnStopped(const Ref<engine::Director>& director, const OnShotEnd& callback,
                   bool isAutoUnlockCamera);

    Ref<engine::Director> dir_;
    Ref<engine::Node> currentPrefab_;
    int timelinePlayLoopCount_ = 0;
    Ref<engine::Camera> camera_;
    bool isDesotryed_ = false;
    Ref<CameraDataComponent> cameraDataComponent_;
};

}  // namespace diorama
