#include "features/zone/camera/camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/loading/loading_panel.h"
#include "services/root/my_app.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_event_ability.h"
#include "space/camera/camera_faster.h"
#include "space/camera/camera_focus_ability.h"
#include "space/camera/camera_timeline_art_ability.h"
#include "space/camera/camera_tween_ability.h"
#include "space/camera/camera_view_ability.h"
#include "space/camera/ormely_space_camera.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/elements/environment_builders.h"
#include "space/gestures/gesture_helper.h"

namespace diorama {
namespace {

/// The argument at `index` if it is there and is a `T`; else `fallback`.
template <class T>
T ArgOr(const Args& args, int index, T fallback) {
    return index < std::ssize(args) && args[index].Is<T>() ? args.Get<T>(index) : fallback;
}

/// Sets the camera's target height and springs, then frames the room.
void Frame(const Ref<CObject>& camera, float height, std::array<bool, 3> springs, bool isShowAll,
           bool skipTween) {
    if (const auto data = FastCamera(camera).CameraData()) {
        data->SetHeigh(height);
        data->SetSpringParam(springs[0], springs[1], springs[2]);
    }
    if (const auto showAll = FastCamera(camera).CameraShowAllAbility()) {
        showAll->ShowAll(isShowAll, skipTween);
    }
}

/// The default backdrop of a room as it shows under the room's light.
constexpr Color kBackdropShown = Color::FromBytes(255, 226, 235);

}  // namespace

void PersonalZoneCreateCameraAbility::CreateCameraBuilderAndEnter() {
    cameraCObject = CSO::CreateWithParent<PersonalZoneCameraBuilder>(cso, "PersonalZoneCamera");
    cameraCObject->EnterState<PersonalZoneCameraNoneState>();
    // The zone camera is the scene's only camera: it draws the loading too. Until the room's
    // backdrop has come it clears to the colour that the default backdrop shows, so that the
    // loading card stands on the room's ground, not on a white of no room.
    if (const auto view = cameraCObject->GetView<CameraViewAbility>()) {
        if (const auto& camera = view->Camera()) {
            if (const auto space = camera->GetNode()->GetComponent<OrmelySpaceCamera>()) {
                space->backgroundColor = kBackdropShown;
            }
        }
    }
    RevealWhenGrounded();
}

void PersonalZoneCreateCameraAbility::OnUpdate() {
    if (!revealed_) RevealWhenGrounded();
}

void PersonalZoneCreateCameraAbility::RevealWhenGrounded() {
    const auto view = cameraCObject ? cameraCObject->GetView<CameraViewAbility>() : nullptr;
    if (!view) return;
    // A room lit otherwise shows another ground than the default one. While the scene before is
    // still on the screen, it stays there until the room's backdrop and light have come, so that
    // no frame shows a ground that the room does not have; a first scene, or a room whose ground
    // takes longer than the screen holds the picture, starts on the default one.
    const auto finished = [&](const Ref<CObject>& element) {
        return element && EnvironmentElement::IsFinished(element);
    };
    const bool grounded = finished(EnvironmentElement::First<SpaceCSOBackgroundComponent>(cso)) &&
                          finished(EnvironmentElement::First<SpaceCSOLightComponent>(cso));
    const bool loading = MyApp::UI() && MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>();
    revealed_ = grounded || !loading || !engine::RenderPipeline::Get().HoldsPicture();
    view->SetCameraVisible(revealed_);
}

const Ref<engine::Camera>& PersonalZoneCreateCameraAbility::Camera() {
    if (!camera_) {
        if (const auto param = cso->GetAbility<SpaceCameraParamAbility>())
            camera_ = param->Camera();
    }
    return camera_;
}

void PersonalZoneCameraBuilder::BuildDataComponent(const Ref<CObject>& cso) {
    cso->AddComp<CameraDataComponent>()->SetLimitAngleY(-30, 30);
    cso->AddComp<SceneObjectComponent>();
    cso->AddComp<SpaceCSOCameraComponent>();
}

void PersonalZoneCameraBuilder::BuildAbility(const Ref<CObject>& cso) {
    cso->AddView<CameraViewAbility>();
    cso->AddAbility<CameraTimelineArtAbility>();
    cso->AddAbility<CameraTweenAbility>();
    cso->AddAbility<PersonalZoneCameraUpdateAbility>();
    cso->AddAbility<CameraEventAbility>();
    cso->AddAbility<PersonalZoneCameraInputAbility>();
    cso->AddAbility<CameraFocusAbility>();
    cso->AddAbility<CameraShowAllAbility>();
}

void PersonalZoneCameraBuilder::BuildState(const Ref<CObject>& cso) {
    cso->AddState<PersonalZoneCameraStateCenter>();
    cso->AddState<PersonalZoneCameraStateHome>();
    cso->AddState<PersonalZoneCameraStateEdit>();
    cso->AddState<PersonalZoneCameraNoneState>();
    cso->AddState<PersonalZoneCameraStateGift>();
    cso->AddState<PersonalZoneCameraStatePost>();
}

void PersonalZoneCameraInputAbility1::Click() {
    if (CameraDataComponent && CameraDataComponent->EnableUpdate) {
        CameraDataComponent->InputState = InputState::None;
    }
}

void PersonalZoneCameraInputAbility1::OnTwoDragEnd() {
    if (!CameraDataComponent) return;
    auto& data = *CameraDataComponent;
    data.Setm_fSize(std::clamp(data.m_fSize(), data.MinSize, data.MaxSize));
    data.RotateMode = UpdateMode::Target;
    data.ScaleMode = UpdateMode::Target;
}

void PersonalZoneCameraInputAbility1::OnUpdate() {
    if (!CameraDataComponent) return;
    auto& data = *CameraDataComponent;
    const bool released =
        data.InputState == InputState::TwoDragEnd || data.InputState == InputState::DragEnd;
    if (!released || std::abs(data.m_Moment.Angle.y) >= 10) return;
    data.InputState = InputState::None;
    if (!spaceAngles.empty()) {
        const Vector3 shown = data.Shadow().Angle;
        springAngleVector = {shown.x, SnappedYaw(shown.y), shown.z};
        data.Setm_v3Angle(springAngleVector);
    }
    data.RotateMode = UpdateMode::Target;
}

float PersonalZoneCameraInputAbility1::SnappedYaw(float yaw) const {
    const float part = std::fmod(yaw, 360.0f);
    float nearest = spaceAngles.front();
    for (const float angle : spaceAngles) {
        // Strictly nearer only: of two as near, the first listed stays.
        if (std::abs(angle - std::abs(part)) < std::abs(nearest - std::abs(part))) nearest = angle;
    }
    return std::copysign(nearest, part) + std::trunc(yaw / 360.0f) * 360.0f;
}

void PersonalZoneCameraStateCenter::OnActive(bool active) {
    if (active) Frame(cso, 0, {true, true, true}, false, false);
}

void PersonalZoneCameraStateHome::OnEnter(const Args& args) {
    isSkipTween = ArgOr(args, 0, isSkipTween);
    topHeight = ArgOr(args, 1, topHeight);
}

void PersonalZoneCameraStateHome::OnActive(bool active) {
    if (active) Frame(cso, topHeight, {true, true, false}, true, isSkipTween);
}

void PersonalZoneCameraFramedState::OnEnter(const Args& args) {
    topHeight = enteredHeight_;
    if (args.empty()) return;
    isShowAll = ArgOr(args, 0, isShowAll);
    if (!ArgOr(args, 1, true)) topHeight = 0;
}

void PersonalZoneCameraFramedState::OnActive(bool active) {
    if (!active) return;
    if (!cameraData_) cameraData_ = FastCamera(cso).CameraData();
    if (!cameraShowAllAbility_) cameraShowAllAbility_ = FastCamera(cso).CameraShowAllAbility();
    if (cameraData_) {
        cameraData_->SetHeigh(topHeight);
        cameraData_->SetSpringParam(false, false, false);
    }
    if (cameraShowAllAbility_) cameraShowAllAbility_->ShowAll(isShowAll, false);
}

PersonalZoneBrushSpaceCamera::PersonalZoneBrushSpaceCamera(Ref<CObject> zone)
    : zoneCsoProxy_(std::move(zone)), cameraCSO_(FindZoneCamera(zoneCsoProxy_)) {
    if (cameraCSO_) cameraInputAbility_ = cameraCSO_->GetAbilityByBaseClass<CameraInputAbility>();
}

bool PersonalZoneBrushSpaceCamera::IsOverUI() const {
    // The zone's speech bubbles lie over the room and do not keep a touch from it.
    static const std::array<std::string, 2> kIgnored{"BigBubble", "TinyBubble"};
    return GestureHelper::IsOverUI(kIgnored);
}

void PersonalZoneBrushSpaceCamera::OneFingerDown() {
    isOverUI_ = IsOverUI();
}

void PersonalZoneBrushSpaceCamera::Click() {
    if (!Forwarding()) return;
    isDragging_ = false;
    if (cameraInputAbility_) cameraInputAbility_->Click();
}

void PersonalZoneBrushSpaceCamera::UpdateDrag(const Vector2& pos) {
    if (!Forwarding()) return;
    const bool starting = !std::exchange(isDragging_, true);
    if (!cameraInputAbility_) return;
    if (starting) {
        cameraInputAbility_->DragStart(pos);
    } else {
        cameraInputAbility_->Draging(pos);
    }
}

void PersonalZoneBrushSpaceCamera::EndDrag() {
    if (!Forwarding()) return;
    if (isDragging_ && cameraInputAbility_) cameraInputAbility_->DragEnd();
    isDragging_ = false;
}

void PersonalZoneBrushSpaceCamera::StartTwoFiggerDrag(const Vector2& pos1, const Vector2& pos2) {
    if (!enabled_) return;
    isOverUI_ = IsOverUI();
    if (!isOverUI_ && cameraInputAbility_) cameraInputAbility_->TwoDragStart(pos1, pos2);
}

void PersonalZoneBrushSpaceCamera::UpdateTwoFingerDrag(const Vector2& pos1, const Vector2& pos2) {
    if (!Forwarding()) return;
    isDragging_ = true;
    if (cameraInputAbility_) cameraInputAbility_->TwoDraging(pos1, pos2);
}

void PersonalZoneBrushSpaceCamera::EndTwoFingerDrag() {
    if (!Forwarding()) return;
    if (isDragging_ && cameraInputAbility_) cameraInputAbility_->TwoDragEnd();
    isDragging_ = false;
}

}  // namespace diorama
