/*
 * Runs one edit at a time: it loads an extra scene, puts a prop in it, takes pictures onto the
 * prop, and on done turns the state into a result, two kinds of upload and a dressed preview in
 * the room. Starting and leaving both raise `editSerial_`; the coroutines carry the number they
 * began with and check it after a wait, before they touch shared fields. `BackToSpace` is the one
 * way out and undoes what `StartEdit` and `LoadProp` set up. The result record and upload queue
 * are not cleared there, so a caller can collect them after the editor has closed.
 */
#include "features/zone/gifts/diy_edit_ability.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/log.h"
#include "base/text.h"
#include "engine/packages/asset_handle.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/waits.h"
#include "engine/timeline/animation_mixer.h"
#include "engine/timeline/director.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/gifts/diy_edit_gestures.h"
#include "features/zone/gifts/diy_edit_panel.h"
#include "features/zone/gifts/diy_edit_scene.h"
#include "features/zone/gifts/diy_prop_handler.h"
#include "features/zone/gifts/diy_snapshot_ability.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/touch/gesture_ability.h"
#include "features/zone/zone_module.h"
#include "look/lod_util.h"
#include "services/assets/asset_loading.h"
#include "services/assets/res_load_result.h"
#include "services/assets/service_asset_mgr.h"
#include "services/cards/space_cards.h"
#include "services/data/data_center.h"
#include "services/modules/scene_facade.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/space/image_domains.h"
#include "services/users/avatar_info.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/cso_faster.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {
namespace {

// The show message carries the picker's data, the content message is awaited for an answer, and
// the save message goes out whenever an edit is left, by cancel and removal as well as by done.
constexpr char kShowMessage[] = "giftDiyShow";
constexpr char kContentMessage[] = "giftDiyGetContent";
constexpr char kSaveMessage[] = "giftDiySave";

/// The host's answer to "giftDiyGetContent".
struct DiyContentAnswer {
    // Optional, so that an answer without a greeting stays distinct from an empty greeting;
    // `PropEditDone` compares only a greeting that was really given.
    std::optional<std::string> content;
    FIELDS(content)
};

// Gives an empty string for a zone without a `SpaceIdContext`.
std::string SpaceIdOf(const Ref<CObject>& zone) {
    const auto spaceId = zone->GetContext<SpaceIdContext>();
    return spaceId ? spaceId->SpaceId : "";
}

}  // namespace

REGISTER_TYPE(PersonalZoneDiyEditAbility);

// Opening

void PersonalZoneDiyEditAbility::StartEditProp(
    Ref<AssetUIItemInfo> itemInfo, std::optional<SpaceFurnitureDiyContentModel> diyParams,
    std::optional<DiyImageSelectModel> selectImageModel) {
    // A null card, or a second call during an edit, returns before any state changes, so the
    // running edit keeps its card, picture and serial.
    if (!itemInfo) return;
    if (IsEditing) {
        Log::Warning("DIY 编辑已打开，忽略再次打开");
        return;
    }
    // Only the two together reopen a dressed prop, and then the last result is kept. With just one
    // of them the edit counts as new and the old result is dropped.
    if (diyParams && selectImageModel) {
        currentImageModel_ = selectImageModel;
    } else {
        ClearDiyPropResult();
    }
    // Set before `StartEdit`, because `Left` takes a false `IsEditing` for an edit that is over.
    IsEditing = true;
    // A done that was cut short by leaving returns without resetting this flag, so each new edit
    // has to clear it or its done button would do nothing.
    isProcessDoneAction_ = false;
    currentItemInfo_ = itemInfo;
    // The raised serial is handed down as this edit's number. For example, the first edit gets 1,
    // leaving it makes the counter 2, and the next edit gets 3, so a late step that holds 1 no
    // longer matches.
    StartEdit(std::move(itemInfo), std::move(diyParams), std::move(selectImageModel),
              ++editSerial_);
}

