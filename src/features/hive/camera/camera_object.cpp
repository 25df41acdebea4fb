/*
 * Assembles the hive's camera entity, turns finger movement and the two framings into camera
 * targets, and moves the shown camera towards them frame by frame. CameraDataComponent is the
 * shared state: input and framings write m_Current, the limits and VCenter, while
 * UpdateCameraParams steps Shadow() with the velocities in m_Moment, applies the limits and places
 * the engine camera. A framing that must show at once copies the targets with JumpToTargets and
 * then runs the update itself.
 */
#include "features/hive/camera/camera_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/hive/components.h"
#include "space/camera/camera_view_ability.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/grid/cso_space_grid.h"
#include "space/grid/space_grid_ability.h"

namespace diorama {
namespace {

/// The largest Far size, and the Near one, whatever the screen.
constexpr float kFarMaxSize = 13.333333f;
constexpr float kNearMaxSize = 10;
/// How much wider than the room the Near size may be.
constexpr float kNearFit = 1.3f;
/// How far past the fitted Far size the pan box closes: the Far view keeps a little of it.
constexpr float kFarPanClamp = 1.02f;
/// Grid units of head room below and above a framed room.
constexpr int kNearMargin = 4;

}  // namespace

// The camera entity

void HiveCameraBuilder::BuildDataComponent(const Ref<CObject>& cso) {
    // The update, input and framing abilities dereference this component without a fallback, so
    // the entity has to carry it before they run.
    cso->AddComp<CameraDataComponent>()->SetLimitAngleY(-30, 30);
    cso->AddComp<SceneObjectComponent>();
    cso->AddComp<SpaceCSOCameraComponent>();
}

void HiveCameraBuilder::BuildAbility(const Ref<CObject>& cso) {
    cso->AddView<CameraViewAbility>();
    // HiveCameraShowAllAbility looks this up by its base class, so its snapped framings run the
    // hive's update and pan box.
    cso->AddAbility<HiveCameraUpdateAbility>();
    cso->AddAbility<HiveCameraInputAbility>();
    cso->AddAbility<CameraFocusAbility>();
    cso->AddAbility<HiveCameraShowAllAbility>();
}

void HiveCameraBuilder::BuildState(const Ref<CObject>& cso) {
    cso->AddState<HiveCameraNoneState>();
    cso->AddState<HiveCameraCenterState>();
}

// Update

void HiveCameraUpdateAbility::UpdateCameraParams() {
    CameraDataComponent& data = *cameraDataComponent;
    const float frame = engine::Time::Delta();
    const float dt = frame * data.Speed;
    // Written as a negation so that a NaN step is caught along with zero and negative ones. A
    // Speed of zero also ends here.
    if (!(dt > 0)) {
        // A paused clock would make the Kalman velocity infinite: the camera only stays placed.
        SetCameraParam(Camera(), data.Shadow());
        return;
    }
    CameraParamters& shown = data.Shadow();
    CameraParamters& target = data.m_Current;
    CameraParamters& moment = data.m_Moment;

    StepChannels(dt);
    // A focus flight may pass through angles and sizes outside the limits; they apply again once
    // IsFocus is false.
    if (!data.IsFocus) {
        Clamp(shown.Angle.x, moment.Angle.x, data.MinAngleX, data.MaxAngleX);
        Clamp(shown.Angle.y, moment.Angle.y, data.MinAngleY, data.MaxAngleY);
        Clamp(shown.Size, moment.Size, data.LimitMinSize(), data.LimitMaxSize());
    }

    if (data.IsFocus) {
        if (data.CameraUpdateFocus && !data.IsCameraUpdateEnd) {
            const Vector3 left = CustomPercent(shown, target);
            data.CameraUpdateFocus(left.x, left.y, left.z);
        }
    } else if (data.MoveMode != UpdateMode::KalmanKey) {
        // The limit is worked out on a copy, and the shown position then covers a part of the way
        // to it: at 60 frames a second 11/60, about 18% of the excess per frame, and all of it
        // once a frame lasts 1/11 s or longer. Outward velocity in moment is removed at once. The
        // box follows the target size, not the shown one.
        Vector3 allowed = shown.Position;
        ClampPosition(allowed, moment.Position, GetPositionFactor(target.Size, kPanFactorX),
                      GetPositionFactor(target.Size, kPanFactorY));
        // The frame time itself, not sped up: the pan box pulls back at one rate.
        shown.Position += (allowed - shown.Position) * std::clamp(frame * 11, 0.0f, 1.0f);
    }

    // fmod keeps the sign: 370 becomes 10 and -370 becomes -10.
    shown.Angle.y = std::fmod(shown.Angle.y, 360.0f);

    // The flag is set before the callback is called, so one arrival reports its end once.
    if (data.CameraUpdateEnd && !data.IsCameraUpdateEnd && shown.CustomEqual(target)) {
        data.IsCameraUpdateEnd = true;
        const Action<> ended = std::move(data.CameraUpdateEnd);
        data.CameraUpdateEnd = nullptr;
        data.CameraUpdateFocus = nullptr;
        // The end may start the next flight, whose callbacks stay.
        ended();
    }

    // Placed after the end callback, so whatever that callback wrote into the shown parameters
    // reaches the screen in this frame.
    SetCameraParam(Camera(), data.Shadow());
}

// The share grows linearly in 1/size, from 0 at MaxSizeClamp to 1 at MinSize. With MaxSizeClamp
// 12, MinSize 4 and factor 0.55, size 12 gives 0, size 6 gives 0.5 * 6 * 0.55 = 1.65 and size 4
// gives 2.2.
float HiveCameraUpdateAbility::GetPositionFactor(float size, float factor) const {
    const CameraDataComponent& data = *cameraDataComponent;
    const float far = 1 / data.MaxSizeClamp;
    const float near = 1 / data.MinSize;
    // An empty or reversed size range would divide by zero or turn the share round. The 0 returned
    // instead shrinks the pan box to the framed centre.
    if (!(near > far) || !(size > 0)) return 0;
    const float a = std::clamp(1 / size, far, near);
    return (a - far) / (near - far) * size * factor;
}

// Works on the target itself, in one step, whereas UpdateCameraParams eases the shown position
// back.
void HiveCameraUpdateAbility::ClampPosition() {
    CameraDataComponent& data = *cameraDataComponent;
    ClampPosition(data.m_Current.Position, data.m_Moment.Position,
                  GetPositionFactor(data.m_Current.Size, kPanFactorX),
                  GetPositionFactor(data.m_Current.Size, kPanFactorY));
}

void HiveCameraUpdateAbility::ClampPosition(Vector3& position, Vector3& mmt, float pFactorX,
                                            float aFactorY) {
    const CameraDataComponent& data = *cameraDataComponent;
    Clamp(position.y, mmt.y, data.MinPosition.y * aFactorY, data.MaxPosition.y * aFactorY);
    Clamp(position.x, mmt.x, data.MinPosition.x * pFactorX, data.MaxPosition.x * pFactorX);
    Clamp(position.z, mmt.z, data.MinPosition.z * pFactorX, data.MaxPosition.z * pFactorX);
}

// Position is an offset from VCenter, which is why a framing sets VCenter and zeroes the target
// position.
void HiveCameraUpdateAbility::SetCameraParam(const Ref<engine::Camera>& camera,
                                             const CameraParamters& shown) {
    if (camera) PlaceCamera(*camera, shown, cameraDataComponent->VCenter, shown.Size);
}

void HiveCameraUpdateAbility::ApplyParamToCamera(const Ref<engine::Camera>& camera,
                                                 const CameraParamters& paramters) {
    if (camera) PlaceCamera(*camera, paramters, Vector3(0), paramters.Size);
}

// Input

void HiveCameraInputAbility::Click() {
    auto& data = *CameraDataComponent;
    if (!data.EnableUpdate) return;
    data.InputState = InputState::None;
    if (data.IsLockSpringMode) data.SpringPinchMode = data.SpringSwipeMode = true;
}

void HiveCameraInputAbility::Draging(const Vector2& pos) {
    auto& data = *CameraDataComponent;
    if (!data.EnableUpdate) return;
    data.InputState = InputState::Draging;
    // The exchange stores the new position and returns the previous one, so delta covers one call,
    // not the whole drag. DragEnd zeroes inputPos1_; the start of a drag must therefore store the
    // finger's position first, or the first delta would be the whole screen position.
    const Vector2 delta = pos - std::exchange(inputPos1_, pos);
    // The finger takes over from a flight: its end callback is dropped and its speed goes back to
    // normal.
    data.RemoveUpdateEnd();
    data.Speed = 1;
    OnMove(delta.x, delta.y);
}

void HiveCameraInputAbility::DragEnd() {
    auto& data = *CameraDataComponent;
    if (!data.EnableUpdate) return;
    inputPos1_ = inputPos2_ = Vector2(0);
    data.InputState = InputState::DragEnd;
}

void HiveCameraInputAbility::TwoDraging(const Vector2& pos1, const Vector2& pos2) {
    auto& data = *CameraDataComponent;
    if (!data.EnableUpdate || !isStartTwoDrag) return;
    data.Speed = 1;
    data.RemoveUpdateEnd();
    data.InputState = InputState::TwoDraging;
    const float before = glm::distance(inputPos1_, inputPos2_);
    if (before > 0) {
        // Fingers moving from 200 to 400 apart give 2 and halve the size, so 8 becomes 4. Fingers
        // that meet give 0, and the resulting infinite size is clamped to the upper limit.
        const float ratio = glm::distance(pos1, pos2) / before;
        data.m_Current.Size =
            std::clamp(data.m_Current.Size / ratio, data.LimitMinSize(), data.LimitMaxSize());
    }
    data.RotateMode = data.ScaleMode = UpdateMode::KalmanKey;
    // The mean of both fingers' movement, halved again. Both moving 10 to the right pan by 5,
    // while an even pinch cancels out and does not pan.
    const Vector2 move = ((pos1 - inputPos1_) + (pos2 - inputPos2_)) * 0.5f * 0.5f;
    OnMove(move.x, move.y);
    // Stored last, since the ratio and the movement above need the previous positions.
    inputPos1_ = pos1;
    inputPos2_ = pos2;
}

// Framings

void HiveCameraShowAllAbility::OnStart() {
    CameraShowAllAbility::OnStart();
    // The data component is required by both framings. The other references may be null and are
    // tested where they are used.
    data_ = cso->GetComp<CameraDataComponent>();
    update_ = cso->GetAbilityByBaseClass<CameraUpdateAbility>();
    state_ = cso->GetParentComp<HiveZoneCameraStateDataComponent>();
    current_ = cso->GetParentComp<HiveZoneCurrentSpaceDataComponent>();
    grid_ = cso->GetParentComp<SpaceCameraGridDataComponent>();
}

float HiveCameraShowAllAbility::Aspect() const {
    const auto holder = cso->GetComp<SceneObjectComponent>();
    const auto camera = holder ? holder->GetCamera() : nullptr;
    const float aspect = camera ? camera->Aspect() : 1;
    // Callers divide by the aspect, so a missing camera or a non-positive value counts as a square
    // screen.
    return aspect > 0 ? aspect : 1;
}

void HiveCameraShowAllAbility::ShowAll(const IntBounds& bound, bool skipTween, float, float, bool,
                                       bool resetDefault) {
    auto& data = *data_;
    const auto holder = cso->GetComp<SceneObjectComponent>();
    if (const auto camera = holder ? holder->GetCamera() : nullptr;
        camera && !camera->GetNode()->ActiveSelf()) {
        camera->GetNode()->SetActive(true);
    }
    data.IsFocus = false;
    if (resetDefault) data.RotateMode = UpdateMode::Target;
    const FarView view = FitRooms();
    data.VCenter = view.center;
    data.m_Current.Position = Vector3(0);
    const Vector3 size = bound.size();
    // A grid unit is 0.25 of a world unit. The view is 2 * size * aspect wide, so d is the size at
    // which the bounds' floor diagonal just fills the width: 48 by 64 units make a diagonal of 20,
    // and d is 10 at aspect 1.
    const float d = std::sqrt(size.x * size.x + size.z * size.z) * 0.25f / (2 * Aspect());
    // A pinch out always comes back to the whole apartment, which keeps a little pan.
    data.MaxSize = std::max(std::min(d, kFarMaxSize), view.size);
    // GetPositionFactor reaches 0 at this size, so it has to lie beyond the fitted one for the Far
    // view to pan at all. With d 10 and a fitted size of 12, MaxSize is 12 and this is 12.24.
    data.MaxSizeClamp = std::max(1.2f * d, view.size * kFarPanClamp);
    // The pan box is the grid's, about its own centre: as wide either way of the fitted view.
    const Vector3 gridCentre = grid_ ? grid_->GetCenter() : data.VCenter;
    data.MinPosition = Vector3(bound.min) * 0.25f - gridCentre;
    data.MaxPosition = Vector3(bound.max) * 0.25f - gridCentre;
    data.m_Current.Angle = Vector3(0);
    data.m_Current.Size = view.size;
    // The shown size snaps even without skipTween; position and angle are left to the update.
    // BaseScale is copied because the hive's update does not step it.
    data.Shadow().Size = view.size;
    data.Shadow().BaseScale = data.m_Current.BaseScale;
    if (skipTween) {
        // The targets are copied first and the update run right after, so the camera stands in its
        // new place before this call returns.
        data.JumpToTargets();
        if (update_) update_->UpdateCameraParams();
    }
    if (state_) state_->SetValue(HiveCameraState::Far);
    // Going Far during the preview also clears the current room.
    if (current_ && current_->isEnterPreview) current_->SetSpaceInfor({}, nullptr);
}

HiveCameraShowAllAbility::FarView HiveCameraShowAllAbility::FitRooms() const {
    const Vector3 gridCentre = grid_ ? grid_->GetCenter() : Vector3(0);
    const auto zone = cso->Parent();
    if (!data_ || !zone) return {gridCentre, kFarSize};
    // Far looks from the base rotation alone: its target angles are zero.
    const Quaternion rotation = FromEuler(data_->originEuler);
    // The three axes are perpendicular and of unit length, so dot products take a point into
    // camera space and the weighted sum at the end brings the middle back to the world.
    const Vector3 right = rotation * Vector3(1, 0, 0);
    const Vector3 up = rotation * Vector3(0, 1, 0);
    const Vector3 forward = rotation * Vector3(0, 0, 1);

    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (const auto& room : zone->GetCollection<SpaceGridDataComponent>()->ObjectList()) {
        if (room->Destroying() || !room->Transform()) continue;
        const auto data = room->GetComp<SpaceGridDataComponent>();
        // A room without a grid yet is given the standard 16-unit box: 4 world units a side, 4.5
        // with the padding.
        const bool laid = data && data->spaceGrid;
        const Vector3 origin = room->Transform()->Position();
        const Vector3 from =
            origin + Vector3(laid ? data->spaceGrid->RoomMin() : kSpaceMin) * 0.25f - kRoomPad;
        const Vector3 to =
            origin + Vector3(laid ? data->spaceGrid->RoomMax() : kSpaceMax) * 0.25f + kRoomPad;
        // The bits of corner choose the far side for x, y and z: corner 5 is to.x, from.y, to.z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 point{corner & 1 ? to.x : from.x, corner & 2 ? to.y : from.y,
                                corner & 4 ? to.z : from.z};
            const Vector3 seen{glm::dot(point, right), glm::dot(point, up),
                               glm::dot(point, forward)};
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }
    // The bounds are still reversed when no room was measured.
    if (low.x > high.x) return {gridCentre, kFarSize};

