#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/forward.h"
#include "engine/scene/forward.h"
#include "entity/ability.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_timeline_art_ability.h"
#include "space/camera/camera_tween_ability.h"

// The zone's side of its space camera. A zone's features never touch the camera entity: they call
// these abilities of the zone, which find the camera, the first descendant with the camera marker,
// as they start. Each forwarding call does nothing when the camera lacks the ability behind it.

namespace diorama {

class CameraEventAbility;
class CameraFocusAbility;
class CameraInputAbility;
class CameraShowAllAbility;
class CameraUpdateAbility;

/// The first descendant of the zone that carries SpaceCSOCameraComponent, or null.
Ref<CObject> FindZoneCamera(const Ref<CObject>& zone);

/// Creates the camera entity as it is added to the zone, so that it exists before the zone's other
/// abilities start. A feature derives it to give the builder and the first camera state.
class SpaceCameraCreateAbility : public CSOAbilityComponent {
protected:
    void OnAdd() override { CreateCameraBuilderAndEnter(); }
    virtual void CreateCameraBuilderAndEnter() {}
};

/// Switches the camera entity's state.
class SpaceCameraStateAbility : public CSOAbilityComponent {
public:
    template <class T>
    void EnterState(Args args = {}) {
        if (csoCameraCso_) csoCameraCso_->EnterState<T>(std::move(args));
    }

protected:
    void OnStart() override { csoCameraCso_ = FindZoneCamera(cso); }

private:
    Ref<CObject> csoCameraCso_;
};

/// The engine camera, the shown parameters, and placing other cameras as the space camera stands.
class SpaceCameraParamAbility : public CSOAbilityComponent {
public:
    /// Null until the camera's view has made it.
    const Ref<engine::Camera>& Camera();

    /// Framing of the zone's grid bounds, fitted to that camera; none without an update ability.
    virtual std::optional<CameraParamters> GetShowAllParam(const Ref<engine::Camera>& camera);
    std::optional<CameraParamters> GetShowAllParam() { return GetShowAllParam(Camera()); }
    /// The live shown record, not a copy; null without a camera.
    Ref<SharedCameraParamters> GetShadowParam() const;
    void ApplyParamToCamera(const Ref<engine::Camera>& camera, const CameraParamters& paramters);
    void GetAndApplyParamToCamera(const Ref<engine::Camera>& camera);

protected:
    void OnStart() override;

    Ref<CameraUpdateAbility> cameraUpdateAbility_;
    Ref<engine::Camera> camera_;
    Ref<CObject> cameraCObject_;
};

/// Focus on avatars, furniture and points; edge panning; the raised view.
class SpaceCameraFocusAbility : public CSOAbilityComponent {
public:
    /// The orthographic size of a close view.
    float m_fCamToPlayerSize = 6.8f;

    void FocusPlayer(std::string_view uid) { FocusPlayer(uid, m_fCamToPlayerSize, false); }
    void FocusPlayer(std::string_view uid, float size) { FocusPlayer(uid, size, false); }
    /// Nothing for an avatar that is missing or has no actor yet.
    void FocusPlayer(std::string_view uid, float size, bool immediately);
    /// One frame later, with the default size and a smooth move.
    void LateFrameFocusPlayer(std::string uid);
    /// `speed` stays on the camera afterwards.
    void FocusPlayer(const Vector3& position, const Vector3& angle, float size, bool immediately,
                     float speed, Action<float, float, float> actionUpdate, Action<> callBack);
    void FocusPlayerOffsetY(std::string_view uid, float size, bool immediately);
    /// A pan offset along the camera's base right axis that brings the point to mid-screen.
    Vector3 GetFoucsPos(const Vector3& orginPos) const;
    void FocusFurnitureEntity(std::string_view objectId, float heightOffset, bool skipTween);
    void FocusFurnitureEntity(const Vector3& furniturePos, float size, float heightOffset,
                              bool skipTween);
    void FocusFurnitureEntityTranslateY(std::string_view objectId, float size, bool skipTween);
    void AutoAdjustCameraPos(bool active, const Ref<CObject>& entity);
    void SetDoubleCameraHeigh(bool isTop);
    void Interupt();
    /// The framing the camera aims at now, to come back to once a passing focus ends; none
    /// without a camera.
    std::optional<CameraParamters> AimedFraming() const;
    /// Aims the camera smoothly back at a framing that AimedFraming gave, with the pan box in
    /// force again.
    void BackToFraming(const CameraParamters& framing);

protected:
    void OnStart() override;

private:
    /// The avatar's body point, if it has an assigned actor.
    std::optional<Vector3> BodyOf(std::string_view uid) const;

    Ref<CameraFocusAbility> cameraFocusAbility_;
    Ref<CameraDataComponent> cameraDataComponent_;
    Ref<CameraUpdateAbility> cameraUpdateAbility_;
    Ref<CameraInputAbility> cameraInputAbility_;
};

/// Framing of the zone's grid bounds.
class SpaceCameraShowAllAbility : public CSOAbilityComponent {
public:
    virtual void ShowAll(bool isShowAll);
    virtual void ShowAll(bool isShowAll, bool skippTween);
    void ShowAllDragArea();
    void ShowTryKeepUp();

protected:
    void OnStart() override;

    Ref<diorama::CameraShowAllAbility> CameraShowAllAbility;
};

class SpaceCameraTweenAbility : public CSOAbilityComponent {
public:
    void DoToween(const Vector3& position, const Vector3& angles, float size, float duration,
                  const CameraEase& ease, Action<> callBack, bool autoKill,
                  bool isAutoEndUnLockCamera);
    void DoToweenResume();
    void DoToweenPause();
    void DoToweenRestart();
    void DoToweenStop(bool isAutoEndUnLockCamera);

protected:
    void OnStart() override;

private:
    Ref<CameraTweenAbility> cameraTweenAbility_;
};

/// Authored shots, also hung on an avatar.
class SpaceCameraTimeLineAbility : public CSOAbilityComponent {
public:
    using OnShotEnd = CameraTimelineArtAbility::OnShotEnd;

    void FocusTargetByTimelineArt(const Ref<engine::Node>& parent, std::int64_t movementId,
                                  const Vector3& offset, int loop, bool isAutoUnlockCamera,
                                  OnShotEnd callBack);
    /// An avatar without a "root_jnt" gets no shot.
    void FocusTargetByTimelineArt(std::string_view uid, std::int64_t movementId,
                                  const Vector3& offset, int loop, bool isAutoUnlockCamera,
                                  OnShotEnd callBack);
    /// The "root_jnt" below the avatar's root, or null.
    Ref<engine::Node> GetAttachParent(std::string_view uid) const;
    void StopFocusTargetByTimelineArt(bool isAutoUnlockCamera);
    void BackFocusTargetByTimelineArt();
    /// Takes the camera off the avatar's "root_jnt", back to the scene's root.
    void RemoveCameraFromAvatar(std::string_view uid, const Ref<engine::Camera>& camera);

protected:
    void OnStart() override;

private:
    Ref<CameraTimelineArtAbility> cameraTimelineArtAbility_;
};

/// Sends the zone CSOSpaceEvt::CameraChangeSize with the new band, when it is Near or a gesture
/// has moved the camera since the last focus.
class SpaceCameraEventAbility : public CSOAbilityComponent {
protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<CameraEventAbility> cameraEventAbility_;
    CameraSizeStatus lastCameraSizeStatus_ = CameraSizeStatus::None;
    Ref<CameraDataComponent> cameraDataComponent_;
    Ref<CObject> cameraCObject_;
};

}  // namespace diorama