Task<> PersonalZoneDiyEditAbility::StartEdit(Ref<AssetUIItemInfo> itemInfo,
                                             std::optional<SpaceFurnitureDiyContentModel> diyParams,
                                             std::optional<DiyImageSelectModel> selectImageModel,
                                             int edit) {
    // Taken before the load, while the zone's scene is still the active one; `BackToSpace` makes
    // it active again.
    previousActiveScene_ = engine::Scene::Active();
    sceneHandle_ = SceneFacade::LoadSceneAsyc(PropEditSceneName, engine::LoadMode::Additive);
    // A local reference keeps the handle usable after the wait, since leaving meanwhile empties
    // `sceneHandle_`.
    const Ref<engine::SceneHandle> handle = sceneHandle_;
    co_await AttachTaskToComp(handle->GetTask());
    if (Left(edit)) co_return;
    const auto editScene = PersonalZoneDiyEditScene::Instance();
    // The scene must have loaded and must offer both its camera and the point that holds the prop.
    // If not, nothing has been hidden yet, and `BackToSpace` unloads the scene and restores the
    // zone's input.
    if (!handle->Succeeded() || !handle->SceneObject() || !editScene || !editScene->cam ||
        !editScene->tranPropPoint) {
        Log::Error("DIY 编辑场景 {} 没能打开: {}", PropEditSceneName, handle->LastError());
        MyApp::ToastAbility()->ShowNAToast(kNoResourceToast + std::string(PropEditSceneName));
        BackToSpace(false);
        co_return;
    }
    // Nodes made from here on belong to the edit scene until the zone's scene is made active
    // again.
    handle->SceneObject()->MakeActive();

    const auto ui = MyApp::UI();
    // Either panel may be absent. The references are kept so that leaving shows again just those
    // that were hidden here.
    giftStatePanel_ = ui->GetFirst<PersonalZoneGiftStatePanel>();
    if (giftStatePanel_) giftStatePanel_->HideView();
    indicatePanel_ = ui->GetFirst<PersonalZoneIndicatePanel>();
    if (indicatePanel_) indicatePanel_->HideView();

    diyEditCamera_ = editScene->cam;
    tranPropPoint_ = editScene->tranPropPoint;
    diyEditPanel_ = ui->Open<PersonalZoneDiyEditPanel>({Ref<CObject>(cso)});
    // Done stays off until `LoadProp` has a prop to show, and after that until a picture is
    // chosen, unless one came with the edit.
    diyEditPanel_->SetDoneButtonEnable(false);

    // Not awaited: the camera and the input switch below do not wait for the prop.
    LoadProp(itemInfo->GetFirstAssetId(), std::move(diyParams), std::move(selectImageModel), edit);

    diyEditCamera_->GetNode()->SetActive(true);
    if (const auto gestures = cso->GetAbility<PeronalZoneGestureAbility>()) {
        gestures->OnSetInputEnable(false);
    }
}

// Fetches the card's asset and makes it the edited prop. A failure leaves the editor open with a
// toast and no prop, so `DidSelectImage` does nothing and the user can go back.
Task<> PersonalZoneDiyEditAbility::LoadProp(std::string assetId,
                                            std::optional<SpaceFurnitureDiyContentModel> diyParams,
                                            std::optional<DiyImageSelectModel> selectImageModel,
                                            int edit) {
    Ref<ResLoadResult> result;
    try {
        result = co_await AttachTaskToComp(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(
            assetId, -1, {}, BusinessType::Global));
    } catch (const std::exception& error) {
        // Only logged here: `result` stays null, and the check for a missing instance below tells
        // the user.
        Log::Error("DIY 道具 {} 加载失败: {}", assetId, error.what());
    }
    // A load of an edit that has been left, even if another has begun since, is dropped.
    if (Left(edit)) co_return;
    const Ref<engine::Node> go =
        result && result->IsValid() ? result->GetDefaultInstance() : nullptr;
    if (!go) {
        MyApp::ToastAbility()->ShowNAToast(kNoResourceToast + assetId);
        co_return;
    }
    // The load result is held as long as its instance is in use; `BackToSpace` destroys the
    // instance first and then releases the result.
    propResult_ = result;
    targetPropGo_ = go;
    // The handler has to be set before `UpdatePropImage` runs, which drops its picture when there
    // is none.
    propHandler_ = SetupProp(go);
    propHandler_->RefreshCameraSizeAndPos();
    // On at once when a picture came with the edit, even while that picture is still loading.
    SetDoneButtonEnable(selectImageModel.has_value());
    if (diyParams && selectImageModel) UpdatePropImage(*selectImageModel, diyParams, edit);
    SendPicker(selectImageModel);
}

