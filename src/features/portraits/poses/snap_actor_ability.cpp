/*
 * Runs one avatar picture session as a coroutine: ToSnapshot opens the "Snapshot" scene,
 * PrepareActor builds an actor there without its hand items, StartSnapShoot takes the wanted poses
 * in a fixed order, and Unload closes the scene. Each picture goes through Snapshoot, which clears
 * old files, has SelectSnapshot render with the pose's size and crop, and lets SetResultPath put
 * the path in the reply. Snapshoot also sets CurrentCamera_, by which the camera handlers decide
 * which scene and lights apply to the camera being rendered. The order of the poses matters,
 * because clothes, facing and status change between them.
 */
#include "features/portraits/poses/snap_actor_ability.h"

#include <bitset>
#include <chrono>
#include <filesystem>

#include "avatar/animation/animation_lookup.h"
#include "avatar/animation/animation_player.h"
#include "avatar/animation/animation_util.h"
#include "avatar/animation/play_options.h"
#include "avatar/model/actor.h"
#include "avatar/model/actor_tools.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "base/text.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/packages/scene_handle.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/waits.h"
#include "features/portraits/poses/snap_actor_helper.h"
#include "kit/dirs.h"
#include "kit/layer_utility.h"
#include "kit/local_storage.h"
#include "kit/time_utility.h"
#include "services/assets/service_asset_mgr.h"
#include "services/modules/scene_facade.h"
#include "space/snapshot/render_setting_recorder.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {
namespace {

/// How a pose's picture is cropped.
enum class Crop { Whole, AlphaBox, Square };

/// Everything that a pose's picture is, but its camera.
struct PoseSpec {
    int width = SnapActorAbility::ImageW;
    int height = SnapActorAbility::ImageH;
    bool transparent = false;
    Crop crop = Crop::Whole;
    std::string_view prefix = "Sprite_a_pose_";  ///< The file name up to the time.
};

// The braces fill PoseSpec by position, so its fields must keep their order: swapping width and
// height there would still compile. `None` and `StateShare` take the defaults, an opaque,
// uncropped 540 by 960 picture.
PoseSpec SpecOf(SnapPose pose) {
    switch (pose) {
        case SnapPose::APose: return {1024, 1024, true, Crop::AlphaBox, "Sprite_a_pose_"};
        case SnapPose::ToyCardAPose:
            return {1024, 1024, true, Crop::AlphaBox, "Sprite_toy_card_a_Pose"};
        case SnapPose::HasState: return {1024, 1024, true, Crop::Square, "Sprite_has_state_"};
        case SnapPose::EmptyState: return {1024, 1024, true, Crop::Square, "Sprite_empty_state_"};
        case SnapPose::Head: return {540, 540, true, Crop::Whole, "Sprite_head_"};
        case SnapPose::GroupChat: return {1024, 1024, true, Crop::Square, "Sprite_group_chat_"};
        case SnapPose::CollocationAPose:
            return {1024, 1024, true, Crop::AlphaBox, "Sprite_collocation_a_Pose"};
        default: return {};
    }
}

/// The reply's field of a pose's path; none for those that have no field.
std::optional<std::string> SnapshotResponseBean::* FieldOf(SnapPose pose) {
    switch (pose) {
        case SnapPose::APose: return &SnapshotResponseBean::a_pose_path;
        case SnapPose::ToyCardAPose: return &SnapshotResponseBean::toy_card_path;
        case SnapPose::HasState: return &SnapshotResponseBean::has_state_path;
        case SnapPose::EmptyState: return &SnapshotResponseBean::empty_state_path;
        case SnapPose::Head: return &SnapshotResponseBean::head_path;
        case SnapPose::GroupChat: return &SnapshotResponseBean::group_chat_path;
        case SnapPose::CollocationAPose: return &SnapshotResponseBean::collocation_path;
        default: return nullptr;
    }
}

/// Milliseconds since 1970 of the file's last write; 0 if it cannot be read.
std::int64_t WrittenAt(const std::filesystem::directory_entry& file) {
    std::error_code error;
    const auto written = file.last_write_time(error);
    if (error) return 0;
    // file_clock may count from another epoch than the system clock, so the time is converted
    // first; only then can CheckFile compare it with its own time stamps.
    const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

/// A degree value of a post info; 0 for text that is no number.
float ParseDegrees(std::string_view text) {
    return ParseNumber<float>(Trim(text)).value_or(0.f);
}

// Null when the root, the node or its camera is missing. Init does not check for that: Snapshoot
// finds the null camera and fails that picture alone.
Ref<engine::Camera> CameraOf(const Ref<engine::Node>& root, std::string_view name) {
    const auto node = root ? root->Find(name) : nullptr;
    return node ? node->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

void SnapActorAbility::OnAdd() {
    SnapshotLayer_ = engine::NameToLayer("AvatarScene");
    isWorking_ = false;
}

void SnapActorAbility::OnRemove() {
    if (isWorking_) Unload();
}

Task<bool> SnapActorAbility::ToSnapshot(Ref<SnapshotRequest> request,
                                        Ref<SnapshotResponseBean> response, Callback callback) {
    if (!CheckData(request, response) || isWorking_) {
        if (callback) callback(false);
        co_return false;
    }
    // Set before the first co_await, so that a second call made while this run is suspended is
    // refused.
    isWorking_ = true;
    bool result = false;
    bool opened = false;
    try {
        co_await InitScene();
        opened = true;
        const Ref<Actor> actor = co_await PrepareActor(request->avatarData, request->status);
        result = co_await StartSnapShoot(request, response, actor);
    } catch (const std::exception& error) {
        // A page that replaces every scene also takes ours, with the avatar in it: the run ends
        // with no pictures, which is no fault of the app.
        if (opened && !IsSceneOpen()) {
            Log::Warning("头像截图中止: the scene {} closed during the run", SceneEarlySnapshot);
        } else {
            Log::Error("头像截图失败: {}", error.what());
        }
    }
    // Whatever went wrong, the next run must find things as this one did.
    Unload();
    // Cleared before the callback, which may thus start the next run itself.
    isWorking_ = false;
    if (callback) callback(result);
    co_return result;
}

bool SnapActorAbility::CheckData(const Ref<SnapshotRequest>& request,
                                 const Ref<SnapshotResponseBean>& response) const {
    return request && request->avatarData && !request->status.empty() &&
           !request->snapImages.empty() && response;
}

Task<> SnapActorAbility::InitScene() {
    // Recorded before the early return because Unload restores the settings in every case. If the
    // scene is already open nothing is bound here, and PrepareActor goes on only if AvatarRoot_
    // still refers to a live node.
    RenderSettingRecorderUtility::Input();
    if (IsSceneOpen()) co_return;
    CurrentSceneHandle_ =
        SceneFacade::LoadSceneAsyc(SceneEarlySnapshot, engine::LoadMode::Additive);
    co_await CurrentSceneHandle_->GetTask();
    if (!CurrentSceneHandle_->Succeeded()) {
        throw Error("the scene {} did not load: {}", SceneEarlySnapshot,
                    CurrentSceneHandle_->LastError());
    }
    // Read before Init connects the camera handlers, which switch the active scene: later it could
    // be "Snapshot" that is noted as the caller's.
    CurrentActivateScene_ = engine::Scene::Active();
    Init();
}

// Binds the scene's nodes by name. Only SnapshotRoot and AvatarRoot must exist; the members are
// weak, so they turn null by themselves when the scene goes.
void SnapActorAbility::Init() {
    const auto scene = CurrentSceneHandle_->SceneObject();
    if (!scene) throw Error("the scene {} went as it loaded", SceneEarlySnapshot);
    Ref<engine::Node> root;
    for (const auto& node : scene->Roots()) {
        if (node->Name() == "SnapshotRoot") root = node;
    }
    if (!root) throw Error("the scene {} has no SnapshotRoot", SceneEarlySnapshot);
    SnapshotRoot_ = root;
    AvatarRoot_ = root->Find("AvatarRoot");
    if (!AvatarRoot_) throw Error("the scene {} has no AvatarRoot", SceneEarlySnapshot);
    APoseCam_ = CameraOf(root, "APoseCam");
    HeadCam_ = CameraOf(root, "HeadCam");
    HasStateCam_ = CameraOf(root, "HasStateCam");
    EmptyStateCam_ = CameraOf(root, "EmptyStateCam");
    GroupChatCam_ = CameraOf(root, "MultiStateCam");
    GroupChatHeadCam_ = CameraOf(root, "GroupChatHeadCam");
    LightGroup_ = root->Find("LightGroup");

    auto& pipeline = engine::RenderPipeline::Get();
    beginCameraRendering_ =
        pipeline.beginCameraRendering.Connect({this, &SnapActorAbility::OnBeginCameraRendering});
    endCameraRendering_ =
        pipeline.endCameraRendering.Connect({this, &SnapActorAbility::OnEndCameraRender});
}

bool SnapActorAbility::IsSceneOpen() {
    return static_cast<bool>(engine::Scene::Find(SceneEarlySnapshot));
}

// Before the first picture this changes nothing. After that, any camera but the pose's gets the
// caller's scene made active again, so that it does not pick up the snapshot's surroundings.
void SnapActorAbility::OnBeginCameraRendering(engine::Camera& camera) {
    if (!CurrentCamera_) return;
    if (CurrentCamera_.get() != &camera) {
        if (const Ref<engine::Scene> caller = CurrentActivateScene_) caller->MakeActive();
        return;
    }
    // Its own surroundings and lights, for this camera alone.
    if (const auto scene = engine::Scene::Find(SceneEarlySnapshot)) scene->MakeActive();
    if (const Ref<engine::Node> lights = LightGroup_) lights->SetActive(true);
}

// Undoes the switch for the pose camera alone; without this the lights would stay on for the next
// camera to render.
void SnapActorAbility::OnEndCameraRender(engine::Camera& camera) {
    if (!CurrentCamera_ || CurrentCamera_.get() != &camera) return;
    if (const Ref<engine::Node> lights = LightGroup_) lights->SetActive(false);
    if (const Ref<engine::Scene> caller = CurrentActivateScene_) caller->MakeActive();
}

Task<Ref<Actor>> SnapActorAbility::PrepareActor(Ref<AvatarInfo> data, std::string status) {
    data->uid += "_Snapshot";
    const Ref<engine::Node> avatarRoot = AvatarRoot_;
    if (!avatarRoot) throw Error("the scene {} is not bound", SceneEarlySnapshot);
    if (!data->assetInfo) throw Error("the avatar {} has no record to be made from", data->uid);
    const auto actor =
        New<Actor>(data->assetInfo, BusinessType::Snapshot, status, SnapshotLayer_, avatarRoot);
    actor->Root()->ResetLocal();
    SnapActorHelper::Face2Screen(avatarRoot);
    co_await actor->WaitInit();
    if (actor->IsDestoryed()) throw Error("the snapshot's avatar went before it was made");

    // The hand items are remembered because RevertHandCloth must give back exactly these; the toy
    // card, a-pose and head pictures are drawn without them.
    HandAssetIds_ =
        ActorTools::GetHandTypeCloth(actor->DressupData()->GetAssetIds(actor->Status()));
    if (!HandAssetIds_.empty()) {
        bool changed = false;
        // Connected before Remove, so that a change announced during the call itself is not
        // missed. The flag is declared first and thus outlives the connection whose handler writes
        // to it.
        const Connection heard =
            actor->DressupChanged.Connect([&changed](const Actor::Tokens&) { changed = true; });
        actor->Remove(HandAssetIds_);
        co_await engine::WaitUntil([&] { return changed || actor->IsDestoryed(); });
    }
    co_return actor;
}

Task<bool> SnapActorAbility::StartSnapShoot(Ref<SnapshotRequest> request,
                                            Ref<SnapshotResponseBean> response, Ref<Actor> actor) {
    response->finish = true;
    // A set of bits, one per pose, makes order and repeats irrelevant: {Head, APose, Head} sets
    // bits 5 and 1, and the code below takes APose first, then Head. A value of 16 or more, or a
    // negative one, which becomes huge as size_t, is dropped.
    std::bitset<16> wanted;
    for (const SnapPose pose : request->snapImages) {
        const auto index = static_cast<std::size_t>(pose);
        if (index < wanted.size()) wanted.set(index);
    }
    const auto has = [&wanted](SnapPose pose) { return wanted[static_cast<std::size_t>(pose)]; };
    try {
        if (has(SnapPose::ToyCardAPose)) {
            actor->SetTPose(true);
            // The frame between a change to the actor and its picture gives the change time to
            // take effect.
            co_await engine::NextFrame();
            co_await Snapshoot(response, SnapPose::ToyCardAPose, APoseCam_);
            actor->SetTPose(false);
        }
        if (has(SnapPose::APose)) {
            co_await engine::NextFrame();
            co_await Snapshoot(response, SnapPose::APose, APoseCam_);
        }
        if (has(SnapPose::Head)) {
            co_await engine::NextFrame();
            co_await Snapshoot(response, SnapPose::Head, HeadCam_);
        }
        // Done even if no collocation picture is wanted, since the status pictures below show the
        // hand items too.
        co_await RevertHandCloth(actor);
        if (has(SnapPose::CollocationAPose)) {
            co_await engine::NextFrame();
            co_await Snapshoot(response, SnapPose::CollocationAPose, APoseCam_);
            co_await engine::NextFrame();
        }
        StatusInfo& statusInfo = request->avatarData->statusInfo;
        // Undoes the turn to the cameras: the status pictures set a facing of their own.
        if (const Ref<engine::Node> avatarRoot = AvatarRoot_) avatarRoot->ResetLocal();
        if (has(SnapPose::HasState)) {
            co_await engine::NextFrame();
            // False skips just this picture. An exception leaves the whole sequence, so the empty
            // state is not tried either, though paths already in the reply stay there.
            if (co_await PrepareAnimation(request->avatarData, actor)) {
                co_await engine::NextFrame();
                co_await Snapshoot(response, SnapPose::HasState, HasStateCam_);
            }
        }
        if (has(SnapPose::EmptyState)) {
            co_await engine::NextFrame();
            // Overwrites the status in the shared avatar record, which is why the picture with the
            // status must be taken before.
            statusInfo.statusEquipmentInfo = EquipmentInfo();
            statusInfo.statusConf = StatusConf();
            statusInfo.statusConf.isDefault = 1;
            statusInfo.statusConf.index = Random::Shared().Range(0, 3);
            statusInfo.statusConf.status = "";
            if (co_await PrepareAnimation(request->avatarData, actor)) {
                co_await engine::NextFrame();
                co_await Snapshoot(response, SnapPose::EmptyState, EmptyStateCam_);
            }
        }
        co_await engine::NextFrame();
        co_return true;
    } catch (const std::exception& error) {
        // A user without a status ends here, which is no fault of the app.
        Log::Warning("头像截图中止: {}", error.what());
        co_return false;
    }
}

// Takes one picture and turns a failed rendering into a false `success` instead of an exception;
// StartSnapShoot ignores the returned value and goes on to the next pose.
Task<bool> SnapActorAbility::Snapshoot(Ref<SnapshotResponseBean> resultBean, SnapPose pose,
                                       Ref<engine::Camera> snapshotCamera) {
    if (const auto active = engine::Scene::Active()) resultBean->scene = active->Name();
    CurrentCamera_ = snapshotCamera;
    const Path folder = Dirs::DataDir(SaveFolder);
    // Must come before the new picture is written, because it deletes files by the pose's prefix
    // and would take that one too.
    CheckFile(folder, pose);
    const std::string saveName = GetSaveName(pose);
    std::error_code ignored;
    std::filesystem::remove(folder / saveName, ignored);
    try {
        if (!snapshotCamera) throw Error("the scene {} closed during the run", SceneEarlySnapshot);
        const std::string spriteFile = SelectSnapshot(pose, saveName, snapshotCamera);
        // The file is looked for at the end of the frame; if it is not there by then, the picture
        // counts as missing.
        co_await engine::NextPhase(engine::Phase::EndOfFrame);
        SetResultPath(spriteFile, saveName, *resultBean, pose);
    } catch (const std::exception& error) {
        Log::Warning("头像截图 {} 失败: {}", EnumName(pose), error.what());
        resultBean->success = false;
        co_return false;
    }
    co_return true;
}

std::string SnapActorAbility::SelectSnapshot(SnapPose pose, const std::string& saveName,
                                             const Ref<engine::Camera>& camera) {
    const PoseSpec spec = SpecOf(pose);
    imageRequest_.Width = spec.width;
    imageRequest_.Height = spec.height;
    imageRequest_.IsTransparent = spec.transparent;
    imageRequest_.SaveImgName = saveName;
    imageRequest_.SaveFolderName = SaveFolder;
    std::optional<SnapshotResultBean> result;
    switch (spec.crop) {
        case Crop::Whole:
            result =
                SnapshotUtility::BeginSnapshotWithTexture<SnapShotCommonTr>(camera, imageRequest_);
            break;
        case Crop::AlphaBox:
            result = SnapshotUtility::BeginSnapshotWithTexture<SnapShotCommonTrCuting_APos>(
                camera, imageRequest_);
            break;
        case Crop::Square:
            result = SnapshotUtility::BeginSnapshotWithTexture<SnapShotCommonTRCut_Square>(
                camera, imageRequest_);
            break;
    }
    if (!result) throw Error("the picture was not rendered");
    // Only the file is wanted; the strategies that keep the picture in memory give it back here.
    if (const auto texture = std::exchange(result->ScreenShotTexture2D, nullptr))
        texture->Destroy();
    return result->SavePath;
}

void SnapActorAbility::SetResultPath(const std::string& spriteFile, const std::string& saveName,
                                     SnapshotResponseBean& resultBean, SnapPose pose) const {
    std::error_code error;
    if (!std::filesystem::exists(spriteFile, error)) {
        resultBean.success = false;
        resultBean.error = std::string(CreatePngFileFail);
        return;
    }
    const auto value = static_cast<int>(pose);
    // Lets through `None` to `CollocationAPose`, 0 to 7; `StateShare`, 8, has no field in the
    // reply and is refused.
    if (value < 0 || value > 7) {
        resultBean.success = false;
        throw OutOfRangeError("pose");
    }
    resultBean.success = true;
    if (const auto field = FieldOf(pose)) resultBean.*field = spriteFile;
    if (pose == SnapPose::HasState) LocalStorageUtil::SetHasStateFileName(saveName);
}

void SnapActorAbility::CheckFile(const Path& saveDir, SnapPose pose) {
    std::error_code error;
    if (!std::filesystem::exists(saveDir, error)) {
        std::filesystem::create_directories(saveDir, error);
        return;
    }
    const std::string_view prefix = GetSavePre(pose);
    // 600,000 ms are ten minutes. With the clock at 1,000,000 the limit is 400,000: a file written
    // at 399,999 goes, one written at 400,000 stays. A time of 0 means unreadable and does not
    // count as old.
    const std::int64_t stale = TimeUtility::GetTimeStamp() - 600'000;
    for (const auto& entry : std::filesystem::directory_iterator(saveDir, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::int64_t written = WrittenAt(entry);
        // The prefix may stand anywhere in the name. None of the patterns in SpecOf occurs within
        // another, so one pose does not delete another's fresh picture; a new pattern must keep to
        // that.
        if (entry.path().filename().string().find(prefix) != std::string::npos ||
            (written > 0 && written < stale)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

std::string_view SnapActorAbility::GetSavePre(SnapPose pose) {
    return SpecOf(pose).prefix;
}

std::string SnapActorAbility::GetSaveName(SnapPose pose) {
    return fmt::format("{}{}.png", GetSavePre(pose), TimeUtility::GetTimeStamp());
}

Ref<engine::Camera> SnapActorAbility::GetCamera(SnapPose pose) const {
    switch (pose) {
        case SnapPose::APose:
        case SnapPose::ToyCardAPose:
        case SnapPose::CollocationAPose: return APoseCam_;
        case SnapPose::HasState: return HasStateCam_;
        case SnapPose::EmptyState: return EmptyStateCam_;
        case SnapPose::Head: return HeadCam_;
        case SnapPose::GroupChat: return GroupChatHeadCam_;
        default: return nullptr;
    }
}

Task<> SnapActorAbility::RevertHandCloth(Ref<Actor> actor) {
    bool changed = false;
    const Connection heard =
        actor->DressupChanged.Connect([&changed](const Actor::Tokens&) { changed = true; });
    // Also with nothing to give back: the dress change that follows is what is waited for.
    actor->Add(HandAssetIds_);
    co_await engine::WaitUntil([&] { return changed || actor->IsDestoryed(); });
    LayerUtility::SetAllLayer(actor->GetDressupItemObjects(HandAssetIds_), SnapshotLayer_);
}

Task<bool> SnapActorAbility::PrepareAnimation(Ref<AvatarInfo> avatarInfo, Ref<Actor> actor) {
    const StatusInfo& info = avatarInfo->statusInfo;
    // Copied before the load is awaited, because the record is shared with the caller and may
    // change meanwhile.
    const int index = info.statusConf.index;
    const std::string assetId = info.statusEquipmentInfo.assetId;
    if (assetId.empty()) throw Error("the avatar has no status to act");

    const auto asset = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(
        assetId, -1, {}, BusinessType::Global);
    if (!asset || !asset->IsValid()) throw Error("the status {} did not load", assetId);
    // May be null, but that is an error only further down: an asset that gives no instance or is
    // no status ends with false first.
    const ::Asset::Animation* animation = AvatarHelper::GetAnimation(assetId, index, 0);

    const Ref<engine::Node> avatarRoot = AvatarRoot_;
    // The scene can close while the asset loads, so both are checked again before anything is put
    // into it.
    if (!avatarRoot || actor->IsDestoryed()) throw Error("the snapshot scene went");
    const Ref<engine::Node> instance = asset->GetDefaultInstance(avatarRoot);
    if (!instance) co_return false;
    instance->ResetLocal();
    LayerUtility::SetLayer(instance, SnapshotLayer_);

    ::Asset::AssetType type{};
    const auto* row = ServiceAssetMgr::Instance()->GetConf(assetId, &type);
    const auto* status = dynamic_cast<const ::Asset::Status*>(row);
    if (type != ::Asset::AssetType_Status || !status) co_return false;
    avatarRoot->SetLocalEulerAngles({0, SetAvatarRotate(*status, index), 0});

    if (!animation) throw Error("the status {} has nothing to play at {}", assetId, index);
    // Hides the slots of the new animation together with those of the playing ones that do not
    // conflict with it. If the new one names slot A and two others play, a compatible one with B
    // and a conflicting one with C, then A and B are hidden. If the new one names no slots, the
    // actor's hidden slots stay as they are.
    if (!animation->slot_id().empty()) {
        SlotBites slots = SlotBites::FromString(animation->slot_id());
        for (const ::Asset::Animation* playing : actor->AvatarAnimPlayer()->GetPlayingAnimtions()) {
            if (!AnimationUtil::IsConflic(*animation, *playing)) {
                slots |= SlotBites::FromString(playing->slot_id());
            }
        }
        actor->SetHideSlots(slots);
    }
    const auto options = New<OrmAnimPlayOptions>();
    options->muted = false;
    options->loopCount = 1;
    options->SetSpeed(1);
    actor->AvatarAnimPlayer()->Add(*animation, instance, options);
    co_return true;
}

float SnapActorAbility::SetAvatarRotate(const ::Asset::Status& status, int animIndex) {
    const auto& variants = status.status_animation();
    // A negative index must be refused here, since -1 % 3 is -1 in C++ and no valid position. An
    // index past the end wraps around instead: with 3 variants, index 4 takes variant 1.
    if (variants.empty() || animIndex < 0) {
        throw Error("the status {} has no variant {}", status.pid(), animIndex);
    }
    const auto& pool = variants.Get(animIndex % variants.size()).animation_list();
    if (pool.empty()) throw Error("a variant of the status {} has no animation", status.pid());
    const ::Asset::StatusAnimation& first = pool.Get(0);
    return first.has_post_info() ? GetAngle(first.post_info()) : AvatarDefaultDegree;
}

float SnapActorAbility::GetAngle(const ::Asset::StatusAnimationPostInfo& data) {
    const std::string& direction = data.idea_direction();
    const std::size_t comma = direction.find(',');
    if (comma == std::string::npos) return ParseDegrees(direction);
    // A view into the message's own text, so nothing is copied. Only the first two numbers count:
    // "30,60,90" gives a = 30 and b = 60.
    const std::string_view rest = std::string_view(direction).substr(comma + 1);
    const float a = ParseDegrees(std::string_view(direction).substr(0, comma));
    const float b = ParseDegrees(rest.substr(0, rest.find(',')));
    // Also reached through a missing number: "30," gives b = 0, which is less than 30, so the
    // default 247.6 is used.
    if (b < a) return AvatarDefaultDegree;
    if (a == b) return a;
    // For "10,20" type 2 gives some angle between 10 and 20, and the other types give 10 or 20 at
    // about even odds. Each call draws anew, so the same status can face differently in two runs.
    if (data.idea_type() == 2) return Random::Shared().Range(a, b);
    return Random::Shared().Range(0, 100) < 50 ? a : b;
}

// Also called after a run that failed half way, so each step copes with what was never set. Camera
// and handlers go first: no camera that renders from then on switches scenes while this one is
// being unloaded.
void SnapActorAbility::Unload() {
    CurrentCamera_ = nullptr;
    if (const Ref<engine::Node> avatarRoot = AvatarRoot_) {
        avatarRoot->SetLocalPosition(Vector3(0));
        avatarRoot->SetRotation(Quaternion());
    }
    beginCameraRendering_.Disconnect();
    endCameraRendering_.Disconnect();
    if (const auto handle = std::exchange(CurrentSceneHandle_, nullptr)) {
        SceneFacade::UnloadScene(handle);
    }
    // The caller's scene may have gone meanwhile.
    if (const Ref<engine::Scene> caller = std::exchange(CurrentActivateScene_, nullptr)) {
        caller->MakeActive();
    }
    // Last, with the caller's scene active again, as it was when InitScene recorded the settings.
    RenderSettingRecorderUtility::Output();
    HandAssetIds_.clear();
}

}  // namespace diorama
