/*
 * Points the camera by writing targets into the shared CameraDataComponent, either at a given spot
 * (CameraFocusAbility) or so that a whole zone fits (CameraShowAllAbility). The update ability
 * then moves the shown values there, unless the caller skips the tween, which copies the targets
 * to the shown record at once. Sizes are stored divided by BaseScale and positions as offsets from
 * VCenter, so a focus depends on the framing that last set those two.
 */
#include "space/camera/camera_focus_ability.h"

#include "engine/render/camera.h"
#include "space/camera/camera_faster.h"
#include "space/camera/camera_input_ability.h"
#include "space/camera/camera_update_ability.h"
#include "space/document/scene_object_component.h"

namespace diorama {

void CameraFocusAbility::OnStart() {
    cameraDataComponent_ = FastCamera(cso).CameraData();
    cameraInputAbility_ = cso->GetAbilityByBaseClass<CameraInputAbility>();
    cameraUpdateAbility_ = cso->GetAbilityByBaseClass<CameraUpdateAbility>();
}

void CameraFocusAbility::FocusTarget(const Vector3& pos, float size) {
    auto& data = *cameraDataComponent_;
    data.IsAutoMoveSendEvent = false;
    data.MoveMode = data.ScaleMode = UpdateMode::Target;
    // pos is a world point, the target an offset from the centre. The size is made relative to the
    // scale: 6 at a BaseScale of 1.5 is stored as 4.
    data.m_Current.Position = pos - data.VCenter;
    data.m_Current.Size = size / data.m_Current.BaseScale;
    Interupt();
    data.IsFocus = true;
    // The gaps are the distances still to go as the focus starts, against which progress is
    // measured: from size 8 to 5 the gap is 3.
    CameraDataComponent::SetFocusGap(data.FocusSizeGap,
                                     std::abs(data.m_Current.Size - data.Shadow().Size));
    CameraDataComponent::SetFocusGap(
        data.FocusPosGap, glm::distance(data.m_Current.Position, data.Shadow().Position));
}

void CameraFocusAbility::FocusTarget(const Vector3& pos, float size, bool isSkipTween) {
    FocusTarget(pos, size);
    if (isSkipTween) Jump();
}

void CameraFocusAbility::FocusTarget(const Vector3& pos, const Vector3& angle, float size,
                                     bool isSkipTween) {
    FocusTarget(pos, size);
    auto& data = *cameraDataComponent_;
    data.m_Current.Angle = angle;
    CameraDataComponent::SetFocusGap(data.FocusAngleGap,
                                     glm::distance(data.m_Current.Angle, data.Shadow().Angle));
    if (isSkipTween) Jump();
}

void CameraFocusAbility::FocusTargetTranslateY(const Vector3& offset, float size,
                                               bool isSkipTween) {
    auto& data = *cameraDataComponent_;
    data.IsAutoMoveSendEvent = false;
    data.MoveMode = data.ScaleMode = UpdateMode::Target;
    // Taken as it is: offset already counts from VCenter, unlike the world point of FocusTarget.
    data.m_Current.Position = offset;
    data.m_Current.Size = size / data.m_Current.BaseScale;
    Interupt();
    data.IsFocus = true;
    if (isSkipTween) Jump();
}

void CameraFocusAbility::Interupt() {
    if (!cameraInputAbility_) return;
    switch (cameraDataComponent_->InputState) {
        case InputState::TwoDraging: cameraInputAbility_->TwoDragEnd(); break;
        case InputState::Draging: cameraInputAbility_->DragEnd(); break;
        default: break;
    }
}

void CameraFocusAbility::Jump() {
    // The copy comes first, so that the update ability works from the new record.
    cameraDataComponent_->JumpToTargets();
    if (cameraUpdateAbility_) cameraUpdateAbility_->UpdateCameraParams();
}

void CameraShowAllAbility::OnStart() {
    cameraDataComponent_ = FastCamera(cso).CameraData();
    cameraUpdateAbility_ = cso->GetAbilityByBaseClass<CameraUpdateAbility>();
    // The bounds live above the camera, on its zone. Without them CanFrame refuses every framing.
    spaceCameraGridDataComponent_ = cso->GetParentComp<SpaceCameraGridDataComponent>();
    if (spaceCameraGridDataComponent_) {
        spaceCameraGridDataComponent_->OnDirty += {this, &CameraShowAllAbility::GridDataDirty};
    }
}

void CameraShowAllAbility::OnRemove() {
    if (spaceCameraGridDataComponent_) {
        spaceCameraGridDataComponent_->OnDirty -= {this, &CameraShowAllAbility::GridDataDirty};
    }
}

void CameraShowAllAbility::GridDataDirty(const Ref<CSODirtyComponent<>>& /*component*/) {
    ShowAll(true, true);
}

const Ref<engine::Camera>& CameraShowAllAbility::Camera() {
    if (!camera_) {
        // Asked again on each call until the holder has a camera, then kept.
        if (const auto holder = cso->GetComp<SceneObjectComponent>()) camera_ = holder->GetCamera();
    }
    return camera_;
}

float CameraShowAllAbility::Aspect() {
    const auto& camera = Camera();
    const float aspect = camera ? camera->Aspect() : 1;
    return aspect > 0 ? aspect : 1;
}

bool CameraShowAllAbility::CanFrame() const {
    return spaceCameraGridDataComponent_ && cameraDataComponent_->EnableUpdate;
}

IntBounds CameraShowAllAbility::ZoneBounds() const {
    return {spaceCameraGridDataComponent_->CameraMinSize,
            spaceCameraGridDataComponent_->CameraMaxSize};
}

void CameraShowAllAbility::ShowAll(bool isShowAll, bool skipTween) {
    if (!CanFrame()) return;
    ShowAll(ZoneBounds(), skipTween, 1.3f, cameraDataComponent_->centerOffsetY, isShowAll, true);
}

void CameraShowAllAbility::ShowAll(bool skipTween, float sizeOffset, float heigthOffset,
                                   bool isShowAll) {
    if (!CanFrame()) return;
    ShowAll(ZoneBounds(), skipTween, sizeOffset, heigthOffset, isShowAll, true);
}

void CameraShowAllAbility::ShowAllDragArea() {
    if (!CanFrame()) return;
    IntBounds bounds = ZoneBounds();
    // Widens the floor by 16 grid units on each side and leaves the height alone.
    bounds.min.x -= 16;
    bounds.min.z -= 16;
    bounds.max.x += 16;
    bounds.max.z += 16;
    ShowAll(bounds, false, 1.3f, cameraDataComponent_->centerOffsetY, true, false);
}

void CameraShowAllAbility::ShowAll(const IntBounds& bound, bool skipTween, float sizeOffset,
                                   float heigthOffset, bool isShowAll, bool resetDefault) {
    auto& data = *cameraDataComponent_;
    if (const auto& camera = Camera(); camera && !camera->GetNode()->ActiveSelf()) {
        camera->GetNode()->SetActive(true);
    }
    data.IsFocus = false;
    if (resetDefault) data.RotateMode = UpdateMode::Target;
    const Vector3 s = bound.size();
    const Vector3 c = bound.center();
    data.VCenter = {c.x * kGridToWorld, heigthOffset, c.z * kGridToWorld};
    data.m_Current.Position = Vector3(0);
    // Half the floor's diagonal in world units, with a margin, over the aspect. A floor of 6 by 8
    // has the diagonal 10; with a sizeOffset of 1.3 and an aspect of 0.5 the fit is 13.
    const float fit = std::sqrt(s.x * s.x + s.z * s.z) * kGridToWorld * sizeOffset / (2 * Aspect());
    // A fit beyond MaxSize goes into the scale: 13 with MaxSize 8 gives a scale of 1.625 and,
    // below, a size of 8. A fit of 5 keeps the scale at 1 and the size at 5.
    const float b = std::max(fit / data.MaxSize, 1.0f);
    data.m_Current.BaseScale = b;
    // Pan limits count from VCenter, so the centre is taken off after the bounds are widened by 4
    // grid units.
    data.MinPosition = {(float(bound.min.x) - 4) * kGridToWorld - data.VCenter.x, -1,
                        (float(bound.min.z) - 4) * kGridToWorld - data.VCenter.z};
    data.MaxPosition = {(float(bound.max.x) + 4) * kGridToWorld - data.VCenter.x, 2.5f,
                        (float(bound.max.z) + 4) * kGridToWorld - data.VCenter.z};
    data.m_Current.Angle = Vector3(0);
    if (isShowAll) {
        data.m_Current.Size = fit / b;
    } else {
        // The close view ignores the fit. Its shown size starts one unit above the target, so that
        // it zooms in, unless skipTween overwrites the shown record below.
        data.m_Current.Size = 6.8f / b;
        data.Shadow().Size = 6.8f / b + 1;
        data.Shadow().BaseScale = b;
    }
    if (skipTween) {
        data.JumpToTargets();
        if (cameraUpdateAbility_) cameraUpdateAbility_->UpdateCameraParams();
    } else if (!isShowAll && cameraUpdateAbility_) {
        // The close view's zoom starts from a size of its own, not from the one shown: the camera
        // is placed there now, as the camera updates before its zone and this frame would
        // otherwise still show the view before the framing.
        cameraUpdateAbility_->SetCameraParam(cameraUpdateAbility_->Camera(), data.Shadow());
    }
}

void CameraShowAllAbility::ShowTryKeepUp() {
    if (!spaceCameraGridDataComponent_) return;
    auto& data = *cameraDataComponent_;
    const IntBounds bound = ZoneBounds();
    const Vector3 s = bound.size();
    const Vector3 c = bound.center();
    data.VCenter = {c.x * kGridToWorld, 2, c.z * kGridToWorld};
    const float fit = std::sqrt(s.x * s.x + s.z * s.z) * kGridToWorld * 1.3f / (2 * Aspect());
    const float b = std::max(fit / data.MaxSize, 1.0f);
    // The shown scale is set along with the target, so it does not glide. The position, size and
    // angle targets stay as they are: only the centre, scale and pan limits are renewed.
    data.m_Current.BaseScale = data.Shadow().BaseScale = b;
    data.MinPosition = {(float(bound.min.x) - 4) * kGridToWorld - data.VCenter.x, 3,
                        (float(bound.min.z) - 4) * kGridToWorld - data.VCenter.z};
    data.MaxPosition = {(float(bound.max.x) + 4) * kGridToWorld - data.VCenter.x, 4,
                        (float(bound.max.z) + 4) * kGridToWorld - data.VCenter.z};
}

}  // namespace diorama
