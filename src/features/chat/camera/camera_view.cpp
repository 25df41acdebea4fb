#include "features/chat/camera/camera_view.h"

#include "engine/scene/waits.h"
#include "engine/tween/node_tweens.h"
#include "entity/entity.h"
#include "features/chat/camera/camera_builder.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/states/chat_builder.h"

namespace diorama {

void ChatIMCameraBuilder::OnBuild(const Ref<CObject>& cso, const Args& /*args*/) {
    cso->AddComp<ChatIMCameraDataComponent>();
    cso->AddComp<ChatIMCameraParamInfoDataComponent>();
    cso->AddView<ChatIMCameraViewComponent>();
    cso->AddComp<ChatIMCameraMoveDataComponent>();
}

Ref<ChatIMCameraSceneView> ChatIMCameraViewComponent::SceneView() const {
    const auto context = chatImSceneContext_.Lock();
    return context ? context->ChatImCameraSceneView() : nullptr;
}

void ChatIMCameraViewComponent::OnStart() {
    if (const auto noMore = cso->GetComp<ChatIMCameraDataComponent>()) {
        subscriptions_.push_back(
            noMore->OnDirty.Connect({this, [this](const auto&) { OnChatNoMoreMessage(); }}));
    }
    const auto param = cso->GetComp<ChatIMCameraParamInfoDataComponent>();
    if (param) {
        subscriptions_.push_back(
            param->OnDirty.Connect({this, [this](const auto&) { OnCameraParamInfo(); }}));
    }
    chatImSceneContext_ = cso->GetContext<ChatIMSceneContext>();
    if (param && param->Value()) ChangeCamera(param->Value()->cameraFovType);
}

void ChatIMCameraViewComponent::OnRemove() {
    subscriptions_.clear();
    if (moveTween_) std::exchange(moveTween_, nullptr)->Kill();
    if (sizeTween_) std::exchange(sizeTween_, nullptr)->Kill();
}

void ChatIMCameraViewComponent::OnCameraParamInfo() {
    const auto param = cso->GetComp<ChatIMCameraParamInfoDataComponent>();
    if (!param || !param->Value()) return;
    ChangeCamera(param->Value()->cameraFovType, [this] {
        if (const auto moved = cso->GetComp<ChatIMCameraMoveDataComponent>()) moved->Raise();
    });
}

void ChatIMCameraViewComponent::ChangeCamera(int type, std::function<void()> onComplete) {
    const auto scene = SceneView();
    const Ref<engine::Camera> camera = scene ? scene->controlCamera : nullptr;
    const CameraParam* param = scene ? scene->GetCameraParam(type) : nullptr;
    if (!camera || !param) return;
    if (moveTween_) moveTween_->Kill();
    if (sizeTween_) sizeTween_->Kill();

    const Vector3 target(param->position.x + rightOffset_, param->position.y, param->position.z);
    moveTween_ = engine::TweenMove(camera->GetNode(), target, duration);
    moveTween_->OnComplete({this, [this, onComplete = std::move(onComplete)] {
                                if (cso->Destroying() || !onComplete) return;
                                onComplete();
                            }});
    sizeTween_ = engine::Tween::To(
        camera, [raw = camera.get()] { return raw->orthographicSize; },
        [raw = camera.get()](float size) { raw->orthographicSize = size; }, param->size, duration);
}

void ChatIMCameraViewComponent::SetCameraXPos(float rightOffset) {
    rightOffset_ = rightOffset;
    const auto scene = SceneView();
    const Ref<engine::Camera> camera = scene ? scene->controlCamera : nullptr;
    if (!camera) return;
    const auto node = camera->GetNode();
    Vector3 position = node->Position();
    position.x = rightOffset;
    node->SetPosition(position);
}

void ChatIMCameraViewComponent::OnChatNoMoreMessage() {
    const auto noMore = cso->GetComp<ChatIMCameraDataComponent>();
    if (!noMore) return;
    if (noMore->Value().action == "down") {
        CameraSpringDown(0.5f);
    } else if (noMore->Value().action == "up") {
        CameraSpringUp(-0.5f);
    }
}

void ChatIMCameraViewComponent::CameraSpringBack(float offset) {
    const auto scene = SceneView();
    const CameraParam* records =
        scene ? scene->GetCameraParam(static_cast<int>(ChatCameraType::ViewChatRecords)) : nullptr;
    const Ref<engine::Camera> camera = scene ? scene->controlCamera : nullptr;
    if (!records || !camera) return;
    const float base = records->size;
    const float half = duration / 2;
    // Only the zoom springs; a framing's move goes on.
    engine::Tween::KillTarget(camera);
    const auto get = [raw = camera.get()] { return raw->orthographicSize; };
    const auto set = [raw = camera.get()](float size) { raw->orthographicSize = size; };
    sizeTween_ = engine::Tween::To(camera, get, set, base + offset, half);
    sizeTween_->OnComplete({this, [this, camera, get, set, base, half] {
                                if (cso->Destroying() || !camera) return;
                                sizeTween_ = engine::Tween::To(camera, get, set, base, half);
                            }});
}

}  // namespace diorama
