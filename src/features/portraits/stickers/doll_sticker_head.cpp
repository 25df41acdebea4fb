/*
 * Renders one head picture for each batch handed in, using a chain of states. The ability picks a
 * sticker and enters the init state; the chain then loads the scene, makes the avatar, takes the
 * shot and stops. States and views talk through the shared step: a state writes a start step, and
 * moves on when it sees the matching end step. The timeline view poses the avatar, aims the camera
 * at the eye, shoots and writes the end step.
 */
#include "features/portraits/stickers/doll_sticker_head.h"

#include "avatar/animation/play_options.h"
#include "avatar/model/actor.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/waits.h"
#include "features/portraits/stickers/doll_sticker_helper.h"
#include "features/portraits/stickers/doll_sticker_tab.h"
#include "kit/layer_utility.h"
#include "kit/scene_search.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {

void DollStickerHeadBuilder::OnBuild(const Ref<CObject>& cso, const Args& /*args*/) {
    cso->AddComp<DollStickerStateComponent>()->SetValue(DollStickerState::Init);
    cso->AddComp<DollStickerOneComponent>();

    cso->AddAbility<DollStickerHeadAbility>();

    cso->AddContext<DollStickerContext>();
    cso->AddView<DollStickerHeadViewComponent>();
    cso->AddView<DollStickeHeadSceneViewComponent>();
    cso->AddView<DollStickerHeadAvatarViewComponent>();
    cso->AddView<DollStickerHeadTimeLineViewComponent>();

    cso->AddState<DollStickerNoneState>();
    cso->AddState<DollStickerHeadInitState>();
    cso->AddState<DollStickerHeadLoadSceneState>();
    cso->AddState<DollStickerHeadCreateAvatarState>();
    cso->AddState<DollStickerHeadSnapState>();
    cso->AddState<DollStickerHeadSnapEndState>();
    cso->AddState<DollStickerDestoryState>(true);
    // Activated after the parts are in place, since the views fetch one another in OnStart.
    cso->Active(true);
}

void DollStickerHeadBuilder::OnRefresh(const Ref<CObject>& cso,
                                       const Ref<DollStickerRawDataModel>& batch) {
    cso->GetAbility<DollStickerHeadAbility>()->InitData(batch);
}

void DollStickerHeadBuilder::OnClearData(const Ref<CObject>& cso) {
    cso->GetAbility<DollStickerHeadAbility>()->ClearData();
}

// ---- The batch ----

void DollStickerHeadAbility::InitData(const Ref<DollStickerRawDataModel>& batch) {
    // The batch is stored before the empty test because AuotAdd reads its count from data_. An
    // empty batch therefore replaces the earlier one but starts nothing.
    data_ = batch;
    if (!batch || batch->list.empty()) return;
    AuotAdd();
    const auto& sticker = batch->list[static_cast<std::size_t>(index_)];
    // A null entry still uses up its turn: the index has moved on, and the next call takes the
    // entry after it.
    if (!sticker) return;
    sticker->ExcelRowData = DollStickerHelper::ParseExcelData(batch->appExtInfo, sticker->configId);
    sticker->RawDataVersion = batch->RawDataVersion;
    // The sticker has to be in the component before the init state is entered, as that starts the
    // chain working on it.
    cso->GetComp<DollStickerOneComponent>()->CurrentOneDollStickerModel = sticker;
    cso->EnterState<DollStickerHeadInitState>();
}

// The index starts at -1, so three stickers give 0, 1, 2, 0. It carries over between batches: at
// 5, a new batch of three steps to 6, which is past the end, and becomes 0.
void DollStickerHeadAbility::AuotAdd() {
    const int count = data_ ? static_cast<int>(data_->list.size()) : 0;
    if (count == 0) return;
    if (++index_ >= count) index_ = 0;
}

// ---- The views ----

Ref<engine::Node> DollStickerHeadViewComponent::HeadTr() const {
    // The eye is held weakly, so this gives null once the node is gone.
    return headAvatarView_ ? headAvatarView_->headTr.Lock() : nullptr;
}

void DollStickerHeadViewComponent::OnStart() {
    DollStickerViewComponent::OnStart();
    headSceneView_ = cso->GetView<DollStickeHeadSceneViewComponent>();
    headAvatarView_ = cso->GetView<DollStickerHeadAvatarViewComponent>();
}

void DollStickerHeadAvatarViewComponent::LoadAvatarEnd() {
    DollStickerAvatarViewComponent::LoadAvatarEnd();
    // Assigned in both cases, so that without an avatar no eye from an earlier one remains.
    headTr = Actor ? TransformExtension::FindChildRecursion(Actor->Root(), "Eye_R") : nullptr;
}

void DollStickerHeadTimeLineViewComponent::OnStart() {
    DollStickerTimeLineViewComponent::OnStart();
    headView_ = cso->GetView<DollStickerHeadViewComponent>();
}