// Prepares the instance for editing: its own playback is stopped, inactive children included, so
// that no timeline or animation moves the prop while the user places the picture.
Ref<PersonalZoneDiyPropHandler> PersonalZoneDiyEditAbility::SetupProp(
    const Ref<engine::Node>& go) const {
    for (const auto& director :
         go->GetComponentsInChildren<engine::Director>(engine::Inactive::Include)) {
        director->SetEnabled(false);
    }
    for (const auto& animator :
         go->GetComponentsInChildren<engine::AnimationMixer>(engine::Inactive::Include)) {
        animator->SetEnabled(false);
    }
    LODUtil::HideLod(go);
    // Keeps the local transform on reparenting, then zeroes position and rotation, so the prop
    // sits exactly on the point; its local scale stays as the asset has it.
    go->SetParent(tranPropPoint_, engine::Keep::Local);
    go->SetLocalPosition(Vector3(0));
    go->SetLocalRotation(Quaternion());
    return PersonalZoneDiyPropHandler::GetPropPicHandler<PersonalZoneDiyPropHandler>(go);
}

void PersonalZoneDiyEditAbility::SendPicker(
    const std::optional<DiyImageSelectModel>& selectImageModel) const {
    // Without the avatar info of the space's user no message is sent, so the picker is not told to
    // show.
    const auto info = DataCenter::Instance()->GetUserAvatarInfo(SpaceIdOf(cso));
    if (!info) return;
    // The recommended first; apart from that, in the card's order.
    std::vector<const GiftOfficialInfo*> entries;
    if (const auto* list = OfficialList()) {
        // Two passes make a stable split. With a card order of A, B, C where only B is
        // recommended, the first pass adds B and the second A and C, giving B, A, C.
        for (const bool recommended : {true, false}) {
            for (const GiftOfficialInfo& entry : *list) {
                if (entry.IsDdefaultRecommend == recommended) entries.push_back(&entry);
            }
        }
    }
    DiyImageModel model;
    model.UserId = info->uid;
    model.UserName = info->name;
    model.Profile = info->avatarUrl;
    model.CurrentImageModel = selectImageModel;
    const std::string& domain = SpaceConst::ImageDomain();
    for (const GiftOfficialInfo* entry : entries) {
        DiyImageItemModel& item = model.ImageList.emplace_back();
        item.ConfId = entry->OfficialConfId;
        item.GiveWords = entry->OfficialGiveWords;
        // The card holds paths relative to the image domain, while the host gets full addresses.
        item.IconThumbPath = domain + entry->OfficialIconThumbPath;
        item.ThumbPath = domain + entry->OfficialThumbPath;
    }
    SendUIMessage(kShowMessage, ToJson(model));
}

// The picture

Task<> PersonalZoneDiyEditAbility::DidSelectImage(DiyImageSelectModel imageSelectModel) {
    // Without a prop there is nothing to dress, and neither the loading toast nor the current
    // picture changes.
    if (!propHandler_) co_return;
    const int edit = editSerial_;
    const auto toasts = MyApp::ToastAbility();
    toasts->ShowLoading();
    // Recorded before the load, so a done pressed meanwhile already judges and uses the new
    // choice.
    currentImageModel_ = imageSelectModel;
    SpaceFurnitureDiyContentModel unturned;
    unturned.EnsureData();
    co_await UpdatePropImage(std::move(imageSelectModel), std::move(unturned), edit);
    // Guarded, because the panel may by now belong to another edit; the loading toast is hidden in
    // either case, as this call showed it.
    if (!Left(edit)) SetDoneButtonEnable(true);
    toasts->HideLoading();
}

