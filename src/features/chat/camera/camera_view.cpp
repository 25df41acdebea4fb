/*
 * Assembles the chat's camera object and drives the scene camera's position, orthographic size and
 * culling mask. A new framing record runs ChangeCamera, which tweens position and size and raises
 * the move component at the end; a "no more messages" signal springs the size alone. Meanwhile
 * OnUpdate keeps the stage hidden until ChatIMStageGate opens, and ShowStage carries that out by
 * switching layers in the mask. The camera belongs to the scene, so it is looked up through
 * SceneView for each use, and OnRemove gives its mask back.
 */
#include "features/chat/camera/camera_view.h"

#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/waits.h"
#include "engine/tween/node_tweens.h"
#include "entity/entity.h"
#include "features/chat/background/background_builder.h"
#include "features/chat/background/background_view.h"
#include "features/chat/camera/camera_builder.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/components.h"
#include "features/chat/states/chat_builder.h"

namespace diorama {

// OnStart skips a data component that it does not find, so the two it subscribes to are added
// before the view. The move component is looked up only when a framing's move ends.
void ChatIMCameraBuilder::OnBuild(const Ref<CObject>& cso, const Args& /*args*/) {
    cso->AddComp<ChatIMCameraDataComponent>();
    cso->AddComp<ChatIMCameraParamInfoDataComponent>();
    cso->AddView<ChatIMCameraViewComponent>();
    cso->AddComp<ChatIMCameraMoveDataComponent>();
}

Ref<ChatIMCameraSceneView> ChatIMCameraViewComponent::SceneView() const {
    // The context is held weakly, so this gives null once the scene's context is gone, and callers
    // must check.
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
    // Applies a framing that was set before the subscription. No callback is passed, so this move
    // does not raise the move component.
    if (param && param->Value()) ChangeCamera(param->Value()->cameraFovType);
    ShowStage(false);
}

void ChatIMCameraViewComponent::OnUpdate() {
    if (!Added()) return;
    if (!stageShown_) {
        // The wait begins with the chat: before the host's start record nothing is asked for.
        if (!Started()) return;
        if (stageGate_.Open(BackgroundShown(), PairArrived(), engine::Time::Delta())) {
            ShowStage(true);
        }
    } else if (groundUnderStage_ && BackgroundShown()) {
        // The gate opened on time, before the background came. Now that it is there, a second call
        // takes the waiting layer out of the mask.
        ShowStage(true);
    }
}

bool ChatIMCameraViewComponent::BackgroundShown() const {
    const auto chat = cso->Parent();
    const auto ability = chat ? chat->GetAbility<ChatIMBackgroundAbility>() : nullptr;
    const auto& background = ability ? ability->GetBackgroundCobject() : nullptr;
    const auto view = background ? background->GetView<ChatIMBackgroundViewComponent>() : nullptr;
    return view && !view->CurrentBgId().empty();
}

bool ChatIMCameraViewComponent::Started() const {
    const auto chat = cso->Parent();
    const auto start = chat ? chat->GetComp<ChatIMStartInfoDataComponent>() : nullptr;
    return start && start->Value();
}

bool ChatIMCameraViewComponent::PairArrived() const {
    const auto chat = cso->Parent();
    const auto enter = chat ? chat->GetComp<ChatIMEnterAnimatonDataComponent>() : nullptr;
    return enter && enter->Value() != ChatIMEnterAnimationState::NONE;
}

void ChatIMCameraViewComponent::ShowStage(bool shown) {
    stageShown_ = shown;
    // Set before the camera check, so OnUpdate's state stays right even when there is no camera to
    // change.
    groundUnderStage_ = shown && !BackgroundShown();
    const auto scene = SceneView();
    const Ref<engine::Camera> camera = scene ? scene->controlCamera : nullptr;
    if (!camera) return;
    const auto waiting = engine::LayerMask::Of({kWaitingLayer});
    // Saved once, before the first change to the mask. Saving on a later call would record a mask
    // that this method had already switched, and OnRemove would then restore the wrong one.
    if (!sceneMask_) sceneMask_ = camera->cullingMask & ~waiting;
    if (!shown) {
        camera->cullingMask = waiting | engine::LayerMask::Of({"UI"});
    } else {
        // While the background is missing, the waiting layer is drawn along with the scene, so
        // that the stage has something behind it.
        camera->cullingMask = groundUnderStage_ ? *sceneMask_ | waiting : *sceneMask_;
    }
}

void ChatIMCameraViewComponent::OnRemove() {
    // The scene outlives the chat object; its camera takes back what it drew.
    const auto scene = SceneView();
    if (const Ref<engine::Camera> camera = scene ? scene->controlCamera : nullptr;
        camera && sceneMask_) {
        camera->cullingMask = *sceneMask_;
    }
    subscriptions_.clear();
    // Stops both tweens so that they do not go on moving the scene's camera after the chat has
    // left.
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
    // With no camera, or a type the profile lacks, running tweens go on untouched and onComplete
    // is not called, so the move component is not raised.
    if (!camera || !param) return;
    if (moveTween_) moveTween_->Kill();
    if (sizeTween_) sizeTween_->Kill();

    // The offset from SetCameraXPos is added to every framing, so it survives a change: x 0.0 with
    // an offset of 0.5 moves to 0.5.
    const Vector3 target(param->position.x + rightOffset_, param->position.y, param->position.z);
    moveTween_ = engine::TweenMove(camera->GetNode(), target, duration);
    moveTween_->OnComplete({this, [this, onComplete = std::move(onComplete)] {
                                if (cso->Destroying() || !onComplete) return;
                                onComplete();
                            }});
    // The camera itself is this tween's target, while the move is made on its node.
    // CameraSpringBack relies on that to stop the zoom alone.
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
    // Sets x at once, without a tween. The offset alone agrees with the sum in ChangeCamera
    // because every built-in framing has x 0.0.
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
    // The base comes from the table and not from the camera's present size, so a spring that
    // interrupts another still returns to the same size instead of drifting.
    const float base = records->size;
    const float half = duration / 2;
    // Only the zoom springs; a framing's move goes on.
    engine::Tween::KillTarget(camera);
    const auto get = [raw = camera.get()] { return raw->orthographicSize; };
    const auto set = [raw = camera.get()](float size) { raw->orthographicSize = size; };
    // Half the duration goes out and half comes back: with a base of 4.8 and an offset of 0.5 the
    // size runs to 5.3 and then returns to 4.8.
    sizeTween_ = engine::Tween::To(camera, get, set, base + offset, half);
    sizeTween_->OnComplete({this, [this, camera, get, set, base, half] {
                                if (cso->Destroying() || !camera) return;
                                // Kept in sizeTween_ as well, so that ChangeCamera and OnRemove
                                // can stop the way back.
                                sizeTween_ = engine::Tween::To(camera, get, set, base, half);
                            }});
}

bool ChatIMStageGate::Open(bool background, bool pair, float delta) {
    // Once open, the gate stays open, even if the background or the pair is missing again later.
    if (open_) return true;
    // Time counts whatever is missing: with both loads failed, the stage still shows in time.
    if (!(background && pair)) waited_ += delta;
    // Having both opens the gate in the same call, however short the wait. Otherwise the deltas
    // add up across calls, and the gate opens in the call whose sum reaches kWait.
    open_ = (background && pair) || waited_ >= kWait;
    return open_;
}

}  // namespace diorama
