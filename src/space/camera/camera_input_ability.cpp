/*
 * Translates finger positions into target values and update modes on the shared camera data. A
 * start call stores the finger positions, each drag call measures its step from the stored ones
 * and replaces them, and the end calls choose how the channels settle. The rotation and pan steps
 * begin at the shown values rather than the old targets, and both cancel a running focus. Flags
 * set while dragging tell a later release or tap which channels it has to let go.
 */
#include "space/camera/camera_input_ability.h"

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "space/camera/camera_faster.h"
#include "space/camera/camera_update_ability.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"

namespace diorama {
namespace {

Vector3 UnitOrZero(const Vector3& v) {
    const float length = glm::length(v);
    // Dividing by a length near zero would give huge or undefined components, so such a vector
    // becomes zero.
    return length > 1e-5f ? v / length : Vector3(0);
}

}  // namespace

void CameraInputAbility::OnStart() {
    CameraDataComponent = FastCamera(cso).CameraData();
    CameraUpdateAbility = cso->GetAbilityByBaseClass<diorama::CameraUpdateAbility>();
}

const Ref<engine::Camera>& CameraInputAbility::Camera() {
    // Looked up on demand and again on later calls for as long as no camera was found, so callers
    // must allow for null.
    if (!camera_) {
        if (const auto holder = cso->GetComp<SceneObjectComponent>()) camera_ = holder->GetCamera();
    }
    return camera_;
}

float CameraInputAbility::ScreenHeight() {
    // At least 1, because the result is used as a divisor.
    return static_cast<float>(std::max(engine::Platform::Get().screen.height, 1));
}

void CameraInputAbility::Click() {
    auto& data = *CameraDataComponent;
    if (!data.EnableUpdate) return;
    data.InputState = InputState::None;
    if (!data.IsLockSpringMode) return;
    // In lock-spring mode a tap releases what earlier drags recorded. Both spring flags have to be
    // set and the recorded flags moved to the live ones before OnDragEnd, which reads them; an
    // orbit then returns to angle zero instead of coasting.
    data.SpringPinchMode = data.SpringSwipeMode = true;
    if (recordsSwipingPos_) {
        swipingPos_ = true;
        recordsSwipingPos_ = false;
    }
    if (recordSwipingAngle_) {
        recordSwipingAngle_ = false;
        swipingAngle_ = true;
    }
    OnDragEnd();
}

void CameraInputAbility::DragStart(const Vector2& pos) {
    auto& data = *CameraDataComponent;
    if (!data.EnableUpdate) return;
    inputPos1_ = pos;
    data.IsAutoMoveSendEvent = true;
    data.InputState = InputState::DragStart;
}

void CameraInputAbility::Draging(const Vector2& pos) {
    auto& data = *CameraDataComponent;
    if (!data.EnableUpdate) return;
    data.InputState = InputState::Draging;
    // One flag is used up by the end of this drag, the other stays set for a later tap.
    swipingAngle_ = recordSwipingAngle_ = true;
    const Vector2 delta = pos - inputPos1_;
    inputPos1_ = pos;
    data.RotateMode = UpdateMode::KalmanKey;
    data.m_Current.Angle = data.Shadow().Angle;
    OnRotate(delta.x, delta.y);
}

void CameraInputAbility::DragEnd() {
    auto& data = *CameraDataComponent;
    if (!data.EnableUpdate) return;
    inputPos1_ = inputPos2_ = Vector2(0);
    OnDragEnd();
    data.InputState = InputState::DragEnd;
}

void CameraInputAbility::TwoDragStart(const Vector2& pos1, const Vector2& pos2) {
    auto& data = *CameraDataComponent;
    if (!data.EnableUpdate) return;
    inputPos1_ = pos1;
    inputPos2_ = pos2;
    data.IsAutoMoveSendEvent = true;
    data.InputState = InputState::TwoDragStart;
    isStartTwoDrag = true;
}

void CameraInputAbility::TwoDraging(const Vector2& pos1, const Vector2& pos2) {
    auto& data = *CameraDataComponent;
    // Without a preceding two-finger start the stored positions belong to no pinch, and the first
    // ratio would make the zoom jump.
    if (!data.EnableUpdate || !isStartTwoDrag) return;
    data.InputState = InputState::TwoDraging;
    const Vector2 o1 = std::exchange(inputPos1_, pos1);
    const Vector2 o2 = std::exchange(inputPos2_, pos2);
    // Fingers that met, or that come apart from one point, give no ratio: the size stays.
    const float before = glm::distance(o1, o2);
    const float after = glm::distance(pos1, pos2);
    if (before > 1e-5f && after > 1e-5f) {
        // Spreading the fingers zooms in: going from 100 to 200 pixels apart is a ratio of 2, so a
        // size of 8 becomes 4 before the clamp.
        data.m_Current.Size = std::clamp(data.m_Current.Size / (after / before),
                                         data.LimitMinSize(), data.LimitMaxSize());
    }
    data.RotateMode = data.ScaleMode = UpdateMode::KalmanKey;
    recordsSwipingPos_ = true;
    // A quarter of the summed steps is half the fingers' mean movement: two fingers that both move
    // 40 pixels pan by 20. In a pure pinch the opposite steps cancel out.
    const Vector2 move = ((pos1 - o1) + (pos2 - o2)) * 0.25f;
    OnMove(move.x, move.y);
}

// Runs even while EnableUpdate is off, so a pinch that was under way when the camera got locked is
// still closed.
void CameraInputAbility::TwoDragEnd() {
    auto& data = *CameraDataComponent;
    inputPos1_ = inputPos2_ = Vector2(0);
    OnTwoDragEnd();
    isStartTwoDrag = false;
    data.InputState = InputState::TwoDragEnd;
}

void CameraInputAbility::OnDragEnd() {
    auto& data = *CameraDataComponent;
    if (swipingAngle_) {
        swipingAngle_ = false;
        // With either spring flag set the orbit is pulled back to the base rotation. Otherwise it
        // coasts, and the target angle is not read.
        if (data.SpringSwipeMode || data.SpringPinchMode) {
            data.m_Current.Angle = Vector3(0);
            data.RotateMode = UpdateMode::Target;
        } else {
            data.RotateMode = UpdateMode::Free;
        }
    }
    if (swipingPos_) {
        swipingPos_ = false;
        data.MoveMode = UpdateMode::Free;
    }
}

void CameraInputAbility::OnTwoDragEnd() {
    auto& data = *CameraDataComponent;
    // While pinching, the size was held by the LimitMinSize and LimitMaxSize bounds; on release
    // the target is brought between MinSize and MaxSize, and Target mode springs the shown size
    // there. The inner min keeps the clamp's lower bound from exceeding its upper one, which
    // std::clamp requires.
    data.m_Current.Size =
        std::clamp(data.m_Current.Size, std::min(data.MinSize, data.MaxSize), data.MaxSize);
    data.RotateMode = data.ScaleMode = UpdateMode::Target;
    if (data.SpringPinchMode) data.m_Current.Angle = Vector3(0);
}

void CameraInputAbility::OnRotate(float dx, float dy) {
    auto& data = *CameraDataComponent;
    const float h = ScreenHeight();
    data.IsFocus = false;
    const CameraParamters& shown = data.Shadow();
    data.m_Current.Angle.z = shown.Angle.z;
    // A drag over a quarter of the screen's height turns the view 80 degrees. If the maximum lies
    // below the minimum, the max call makes both bounds equal and the angle is pinned to the
    // minimum.
    data.m_Current.Angle.x = std::clamp(shown.Angle.x - dy / h * kTurnPerScreen, data.MinAngleX,
                                        std::max(data.MinAngleX, data.MaxAngleX));
    data.m_Current.Angle.y = std::clamp(shown.Angle.y + dx / h * kTurnPerScreen, data.MinAngleY,
                                        std::max(data.MinAngleY, data.MaxAngleY));
    CheckLockSpring();
}

void CameraInputAbility::CheckLockSpring() {
    auto& data = *CameraDataComponent;
    if (!data.IsLockSpringMode) return;
    const Vector3& angle = data.m_Current.Angle;
    // The comparisons are strict, so an angle that was clamped to a limit counts as outside.
    // Releasing the finger there leaves both springs off and the view does not swing back.
    const bool inside = data.MinAngleY < angle.y && angle.y < data.MaxAngleY &&
                        data.MinAngleX < angle.x && angle.x < data.MaxAngleX;
    data.SpringPinchMode = data.SpringSwipeMode = inside;
}

void CameraInputAbility::OnMove(float dx, float dy) {
    auto& data = *CameraDataComponent;
    data.IsFocus = false;
    data.MoveMode = UpdateMode::KalmanKey;
    data.m_Current.Position = data.Shadow().Position + GetMoveVector(dx, dy);
    // The pan is written unchecked, so the update ability has to limit it afterwards.
    if (CameraUpdateAbility) CameraUpdateAbility->ClampPosition();
}

Vector3 CameraInputAbility::GetMoveVector(float dx, float dy) {
    const auto& data = *CameraDataComponent;
    // World units per pixel, growing with the zoom so that a pan keeps pace with the finger. Size
    // 8, MinSize 4, BaseScale 1 and a height of 1000 give 0.014. MinSize must not be zero.
    const float k =
        data.m_Current.BaseScale * data.m_Current.Size / data.MinSize * 7 / ScreenHeight();
    const auto& camera = Camera();
    if (!camera) return Vector3(0);
    const Vector3 up = UnitOrZero(camera->GetNode()->Up());
    const Vector3 right = UnitOrZero(camera->GetNode()->Right());
    // Negated: the camera moves against the finger, so the scene appears to move with it.
    return -(up * dy * k + right * dx * k);
}

void CameraInputAbility::AutoAdjustCameraPos(bool /*isActive*/, const Ref<CObject>& cObject) {
    if (!cObject || !cObject->HasComp<SpaceCSOTypeComponent>()) return;
    const auto touches = engine::Input::Touches();
    const auto& camera = Camera();
    float dx = 0;
    float dy = 0;
    // Only one finger tells where the dragged element is; with any other count nothing pans.
    if (touches.size() == 1 && camera) {
        const Vector3 viewport =
            camera->ScreenToViewportPoint(Vector3(touches.front().position, 0));
        const float x = std::clamp(viewport.x, 0.0f, 1.0f);
        // Capping y at 0.9 moves the upper trigger edge down, and a finger above it counts as
        // being on it.
        const float y = std::clamp(viewport.y, 0.0f, 0.9f);
        const float a = camera->Aspect();
        if (std::abs(x - 1) < 0.08f)
            dx = -10;
        else if (std::abs(x) < 0.08f)
            dx = 10;
        // The vertical band is scaled by the aspect so that it is as deep on screen as the
        // horizontal one. At aspect 2 it covers y below 0.16 and above 0.74.
        if (std::abs(y) < a * 0.08f)
            dy = 10;
        else if (std::abs(y - 0.9f) < a * 0.08f)
            dy = -10;
    }
    // Called even with a zero step, which still cancels a focus and sets the pan target to the
    // shown position.
    OnMove(dx, dy);
}

}  // namespace diorama