Task<> PersonalZoneDiyEditAbility::UpdatePropImage(
    DiyImageSelectModel imageModel, std::optional<SpaceFurnitureDiyContentModel> diyParams,
    int edit) {
    const Ref<engine::AssetHandle> handle = co_await LoadPicture(std::move(imageModel));
    // The edit may have ended during the load. The handle has no other owner yet, so it is
    // released here.
    if (Left(edit) || !propHandler_) {
        if (handle) handle->Release();
        co_return;
    }
    propHandler_->SetTextureHandle(handle);
    // The placement is applied after the texture is set. A fresh choice passes the unturned
    // default, a reopened preview the values it was saved with.
    if (diyParams) {
        const Vector4 st = diyParams->GetVector4();
        propHandler_->ApplyPropPicData(diyParams->GetAngle(), st.x, st.y, st.z, st.w);
    }
}

// Returns a handle that has finished loading, which the caller then owns, or null. Each failing
// path releases the handle first, so callers need not tell the causes apart.
Task<Ref<engine::AssetHandle>> PersonalZoneDiyEditAbility::LoadPicture(
    DiyImageSelectModel imageModel) const {
    // Declared outside the `try`, so that the `catch` can release a handle whose wait threw.
    Ref<engine::AssetHandle> handle;
    try {
        if (imageModel.IsOfficialImage()) {
            // An id that the card does not list leaves the handle null, and the result is null
            // without any load.
            if (const GiftOfficialInfo* entry = OfficialEntry(imageModel.ConfId)) {
                handle = LoadWebAssetImageNativeAsync(
                    SpaceConst::ImageDomain() + entry->OfficialThumbPath, ImageSizeType::Origin);
            }
        } else {
            handle = LoadLocalAssetImageWebAsync(Path(imageModel.ImagePath));
        }
        if (!handle) co_return nullptr;
        co_await handle->GetTask();
    } catch (const std::exception& error) {
        Log::Error("DIY 图片 {} 加载失败: {}", imageModel.ImagePath, error.what());
        if (handle) handle->Release();
        co_return nullptr;
    }
    if (!handle->Succeeded()) {
        handle->Release();
        co_return nullptr;
    }
    co_return handle;
}

Task<> PersonalZoneDiyEditAbility::UpdateDiyGesture(Ref<engine::Node> touchContainer) {
    co_await engine::WaitUntil([this] { return static_cast<bool>(propHandler_); });
    // Checked again after the wait, since the coroutine resumes later than the condition was
    // tested.
    if (!touchContainer || !propHandler_) co_return;
    // Each gesture is wired only if the touch area has it: panning moves the picture's parent
    // node, two fingers report to the handler.
    if (const auto pan = touchContainer->GetComponent<PersonalZoneDiyEditPanGesture>()) {
        pan->PanTarget = propHandler_->PropParent();
    }
    if (const auto fingers = touchContainer->GetComponent<PersonalZoneDiyEditTwoFingerGesture>()) {
        fingers->GestureChanged = {propHandler_.get(),
                                   &PersonalZoneDiyPropHandler::OnTwoFingerGestureChanged};
    }
}

// Done

