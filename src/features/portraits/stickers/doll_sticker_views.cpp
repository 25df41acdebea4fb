/*
 * Does the work behind the sticker steps and reports the end of each through SetDollStickerStep.
 * One view passes steps on to the scene view, which loads and unloads the render scene, and to the
 * avatar view, which builds the avatar under that scene's root. The timeline view listens on its
 * own and, one sticker at a time, plays the animation, frames the camera, takes the picture and
 * tells the host. Loading, dressing and playing are asynchronous, and scene, avatar or batch can
 * go meanwhile, so the code after a wait checks that its handle, actor or batch is still the
 * current one.
 */
#include "features/portraits/stickers/doll_sticker_views.h"

#include <charconv>

#include "avatar/animation/animation_player.h"
#include "avatar/animation/play_options.h"
#include "avatar/model/actor.h"
#include "base/log.h"
#include "engine/packages/scene_handle.h"
#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/waits.h"
#include "features/portraits/stickers/doll_sticker_const.h"
#include "features/portraits/stickers/doll_sticker_send_net_ability.h"
#include "features/portraits/stickers/doll_sticker_states.h"
#include "features/portraits/stickers/doll_sticker_tab.h"
#include "features/zone/loading/zone_builder.h"
#include "kit/layer_utility.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "services/modules/scene_facade.h"
#include "services/root/my_app.h"
#include "space/camera/space_shadow.h"
#include "space/elements/space_factory_ability.h"
#include "space/snapshot/render_setting_recorder.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_controller.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {
namespace {

// A zone that is missing or being destroyed gives none, which lets callers skip the shadow change.
Ref<SpaceShadowAbility> ShadowOf(const Ref<CObject>& zone) {
    return zone && !zone->Destroying() ? zone->GetAbility<SpaceShadowAbility>() : nullptr;
}

Ref<CObject> CurrentZone() {
    const auto factory = MyApp::GetAbility<SpaceFactoryAbilityComponent>();
    return factory ? factory->GetCurrentLatestSpace<PersonalZoneBuilder>() : nullptr;
}

// Roots are searched in order, inactive children included, and the first controller found wins; a
// scene without one gives none.
Ref<SnapshotController> ControllerOf(const engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (const auto found =
                root->GetComponentInChildren<SnapshotController>(engine::Inactive::Include)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// The ends of the scene and avatar steps are forced, because a batch that replaced the one under
// way needs the same scene and avatar and must hear of them. The end of a sticker is not, so that
// a replaced batch cannot move the new one forward. Without a tab ability the step is written
// directly and isForce has no effect.
void SetDollStickerStep(CObject& cso, DollStickerState step, bool isForce) {
    if (const auto tab = cso.GetAbility<DollStickerTabAbility>()) {
        tab->SetDollStickStateData(step, isForce);
    } else if (const auto state = cso.GetComp<DollStickerStateComponent>()) {
        state->SetValue(step);
    }
}

// ---- The step's listener ----

Ref<engine::Camera> DollStickerViewComponent::Camera() const {
    const auto context = cso->GetContext<DollStickerContext>();
    // The context holds weak references that LetSceneGo clears, so this gives none before the
    // scene has loaded and again after it has gone.
    return context ? context->Camera.Lock() : nullptr;
}

Ref<engine::Node> DollStickerViewComponent::Root() const {
    const auto context = cso->GetContext<DollStickerContext>();
    return context ? context->Root.Lock() : nullptr;
}

Ref<Actor> DollStickerViewComponent::Actor() const {
    return AvatarViewComponent ? AvatarViewComponent->Actor : nullptr;
}

void DollStickerViewComponent::OnStart() {
    SceneViewComponent = cso->GetViewByBaseClass<DollStickerSceneViewComponent>();
    AvatarViewComponent = cso->GetViewByBaseClass<DollStickerAvatarViewComponent>();
}

void DollStickerViewComponent::OnActive(bool active) {
    if (active) {
        stepDirty_ = cso->GetComp<DollStickerStateComponent>()->OnDirty.Connect(
            {this, &DollStickerViewComponent::StateOnDirty});
    } else {
        stepDirty_.Disconnect();
    }
}

void DollStickerViewComponent::StateOnDirty(const Ref<CSODirtyComponent<>>& component) {
    switch (component.UncheckedCast<DollStickerStateComponent>()->Value()) {
        case DollStickerState::StartLoadScene:
            if (SceneViewComponent) SceneViewComponent->TryLoadScene();
            break;
        case DollStickerState::CreateAvatarState:
            if (AvatarViewComponent) AvatarViewComponent->TryCreateAvatar(Root());
            break;
        // Both go at the end of a batch, so a batch that comes later loads them afresh; they are
        // reused only by one that replaces a batch still under way.
        case DollStickerState::TabStopSnapState:
            if (SceneViewComponent) SceneViewComponent->TryUnloadScene();
            if (AvatarViewComponent) AvatarViewComponent->DropAvatar();
            break;
        default: break;
    }
}

// ---- The scene ----

void DollStickerSceneViewComponent::TryLoadScene() {
    // A batch that replaces another can find the scene already here. If it is loaded, the step
    // ends at once; if it is still loading, WaitForLoad will end the step for the new batch.
    if (handle_) {
        // The load in flight ends the step itself.
        if (!loading_) LoadSceneEnd();
        return;
    }
    // Paired with the Output in LetSceneGo. The early return above keeps a reused scene from
    // calling Input a second time.
    RenderSettingRecorderUtility::Input();
    // Taken before the load, since WaitForLoad later makes the sticker scene the active one.
    callerScene_ = engine::Scene::Active();
    handle_ =
        SceneFacade::LoadSceneAsyc(DollStickerConst::SceneDollSticker, engine::LoadMode::Additive);
    loading_ = true;
    sceneUnloaded_ = engine::Scene::OnUnloaded().Connect(
        {this, &DollStickerSceneViewComponent::OnSceneUnloaded});
    // Started last, because the coroutine compares handle_ with its own handle and clears
    // loading_; if the load were already done it could run straight on, and both must be set by
    // then.
    WaitForLoad(handle_);
}

Task<> DollStickerSceneViewComponent::WaitForLoad(Ref<engine::SceneHandle> handle) {
    const Ref<DollStickerSceneViewComponent> self = this;
    co_await handle->GetTask();
    // Handles are compared, not just tested for null: an unload followed by a new load leaves
    // handle_ set, but to another handle, and this coroutine must then leave the members alone.
    if (handle_ != handle) co_return;  // Unloaded meanwhile.
    loading_ = false;
    const Ref<engine::Scene> scene = handle->SceneObject();
    if (cso->Destroying() || !handle->Succeeded() || !scene) {
        if (!cso->Destroying()) {
            Log::Error("贴纸场景 {} 未加载: {}", DollStickerConst::SceneDollSticker,
                       handle->LastError());
        }
        // Undoes what TryLoadScene set up and empties handle_, so that a later batch can try the
        // load again.
        TryUnloadScene();
        co_return;
    }
    scene->MakeActive();
    const auto controller = ControllerOf(*scene);
    const auto context = cso->GetContext<DollStickerContext>();
    if (controller && context) {
        context->SetCameraAndRoot(controller->Camera, controller->Root);
        if (const Ref<engine::Camera> camera = controller->Camera) camera->depth = -10;
    }
    LoadSceneEnd();
    const Ref<CObject> zone = CurrentZone();
    if (const auto shadow = ShadowOf(zone)) {
        shadow->DisableCustomShadow();
        // The zone is remembered so that LetSceneGo gives the shadow back to the one it was taken
        // from, even if another zone has become current by then.
        shadowedZone_ = zone;
    }
}

void DollStickerSceneViewComponent::LoadSceneEnd() {
    SetDollStickerStep(*cso, DollStickerState::EndLoadScene, true);
}

void DollStickerSceneViewComponent::TryUnloadScene() {
    if (const auto handle = std::exchange(handle_, nullptr)) LetSceneGo(handle, true);
}

void DollStickerSceneViewComponent::LetSceneGo(const Ref<engine::SceneHandle>& handle,
                                               bool unload) {
    // Disconnected before the unload, so that letting the scene go on purpose is not taken by
    // OnSceneUnloaded for a switch of the host's page.
    sceneUnloaded_.Disconnect();
    loading_ = false;
    const Ref<engine::Scene> own = handle->SceneObject();
    // The caller's scene comes back only in place of this one: a scene that went of itself has
    // been replaced by the host's.
    const bool wasActive = unload && own && own == engine::Scene::Active();
    // wasActive is worked out above, before the unload can change which scene is active. A scene
    // still loading has no scene object, so wasActive is false and the caller's scene, not yet
    // displaced, is left alone.
    if (unload) SceneFacade::UnloadScene(handle);
    if (const Ref<engine::Scene> caller = std::exchange(callerScene_, nullptr);
        caller && wasActive) {
        caller->MakeActive();
    }
    // handle_ is emptied in two places, TryUnloadScene and OnSceneUnloaded, and both lead here, so
    // each Input gets one Output whether the load succeeded, failed or was cut short.
    RenderSettingRecorderUtility::Output();
    if (const auto shadow = ShadowOf(std::exchange(shadowedZone_, nullptr).Lock())) {
        shadow->EnableCustomShadow();
    }
    if (const auto context = cso->GetContext<DollStickerContext>()) {
        context->SetCameraAndRoot(nullptr, nullptr);
    }
}

void DollStickerSceneViewComponent::OnSceneUnloaded(const Ref<engine::Scene>& /*scene*/) {
    // Only a scene that has loaded can go; one still loading is not there yet.
    if (cso->Destroying() || !handle_ || !handle_->Succeeded() || handle_->SceneObject()) return;
    // A switch of the host's page loads its scene on its own, and every other scene goes with
    // the old page, this one too. Its avatar went with it.
    LetSceneGo(std::exchange(handle_, nullptr), false);
    if (const auto avatar = cso->GetViewByBaseClass<DollStickerAvatarViewComponent>()) {
        avatar->DropAvatar();
    }
    // A batch that has not come to its stickers yet starts again, in a scene loaded anew; one
    // that has tells the host of each sticker left that it could not be made.
    switch (cso->GetComp<DollStickerStateComponent>()->Value()) {
        case DollStickerState::Init:
        case DollStickerState::StartLoadScene:
        case DollStickerState::EndLoadScene:
        case DollStickerState::CreateAvatarState:
        case DollStickerState::CreateAvatarEndState: cso->EnterState<DollStickerInitState>(); break;
        // From the sticker loop on, the states carry on by themselves: with the avatar dropped,
        // OnStatusAssetLoaded fails each remaining sticker until the list ends.
        default: break;
    }
}

void DollStickerSceneViewComponent::OnRemove() {
    TryUnloadScene();
    CSOViewComponent::OnRemove();
}

void DollStickerSceneViewComponent::OnDestroyView() {
    // OnRemove unloads as well; whichever runs second finds handle_ empty and does nothing.
    TryUnloadScene();
}

// ---- The avatar ----

void DollStickerAvatarViewComponent::TryCreateAvatar(const Ref<engine::Node>& root) {
    if (Actor) {
        LoadAvatarEnd();
        return;
    }
    const auto info = DataCenter::Instance()->GetMyAvatarInfo();
    if (!info || !info->assetInfo || !root) {
        Log::Error("贴纸无法创建形象: {}", info && info->assetInfo ? "没有场景" : "没有形象数据");
        return;
    }
    // Placed under the scene's root, so the avatar's nodes go when the scene does, and on the
    // snapshot layer from the start.
    Actor = New<diorama::Actor>(info->Copy()->assetInfo, BusinessType::Global, "normal",
                                DollStickerTimeLineViewComponent::SnapshotRoomLayer(), root);
    Prepare(Actor);
}

Task<> DollStickerAvatarViewComponent::Prepare(Ref<diorama::Actor> actor) {
    const Ref<DollStickerAvatarViewComponent> self = this;
    co_await actor->WaitInit();
    // DropAvatar may have emptied Actor during the wait, or a later TryCreateAvatar may have put
    // another there; this coroutine then stops without ending the step.
    if (cso->Destroying() || actor != Actor || actor->IsDestoryed()) co_return;
    // The first dress change shows the body again.
    if (const auto holder = actor->Holder()) holder->SetActive(false);
    actor->Refresh();
    // Checked again on completion, because the avatar can also be dropped while it dresses.
    // LoadAvatarEnd is forced, so the version guard would not stop a late call; comparing the
    // actors does.
    actor->Wait()->AddCompleted([this, self, actor] {
        if (!cso->Destroying() && actor == Actor) LoadAvatarEnd();
    });
}

void DollStickerAvatarViewComponent::LoadAvatarEnd() {
    SetDollStickerStep(*cso, DollStickerState::CreateAvatarEndState, true);
}

// Stops the animations and lets go of the reference. The nodes are not destroyed here: both
// callers come after the scene has been unloaded or has gone.
void DollStickerAvatarViewComponent::DropAvatar() {
    if (const auto actor = std::exchange(Actor, nullptr)) {
        if (const auto player = actor->AvatarAnimPlayer()) player->StopAll();
    }
}

// ---- The render ----

int DollStickerTimeLineViewComponent::SnapshotRoomLayer() {
    static const int layer = engine::NameToLayer(DollStickerConst::SnapshotRoomLayer);
    return layer;
}

// Reads the whole text as seconds and steps back ten fixed steps, not below 0. If a fixed step
// were 0.02 s, "1.5" would give 1.3 and "0.1" would give 0. Empty text, trailing characters as in
// "1.5s", and "inf" or "nan", which from_chars accepts, give none.
std::optional<double> DollStickerTimeLineViewComponent::GetSnapShotTime(
    std::string_view timelineInitializeTime) {
    double seconds = 0;
    const char* end = timelineInitializeTime.data() + timelineInitializeTime.size();
    const auto [stop, error] = std::from_chars(timelineInitializeTime.data(), end, seconds);
    if (error != std::errc() || stop != end || !std::isfinite(seconds)) return std::nullopt;
    return std::max(0.0, seconds - 10.0 * engine::Time::kFixedStep);
}

void DollStickerTimeLineViewComponent::OnStart() {
    ViewComponent = cso->GetViewByBaseClass<DollStickerViewComponent>();
}

void DollStickerTimeLineViewComponent::OnActive(bool active) {
    if (!active) {
        stepDirty_.Disconnect();
        tabDirty_.Disconnect();
        return;
    }
    stepDirty_ = cso->GetComp<DollStickerStateComponent>()->OnDirty.Connect(
        {this, &DollStickerTimeLineViewComponent::StateOnDirty});
    // A renderer without a tab component has no batches to hear of; it listens to the step alone.
    if (const auto tab = cso->GetComp<DollStickerTabComponent>()) {
        tabDirty_ = tab->OnDirty.Connect({this, &DollStickerTimeLineViewComponent::StateddOnDirty});
    }
}

void DollStickerTimeLineViewComponent::StateOnDirty(const Ref<CSODirtyComponent<>>& component) {
    if (component.UncheckedCast<DollStickerStateComponent>()->Value() ==
        DollStickerState::OneStartSnapState) {
        InitTimelineData();
    }
}

// A new batch stops the animation of the last one before its assets are warmed. PreloadTimeLine
// also calls GetLastTabData, which makes the new batch the remembered one and so lets its unforced
// steps through the guard.
void DollStickerTimeLineViewComponent::StateddOnDirty(const Ref<CSODirtyComponent<>>& component) {
    if (component.UncheckedCast<DollStickerTabComponent>()->currentTabId() == -1) return;
    StopAni();
    PreloadTimeLine();
}

void DollStickerTimeLineViewComponent::InitTimelineData() {
    // Kept for FrameByPoseRow, which reads the pose row from it; the coroutine below holds its own
    // reference.
    Data = cso->GetComp<DollStickerOneComponent>()->CurrentOneDollStickerModel;
    snap_ = OnStatusAssetLoaded(Data);
}

void DollStickerTimeLineViewComponent::PreloadTimeLine() {
    const auto tab = cso->GetComp<DollStickerTabComponent>();
    const auto batch = tab ? tab->GetLastTabData() : nullptr;
    if (!batch) return;
    // The views point into the stickers' own strings, which the batch reference keeps alive
    // through the loop. A batch with assets A, B, A asks for A and B once each.
    std::vector<std::string_view> loaded;
    for (const auto& sticker : batch->list) {
        if (!sticker || std::ranges::find(loaded, sticker->assetId) != loaded.end()) continue;
        loaded.push_back(sticker->assetId);
        // Warms the asset service's cache; the renders load through it.
        ServiceAssetMgr::Instance()->GetAssetAndConfAsync(sticker->assetId, -1, {},
                                                          BusinessType::Global);
    }
}

void DollStickerTimeLineViewComponent::StopAni() {
    if (const auto actor = ViewComponent ? ViewComponent->Actor() : nullptr) {
        if (const auto player = actor->AvatarAnimPlayer()) player->StopAll();
    }
    DestroyTimeline();
}

void DollStickerTimeLineViewComponent::DestroyTimeline() {
    if (const auto timeline = std::exchange(timelinePrefab_, nullptr)) timeline->DestroyNow();
}

// Both sides must lie between 1 and MaxImageSide, and the time text must parse.
// OnStatusAssetLoaded relies on this when it dereferences GetSnapShotTime without a check.
bool DollStickerTimeLineViewComponent::CanRender(const OneDollStickerModel& sticker) {
    const auto& row = sticker.ExcelRowData;
    return row && row->Width > 0 && row->Height > 0 && row->Width <= MaxImageSide &&
           row->Height <= MaxImageSide && GetSnapShotTime(sticker.timelineInitializeTime);
}

// Renders one sticker from animation to answer. There are three ways out: a sticker that cannot be
// made loses its path and goes through SnapEnd, which reports the failure and moves on; one whose
// batch was replaced ends silently; and one that is staged waits a frame and is left to DoSnap.
// Null data still reaches SnapEnd, so the step ends and the loop does not stall.
Task<> DollStickerTimeLineViewComponent::OnStatusAssetLoaded(Ref<OneDollStickerModel> data) {
    const Ref<DollStickerTimeLineViewComponent> self = this;
    StopAni();
    const Ref<diorama::Actor> actor = ViewComponent ? ViewComponent->Actor() : nullptr;
    if (!data || !actor || !CanRender(*data)) {
        if (data) data->LocalImagePath.reset();
        SnapEnd(data);
        co_return;
    }
    const auto options = New<OrmAnimPlayOptions>();
    options->SetSpeed(1);
    options->Mirror = false;
    options->loopCount = 0;
    options->muted = true;
    options->pauseTime = *GetSnapShotTime(data->timelineInitializeTime);

    Ref<engine::Node> timeline;
    // A failed load leaves timeline empty and so takes the same path as an asset that yields no
    // timeline: one sticker fails and the batch goes on.
    try {
        timeline = co_await actor->Play(data->assetId, options, data->timelineName, 0);
    } catch (const std::exception& error) {
        Log::Warning("贴纸动画 {} 加载失败: {}", data->assetId, error.what());
    }
    // A sticker of a batch that has gone, or been replaced, leaves no trace.
    const auto tab = cso->GetComp<DollStickerTabComponent>();
    // The timeline is still only a local here, out of reach of StopAni, so it is destroyed by
    // hand. SnapEnd is not called, because the steps now belong to the newer batch.
    if (cso->Destroying() || !tab || tab->RawDataVersion() != data->RawDataVersion) {
        if (timeline) timeline->DestroyNow();
        co_return;
    }
    // The avatar went with its scene meanwhile: the sticker cannot be made.
    if (actor->IsDestoryed() || actor != ViewComponent->Actor()) {
        if (timeline) timeline->DestroyNow();
        timeline = nullptr;
    }
    timelinePrefab_ = timeline;
    if (!timeline) {
        data->LocalImagePath.reset();
        SnapEnd(data);
        co_return;
    }
    StageTimeline(actor, timeline);
    // Gives the staged avatar, timeline and camera a frame before the picture. The batch or the
    // scene can change in that frame too, which is why DoSnap checks both again.
    co_await engine::NextFrame();
    if (cso->Destroying()) co_return;
    DoSnap(data);
}

void DollStickerTimeLineViewComponent::StageTimeline(const Ref<diorama::Actor>& actor,
                                                     const Ref<engine::Node>& timeline) {
    const int layer = SnapshotRoomLayer();
    if (const auto root = actor->Root()) {
        LayerUtility::SetLayer(root, layer);
        root->SetActive(true);
    }
    if (const auto root = ViewComponent ? ViewComponent->Root() : nullptr) {
        // Under the scene's root the timeline goes with the scene; FrameByPoseRow then moves it to
        // the avatar.
        timeline->SetParent(root);
    }
    LayerUtility::SetLayer(timeline, layer);
    FindExcelSheet(imageW_, imageH_);
    for (const auto& particles :
         timeline->GetComponentsInChildren<engine::ParticleSystem>(engine::Inactive::Include)) {
        particles->startSpeedMultiplier = ParticleStartSpeed;
    }
}

void DollStickerTimeLineViewComponent::FindExcelSheet(int& imageW, int& imageH) {
    FrameByPoseRow(imageW, imageH, std::nullopt);
}

// Applies the sticker's pose row to camera, avatar and timeline, and hands back the picture's size
// in pixels. Without a camera or a row it returns early and leaves imageW and imageH as they were.
// A given cameraSize replaces the row's; it is half the visible height, so 1.5 shows 3 world
// units.
void DollStickerTimeLineViewComponent::FrameByPoseRow(int& imageW, int& imageH,
                                                      std::optional<float> cameraSize) {
    const auto camera = ViewComponent ? ViewComponent->Camera() : nullptr;
    if (!camera || !Data || !Data->ExcelRowData) return;
    const DollStickerJsonModel& row = *Data->ExcelRowData;
    const auto node = camera->GetNode();
    node->SetLocalPosition(Vector3(0));
    node->SetPosition({row.CameraPositionX, row.CameraPositionY, row.CameraPositionZ});
    node->SetEulerAngles({row.CameraRotationX, 0, 0});
    camera->orthographicSize = cameraSize.value_or(row.CameraSize);
    imageW = row.Width;
    imageH = row.Height;
    const auto actor = ViewComponent->Actor();
    const auto avatarRoot = actor ? actor->Root() : nullptr;
    if (avatarRoot) avatarRoot->SetEulerAngles({0, row.AvatarRotationY, 0});
    if (timelinePrefab_) {
        // The timeline takes the avatar's turn and position, so that whatever it carries stays
        // lined up with the body.
        timelinePrefab_->SetEulerAngles({0, row.AvatarRotationY, 0});
        if (avatarRoot) timelinePrefab_->SetPosition(avatarRoot->Position());
    }
}

// The version is compared first, so a replaced batch neither writes a picture nor answers the
// host. A lost camera, by contrast, is a failure of a sticker that is still wanted, and is
// reported.
void DollStickerTimeLineViewComponent::DoSnap(const Ref<OneDollStickerModel>& data) {
    const auto tab = cso->GetComp<DollStickerTabComponent>();
    if (tab && tab->RawDataVersion() != data->RawDataVersion) {
        StopAni();
        return;
    }
    if (cso->Destroying()) return;
    if (!ViewComponent || !ViewComponent->Camera()) {
        // The scene went in the frame before the render.
        StopAni();
        data->LocalImagePath.reset();
        SnapEnd(data);
        return;
    }
    // The order matters: the picture needs the timeline that StopAni destroys, and SnapEnd comes
    // last because its step lets the next sticker start.
    OnSnapshot(data);
    StopAni();
    SnapEnd(data);
}

void ShootSticker(const Ref<engine::Camera>& camera, ImageRequest request,
                  OneDollStickerModel& sticker) {
    request.IsTransparent = true;
    auto result =
        SnapshotUtility::BeginSnapshotWithTexture<SnapShotCommonTrCutting>(camera, request);
    if (!result) {
        sticker.LocalImagePath.reset();
        return;
    }
    sticker.LocalImagePath = result->SavePath;
    // The path is all that is passed on, so the texture is destroyed here; otherwise one would be
    // left behind for each sticker.
    if (const auto texture = std::exchange(result->ScreenShotTexture2D, nullptr))
        texture->Destroy();
}

void DollStickerTimeLineViewComponent::OnSnapshot(const Ref<OneDollStickerModel>& sticker) {
    ImageRequest request;
    request.Width = imageW_;
    request.Height = imageH_;
    // A sticker with photoId "a1", updateAt 1700 and type 3 is saved as a1_1700.png in the
    // subfolder 3; a changed updateAt gives a new file name.
    request.SaveImgName = fmt::format("{}_{}.png", sticker->photoId, sticker->updateAt);
    request.SaveFolderName = fmt::format("{}/{}", DollStickerConst::SaveFloder, sticker->type_id);
    ShootSticker(ViewComponent->Camera(), std::move(request), *sticker);
}

// Turns the path into the answer: none or an empty one is sent as CodeFail with no path, any other
// as CodeSuccess. A renderer without the send ability tells the host nothing but still ends the
// step.
void DollStickerTimeLineViewComponent::SnapEnd(const Ref<OneDollStickerModel>& data) {
    if (data) {
        const bool written = data->LocalImagePath && !data->LocalImagePath->empty();
        if (cso->GetAbility<DollStickerSendNetAbility>()) {
            DollStickerSendNetAbility::SendDollStickerToNa(
                data->type_id, data->photoId, written ? data->LocalImagePath : std::nullopt, 0,
                written ? DollStickerConst::CodeSuccess : DollStickerConst::CodeFail);
        }
    }
    // Heard by DollStickerOneSnapState, which goes back for the next sticker.
    SetDollStickerStep(*cso, DollStickerState::OneEndSnapState, false);
}

}  // namespace diorama