Task<> DollStickerHeadTimeLineViewComponent::OnStatusAssetLoaded(Ref<OneDollStickerModel> data) {
    // Keeps the view alive over the waits below, where its last other reference might be dropped.
    const Ref<DollStickerHeadTimeLineViewComponent> self = this;
    const Ref<diorama::Actor> actor = ViewComponent ? ViewComponent->Actor() : nullptr;
    const auto pause = data ? GetSnapShotTime(data->timelineInitializeTime) : std::nullopt;
    if (!actor || !pause) co_return;
    const auto options = New<OrmAnimPlayOptions>();
    options->SetSpeed(1);
    options->Mirror = false;
    options->loopCount = 0;
    options->muted = true;
    // Playback halts at the moment read from the sticker, which fixes the pose that the picture
    // shows.
    options->pauseTime = *pause;
    const Ref<engine::Node> timeline =
        co_await actor->Play(data->assetId, options, data->timelineName, 0);
    if (!timeline) co_return;
    // Object or avatar may have gone while the timeline loaded. Nothing else here holds the new
    // timeline yet, so it is destroyed on the spot.
    if (cso->Destroying() || actor->IsDestoryed()) {
        timeline->DestroyNow();
        co_return;
    }
    timelinePrefab_ = timeline;
    StageTimeline(actor, timeline);
    // Gives the staged timeline a frame before the shot. The object can be destroyed in that
    // frame, hence the second test.
    co_await engine::NextFrame();
    if (cso->Destroying()) co_return;
    DoSnap(data);
}

// The pose row frames the shot, but with the head's fixed camera size passed in. OnSnapshot sets
// the picture's own width and height.
void DollStickerHeadTimeLineViewComponent::FindExcelSheet(int& imageW, int& imageH) {
    FrameByPoseRow(imageW, imageH, HeadCameraSize);
}

void DollStickerHeadTimeLineViewComponent::DoSnap(const Ref<OneDollStickerModel>& data) {
    const auto camera = ViewComponent ? ViewComponent->Camera() : nullptr;
    if (cso->Destroying() || !camera) return;
    // Without a sticker the end is still reported, so the snap state can move on.
    if (!data) return SnapEnd(nullptr);
    if (const auto eye = headView_ ? headView_->HeadTr() : nullptr) {
        camera->GetNode()->LookAt(eye->Position());
    }
    OnSnapshot(data);
    // The member is emptied as the timeline is taken out, so no later call finds a destroyed one.
    // This follows the shot, which needs the pose in place.
    if (const auto timeline = std::exchange(timelinePrefab_, nullptr)) timeline->Destroy();
    SnapEnd(data);
}

// Relies on DoSnap having checked both camera and sticker. The file name is fixed, so pictures of
// different stickers share it; without a common folder the request keeps its default one.
void DollStickerHeadTimeLineViewComponent::OnSnapshot(const Ref<OneDollStickerModel>& sticker) {
    ImageRequest request;
    request.Width = HeadImageSide;
    request.Height = HeadImageSide;
    request.SaveImgName = HeadImageName;
    if (const auto folder = SnapshotHelper::GetCommonSaveFolder()) request.SaveFolderName = *folder;
    ShootSticker(ViewComponent->Camera(), std::move(request), *sticker);
}

// DollStickerHeadSnapState waits for this step and then enters the end state.
void DollStickerHeadTimeLineViewComponent::SnapEnd(const Ref<OneDollStickerModel>& /*data*/) {
    SetDollStickerStep(*cso, DollStickerState::OneEndSnapState, false);
}

// ---- The states ----

void DollStickerHeadInitState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    EnterState<DollStickerHeadLoadSceneState>();
}

void DollStickerHeadLoadSceneState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    SetStep(DollStickerState::StartLoadScene, true);
}

// Runs on changes of the step; anything but the end step, including the start step written on
// entry, is passed over. The two states that follow wait in the same way.
void DollStickerHeadLoadSceneState::StateOnDirty(const Ref<CSODirtyComponent<>>& /*component*/) {
    if (Step() == DollStickerState::EndLoadScene) EnterState<DollStickerHeadCreateAvatarState>();
}

void DollStickerHeadCreateAvatarState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    SetStep(DollStickerState::CreateAvatarState, true);
}

void DollStickerHeadCreateAvatarState::StateOnDirty(const Ref<CSODirtyComponent<>>& /*component*/) {
    if (Step() == DollStickerState::CreateAvatarEndState) EnterState<DollStickerHeadSnapState>();
}

void DollStickerHeadSnapState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    SetStep(DollStickerState::OneStartSnapState, true);
}

void DollStickerHeadSnapState::StateOnDirty(const Ref<CSODirtyComponent<>>& /*component*/) {
    if (Step() == DollStickerState::OneEndSnapState) EnterState<DollStickerHeadSnapEndState>();
}

// The chain rests here: this state reacts to no further step, and the next InitData starts again
// from the init state.
void DollStickerHeadSnapEndState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    SetStep(DollStickerState::TabStopSnapState, true);
}

}  // namespace diorama