Task<> PersonalZoneDiyEditAbility::PropEditDone() {
    // Tested before the busy flag is set, so a refused tap leaves done ready for the next one.
    if (!HasUsablePicture()) {
        MyApp::ToastAbility()->ShowNAToast(kNeedPictureToast);
        co_return;
    }
    // A second tap while the first still waits for the host or the snapshot is ignored; otherwise
    // one edit could queue its uploads twice.
    if (isProcessDoneAction_) co_return;
    isProcessDoneAction_ = true;
    const int edit = editSerial_;

    const std::optional<std::string> giveWords = co_await GetGiveWords();
    // Returns with the flag still set, which does no harm to a later edit because `StartEditProp`
    // clears it.
    if (Left(edit)) co_return;
    const std::optional<std::string> localPath = co_await SnapshotProp();
    if (Left(edit)) co_return;

    // A picture chosen meanwhile replaces the one that done began with; it must be usable too.
    if (!HasUsablePicture()) {
        MyApp::ToastAbility()->ShowNAToast(kNeedPictureToast);
        isProcessDoneAction_ = false;
        co_return;
    }
    // The record comes first, so that each upload writes into this edit's own.
    const DiyImageSelectModel image = *currentImageModel_;
    const auto result = New<Result>();
    PropDiyResultModel& model = result->model;
    model.GiveWords = giveWords.value_or("");
    if (image.IsOfficialImage()) {
        // Not null: `HasUsablePicture` has just found this id on the card, and nothing waits in
        // between.
        const GiftOfficialInfo* entry = OfficialEntry(image.ConfId);
        // The official id is kept only with the official greeting unchanged. A card entry 7 with
        // its own words gives 7; with edited words, or no answer from the host, it gives 0.
        model.OfficialConfId =
            giveWords && *giveWords == entry->OfficialGiveWords ? image.ConfId : 0;
        model.OriginalThumbPath = entry->OfficialThumbPath;
    } else {
        // Until its upload ends, the picture is the local file.
        model.OriginalThumbPath = image.ImagePath;
        // Tells readers that the path is a local file, so `ContentOnPreview` adds no domain to it.
        model.IsLocalImagePatch = true;
    }
    diyResult_ = result;
    // Finished uploads are dropped first, so the queue does not grow with every edit; those still
    // running from earlier edits stay and count as pending.
    std::erase_if(uploadQueue_, [](const Task<>& upload) { return upload.IsDone(); });
    uploadQueue_.push_back(Upload(result, localPath.value_or(""), false));
    // A picture of the user's own needs a second upload, while an official one is already on the
    // server and only the snapshot goes up.
    if (!image.IsOfficialImage()) uploadQueue_.push_back(Upload(result, image.ImagePath, true));

    // The uploads have already begun. After a failure they run on into their own record, and a new
    // done makes a new record that they cannot touch.
    if (!ContentOnPreview()) {
        // The editor stays, so that the user may try again or go back.
        isProcessDoneAction_ = false;
        co_return;
    }
    BackToSpace(true);
    isProcessDoneAction_ = false;
}

// Asks the host for the greeting typed so far. No module, an invalid reply and an unreadable
// answer all give no value, which done then treats as an empty greeting.
Task<std::optional<std::string>> PersonalZoneDiyEditAbility::GetGiveWords() const {
    const auto module = ZoneModule();
    if (!module) co_return std::nullopt;
    const auto reply = co_await module->SendUIMessage(kContentMessage);
    if (!reply->IsValid()) co_return std::nullopt;
    const auto answer = reply->TryResultAs<DiyContentAnswer>();
    co_return answer ? answer->content : std::nullopt;
}

// Photographs the prop from straight above the edit camera's x and z at the fixed height, with the
// edit camera's rotation.
Task<std::optional<std::string>> PersonalZoneDiyEditAbility::SnapshotProp() {
    const auto snapshots = FastPersonalZone(cso).PersonalZoneSnapshotDiyAbility();
    const Ref<engine::Camera> camera = diyEditCamera_;
    if (!snapshots || !camera) co_return std::nullopt;
    const Ref<engine::Node> node = camera->GetNode();
    const Vector3 position = node->Position();
    float size = camera->orthographicSize;
    const auto collider =
        targetPropGo_
            ? targetPropGo_->GetComponentInChildren<engine::BoxCollider>(engine::Inactive::Include)
            : nullptr;
    if (collider) {
        const Vector3 box = collider->Size();
        // The largest side sets the size whatever the prop's shape: a collider of 1 by 2 by 0.5
        // gives 1.3 * 2 = 2.6. Without a collider the edit camera's own size is used.
        size = kSnapshotSizeOverCollider * std::max({box.x, box.y, box.z});
    } else {
        Log::Warning("DIY 道具没有盒碰撞体，截图沿用编辑镜头的大小");
    }
    co_return co_await snapshots->SpaceSnapshotDiy(
        camera, {position.x, kSnapshotCameraY, position.z}, node->EulerAngles(), size);
}