    const auto& screen = engine::Platform::Get().screen;
    const float height = screen.height > 0 ? static_cast<float>(screen.height) : 1;
    // Insets are shares of the height, capped at 0.3. Top and bottom together reach 0.85 at most,
    // so the division by what remains stays positive.
    const float top = std::clamp(screen.safeTop / height, 0.0f, 0.3f) + kFarTopBand;
    const float bottom = std::clamp(screen.safeBottom / height, 0.0f, 0.3f) + kFarBottomBand;
    // With top 0.18, bottom 0.12 and aspect 0.5, an extent 9 wide and 7 high needs 5 for its
    // height and 10 for its width, so size is 10. The centre then rises by 0.6, which puts the
    // rooms lower on the screen, clear of the larger top band.
    const Vector3 extent = high - low;
    // The orthographic size is half the view's height; its width is that times the aspect.
    const float size = std::max(extent.y / (2 * (1 - top - bottom)),
                                extent.x / (2 * Aspect() * (1 - 2 * kFarSideMargin)));
    const Vector3 middle = (low + high) * 0.5f;
    // The rooms' middle stands in the middle of the band between the bars, which lies
    // (bottom - top) half-heights above the screen's own.
    const Vector3 centre =
        right * middle.x + up * (middle.y - (bottom - top) * size) + forward * middle.z;
    return {centre, size > 0 ? size : kFarSize};
}

