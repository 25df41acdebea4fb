#include "features/zone/camera/camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/gifts/box_clearance.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/states/home_state_panel.h"
#include "features/zone/visit/visit_page_panels.h"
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

/// Fills `controls` with the buttons of the zone's own page, over the room full screen or as a
/// card: those that bound the pan. A panel opened over the page (the moment's viewfinder and
/// photo, the gift shop) keeps off the boxes by itself, and the buttons that follow an avatar or
/// a piece about the room are no foot controls.
void CollectPageControls(std::vector<Rect>& controls) {
    controls.clear();
    const auto ui = MyApp::UI();
    if (!ui) return;
    const auto append = [&](const auto& panel) {
        if (const auto view = panel ? panel->View() : nullptr) {
            AppendControls(*view->GetNode(), controls);
        }
    };
    append(ui->GetFirst<PersonalZonePreviewStatePanel>());
    append(ui->GetFirst<PersonalZoneHomeStatePanel>());
}

/// A camera's axes and what it draws on, for seeing where the world shows from another place.
struct OrthographicView {
    Vector3 right, up;
    engine::PixelRect area;
    float aspect;

    /// Where `box` shows, in pixels from the lower left, for the camera at `eye` with that
    /// orthographic size.
    Rect Shows(const Bounds& box, const Vector3& eye, float size) const {
        const Vector2 half(size * aspect, size);
        Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 point{corner & 1 ? box.Max().x : box.Min().x,
                                corner & 2 ? box.Max().y : box.Min().y,
                                corner & 4 ? box.Max().z : box.Min().z};
            const Vector2 local(glm::dot(point - eye, right), glm::dot(point - eye, up));
            const Vector2 pixel = Vector2(area.x, area.y) +
                                  (local / half * 0.5f + 0.5f) * Vector2(area.width, area.height);
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
        return Rect::FromMinMax(low, high);
    }
};

}  // namespace

void PersonalZoneCameraUpdateAbility::ClampPosition(Vector3& position, Vector3& mmt, float pFactor,
                                                    float aFactor) {
    const CameraDataComponent& data = *cameraDataComponent;
    const bool free = cso->IsInState<PersonalZoneCameraStateCenter>() ||
                      cso->IsInState<PersonalZoneCameraStateHome>();
    // The pan step clamps the target in place; the frame step clamps a copy of the shown position.
    const bool target = &position == &data.m_Current.Position;
    if (!free || data.IsFocus) hold_ = heldBefore_ = 0;
    // The pan step sets the target from the shown position, which carries what the bound held
    // at the last step and, as the hold shrinks, the lag behind it: both are given back first, so
    // that the pan box acts on where the pan alone would stand and zooming out brings the room
    // back down.
    const float most = 2 * std::max(hold_, heldBefore_);
    if (target && most > 0) {
        const float held = glm::dot(data.Shadow().Position - heldFrom_, liftAxis_);
        position -= liftAxis_ * std::clamp(held, 0.0f, most);
    }
    CameraUpdateAbility::ClampPosition(position, mmt, pFactor, aFactor);
    if (!free || data.IsFocus) return;
    const Vector3 unheld = position;
    const float lift = LiftAboveFootControls(position, target ? data.m_Current : data.Shadow());
    if (target) {
        heldFrom_ = unheld;
        heldBefore_ = std::exchange(hold_, lift);
    }
    if (lift <= 0) return;
    position += liftAxis_ * lift;
    const float outward = glm::dot(mmt, liftAxis_);
    if (outward < 0) mmt -= liftAxis_ * outward;
}

float PersonalZoneCameraUpdateAbility::LiftAboveFootControls(const Vector3& position,
                                                             const CameraParamters& framing) {
    const auto& camera = Camera();
    const engine::PixelRect area = camera ? camera->PixelArea() : engine::PixelRect{};
    const Framing asked{position, framing.BaseScale * framing.Size, framing.Height,
                        camera ? camera->GetNode()->Rotation() : Quaternion(),
                        Vector4(area.x, area.y, area.width, area.height)};
    const int frame = engine::Time::FrameCount();
    if (measured_ && measured_->framing == asked && frame - measured_->frame < kRecheckFrames) {
        return measured_->lift;
    }
    measured_ = Measured{asked, frame, MeasureLift(position, framing)};
    return measured_->lift;
}

float PersonalZoneCameraUpdateAbility::MeasureLift(const Vector3& position,
                                                   const CameraParamters& framing) {
    const CameraDataComponent& data = *cameraDataComponent;
    const auto& camera = Camera();
    const auto zone = cso->Parent();
    if (!camera || !camera->orthographic || !zone) return 0;
    WrappedGiftBounds(*zone, gifts_);
    if (gifts_.empty()) return 0;
    const OrthographicView view{glm::normalize(camera->GetNode()->Right()),
                                glm::normalize(camera->GetNode()->Up()), camera->PixelArea(),
                                camera->Aspect()};
    if (view.area.height <= 0) return 0;
    CollectPageControls(controls_);
    const float footTop = static_cast<float>(view.area.y) + view.area.height * kFootShare;
    std::erase_if(controls_, [&](const Rect& control) { return control.Center().y > footTop; });
    if (controls_.empty()) return 0;

    // Where the camera stands for that position, as the frame step places it.
    const Vector3 forward = glm::normalize(camera->GetNode()->Forward());
    const float size = framing.BaseScale * framing.Size;
    const Vector3 eye = data.VCenter + position + data.RootPosition -
                        forward * data.m_fCameraDistence + view.up * framing.Height * size * 0.07f;
    const float gap = kFootGap * static_cast<float>(view.area.width) / 720;
    const float left = static_cast<float>(view.area.x);
    const float right = left + static_cast<float>(view.area.width);
    const float foot = static_cast<float>(view.area.y);
    const auto across = [](float low, float high, float otherLow, float otherHigh) {
        return std::min(high, otherHigh) - std::max(low, otherLow) > 1;
    };
    // How far, in pixels, what the camera shows must rise: a gift on the screen stands above its
    // foot and above every foot control that it meets across the screen. A control is held to
    // reach down to the foot, so that the bound is the same wherever the pan comes from.
    float lift = 0;
    for (const Bounds& gift : gifts_) {
        const Rect shown = view.Shows(gift, eye, size);
        if (!across(shown.x, shown.Max().x, left, right)) continue;
        lift = std::max(lift, foot - shown.y);
        for (const Rect& control : controls_) {
            if (across(shown.x, shown.Max().x, control.x, control.Max().x)) {
                lift = std::max(lift, control.Max().y + gap - shown.y);
            }
        }
    }
    // Lowering the camera by d raises what it shows by d / (2 × size) of the screen's height.
    liftAxis_ = -view.up;
    return lift / static_cast<float>(view.area.height) * 2 * size;
}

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