// Writes into the record it was given, not into `diyResult_`, which may belong to a later edit by
// the time the upload ends.
Task<> PersonalZoneDiyEditAbility::Upload(Ref<Result> result, std::string localPath,
                                          bool original) {
    const std::string url = co_await SpaceSnapshotBaseAbility::UploadSnapshot(
        std::move(localPath), std::string(SpaceSnapshotBaseAbility::ZONE_SPACE));
    if (original) {
        // Path and flag change together with no wait between them, so a reader sees either the
        // local file or the uploaded path, never a mix.
        result->model.OriginalThumbPath = url;
        result->model.IsLocalImagePatch = false;
    } else {
        result->model.MergedThumbPath = url;
    }
}

// Makes the room's preview of the gift and copies the picture and its placement onto it. It must
// run before `BackToSpace`, which clears the card, the picture and the handler that it reads.
bool PersonalZoneDiyEditAbility::ContentOnPreview() {
    const auto slots = cso->GetComp<PersonalZoneDIYGiftDataComponent>();
    // With any of these missing there is nothing to dress, and that counts as success, so done
    // still closes the editor.
    if (!diyResult_ || diyResult_->model.OriginalThumbPath.empty() || !currentImageModel_ ||
        !slots || !currentItemInfo_ || !propHandler_) {
        return true;
    }
    const std::string assetId = currentItemInfo_->GetFirstAssetId();
    bool made = false;
    try {
        if (const auto gifts = FastPersonalZone(cso).PersonalZoneGiftAbility()) {
            gifts->GiftPreview(assetId, false, true);
            // Success is judged by the preview object being there after the call; a throw leaves
            // `made` false and ends in the same toast.
            made = static_cast<bool>(slots->GiftPreviewObj);
        }
    } catch (const std::exception& error) {
        Log::Error("DIY 礼物 {} 的预览没能做出: {}", assetId, error.what());
    }
    if (!made) {
        MyApp::ToastAbility()->ShowNAToast(kNoResourceToast + assetId);
        return false;
    }
    const auto previewId = FastFurniture(slots->GiftPreviewObj).ObjectId();
    const auto [st, angle] = propHandler_->GetPropPicData();
    SpaceFurnitureDiyContentModel content;
    // Five values in a fixed order, the angle first and then the four of `st`. An angle of 30 with
    // (1, 1, 0, 0) is stored as 30, 1, 1, 0, 0.
    content.MaterialParamList = std::vector<float>{angle, st.x, st.y, st.z, st.w};
    const PropDiyResultModel& result = diyResult_->model;
    if (result.IsLocalImagePatch) {
        content.IsLocalImagePath = true;
        content.ImageUrl = result.OriginalThumbPath;
    } else {
        content.ImageUrl = SpaceConst::ImageDomain() + result.OriginalThumbPath;
    }
    for (const auto& object :
         cso->GetCollection<SpaceFurnitureDiyContentComponent, ObjectIdComponent>()->ObjectList()) {
        // Only objects with the preview's own object id are dressed; other DIY gifts in the room
        // keep their pictures. Without a preview id none matches.
        if (object->Destroyed() || !previewId ||
            FastFurniture(object).ObjectId()->ObjId() != previewId->ObjId()) {
            continue;
        }
        const auto diy = object->GetComp<SpaceFurnitureDiyContentComponent>();
        diy->SetValue(content);
        diy->CurrentImageModel = currentImageModel_;
    }
    return true;
}

// Leaving