void HiveCameraShowAllAbility::ShowAllSpace(const Vector3& center, bool) {
    auto& data = *data_;
    data.IsFocus = false;
    data.Speed = 1;
    data.MoveMode = UpdateMode::Target;
    data.VCenter = center;
    data.m_Current.Position = Vector3(0);
    const Vector3 size = kSpaceMax - kSpaceMin;
    // The room's diagonal, about 5.66, widened to 7.35 and divided by twice the aspect. At aspect
    // 0.5 d is 7.35; at 0.3 it is 12.26, and MaxSize stops at 10.
    const float d =
        std::sqrt(size.x * size.x + size.z * size.z) * 0.25f * kNearFit / (2 * Aspect());
    data.MaxSize = std::min(d, kNearMaxSize);
    // Not capped like MaxSize: on a narrow screen some pan remains at the largest size, while with
    // d at or below the cap the pan box closes there.
    data.MaxSizeClamp = d;
    // Unlike in ShowAll, the box is not shifted by a centre. With the margin it runs from (0, -1,
    // 0) to (4, 5, 4) before the pan factor scales it.
    data.MinPosition = Vector3(kSpaceMin.x, kSpaceMin.y - kNearMargin, kSpaceMin.z) * 0.25f;
    data.MaxPosition = Vector3(kSpaceMax.x, kSpaceMax.y + kNearMargin, kSpaceMax.z) * 0.25f;
    data.m_Current.Size = kNearSize / data.m_Current.BaseScale;
    data.JumpToTargets();
    if (update_) update_->UpdateCameraParams();
    // Set last, so whoever reacts to the state finds the camera already placed.
    if (state_) state_->SetValue(HiveCameraState::Near);
}

}  // namespace diorama