void PersonalZoneDiyEditAbility::BackToSpace(bool selectedTargetProp) {
    if (!IsEditing) return;
    // Closed and renumbered before the teardown, so any step that wakes from here on finds its
    // edit left and stops.
    IsEditing = false;
    ++editSerial_;
    SendUIMessage(kSaveMessage);
    // `std::exchange` empties the field before the panel is used, so the ability holds no
    // reference to it afterwards.
    if (const auto panel = std::exchange(giftStatePanel_, nullptr)) {
        panel->ShowView();
        // Needs `currentItemInfo_`, which is why the card is cleared only at the end.
        if (selectedTargetProp) panel->SetCurrentSelectId(currentItemInfo_);
    }
    if (const auto panel = std::exchange(indicatePanel_, nullptr)) panel->ShowView();
    if (const auto panel = std::exchange(diyEditPanel_, nullptr)) panel->Close();
    if (const auto camera = std::exchange(diyEditCamera_, nullptr)) {
        camera->GetNode()->SetActive(false);
    }
    // Back to the zone's scene before the edit scene goes, so that nothing made meanwhile lands in
    // the scene that unloads.
    if (const auto previous = previousActiveScene_.Lock()) previous->MakeActive();
    // Also covers a scene that is still loading or has failed, since the handle is stored before
    // the load is awaited.
    if (const auto handle = std::exchange(sceneHandle_, nullptr)) SceneFacade::UnloadScene(handle);

    // The instance goes before the load result it was made from.
    if (const auto go = std::exchange(targetPropGo_, nullptr)) go->Destroy();
    if (const auto result = std::exchange(propResult_, nullptr)) result->Release();
    if (const auto gestures = cso->GetAbility<PeronalZoneGestureAbility>()) {
        gestures->OnSetInputEnable(true);
    }
    propHandler_ = nullptr;
    tranPropPoint_ = nullptr;
    currentItemInfo_ = nullptr;
    // The picture is forgotten, but `diyResult_` and `uploadQueue_` stay for
    // `GetDiyPropResultParams`.
    currentImageModel_.reset();
}

// Removal during an edit must still bring back the zone's panels, scene and input.
void PersonalZoneDiyEditAbility::OnRemove() {
    BackToSpace(false);
}

// The result

void PersonalZoneDiyEditAbility::GetDiyPropResultParams(
    std::function<void(PropDiyResultModel)> callback) {
    if (!callback) return;
    // With nothing pending the callback runs inside this call, otherwise on a later one, so
    // callers must be ready for both.
    if (PendingUploads() == 0) {
        callback(GetDiyResult());
        return;
    }
    HandOverWhenUploaded(std::move(callback));
}

// The callback is taken by value, so the coroutine owns it through the wait. The result is read
// only afterwards and is the latest one, with its uploaded paths filled in.
Task<> PersonalZoneDiyEditAbility::HandOverWhenUploaded(
    std::function<void(PropDiyResultModel)> callback) {
    co_await engine::WaitUntil([this] { return PendingUploads() == 0; });
    callback(GetDiyResult());
}

const PropDiyResultModel& PersonalZoneDiyEditAbility::GetDiyResult() {
    // Makes an empty record on demand, so the returned reference is valid; it points into that
    // record and should not be kept past the next edit.
    if (!diyResult_) diyResult_ = New<Result>();
    return diyResult_->model;
}

// Counts over all edits, so an upload left from an earlier one also holds back the result.
std::size_t PersonalZoneDiyEditAbility::PendingUploads() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(uploadQueue_, [](const Task<>& upload) { return !upload.IsDone(); }));
}

// The card

const std::vector<GiftOfficialInfo>* PersonalZoneDiyEditAbility::OfficialList() const {
    // Only the card's first item supplies official pictures. The pointer leads into the current
    // card and is good only while that card is kept.
    if (!currentItemInfo_ || currentItemInfo_->itemList.empty()) return nullptr;
    return &currentItemInfo_->itemList.front().giftOfficialList;
}

const GiftOfficialInfo* PersonalZoneDiyEditAbility::OfficialEntry(int confId) const {
    const auto* list = OfficialList();
    if (!list) return nullptr;
    // Searches by id and returns the first match, so with duplicate ids the earlier entry in the
    // card's order wins.
    const auto found = std::ranges::find(*list, confId, &GiftOfficialInfo::OfficialConfId);
    return found != list->end() ? &*found : nullptr;
}

bool PersonalZoneDiyEditAbility::HasUsablePicture() const {
    if (!currentImageModel_) return false;
    // An official id that the card does not offer is no picture at all.
    return !currentImageModel_->IsOfficialImage() || OfficialEntry(currentImageModel_->ConfId);
}

void PersonalZoneDiyEditAbility::SetDoneButtonEnable(bool enable) const {
    // Does nothing before the panel opens or after it has closed.
    if (diyEditPanel_) diyEditPanel_->SetDoneButtonEnable(enable);
}

}  // namespace diorama
