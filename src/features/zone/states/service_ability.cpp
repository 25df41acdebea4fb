#include "features/zone/states/service_ability.h"

#include <array>

#include "base/numbers.h"
#include "base/text.h"
#include "bridge/http_request.h"
#include "bridge/native_im_manager.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/hooks.h"
#include "features/zone/loading/load_zone_data_state.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/create_space_state.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/special_state.h"
#include "features/zone/sync/room_sync_decoder.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/visit/visit_page.h"
#include "features/zone/zone_module.h"
#include "kit/compress_utility.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/root/my_app_context.h"
#include "space/camera/camera_data_component.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/environment_builders.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/world_grid_ability.h"
#include "widgets/dialogs/confirm_panel.h"
#include "widgets/dialogs/update_resource_panel.h"

namespace diorama {
namespace {

/// The first live descendant that carries `Marker`, or null.
template <class Marker>
Ref<CObject> FirstWith(const Ref<CObject>& root) {
    for (const auto& element : root->GetCollection<Marker>()->ObjectList()) {
        if (!element->Destroyed()) return element;
    }
    return nullptr;
}

/// Gives an environment element the model's object id and asset, and has an unfinished one load
/// again. Tells whether the id was replaced.
bool Retarget(const Ref<CObject>& element, const SpaceObjectModel& model) {
    bool replaced = false;
    const auto id = element->GetComp<ObjectIdComponent>();
    if (!id || id->ObjId() != model.ObjectId()) {
        if (id) element->RemoveComp(id);
        element->AddComp<ObjectIdComponent>(model.ObjectId());
        replaced = true;
    }
    if (const auto asset = element->GetComp<AssetIdComponent>(); asset && model.AssetId) {
        asset->SetAssetId(*model.AssetId);
    }
    return replaced;
}

bool IsFinished(const Ref<CObject>& element) {
    const auto complete = element->GetComp<CreateCompleteComponent>();
    return complete && complete->Value();
}

void ForceAssetDirty(const Ref<CObject>& element) {
    if (const auto asset = element->GetComp<AssetIdComponent>()) asset->ForceDirty();
}

/// The first code point of each run of ten decimal digits that Unicode knows, in the planes that
/// a user id or an asset id can hold.
constexpr std::array<char32_t, 37> kDigitZeros = {
    0x30,   0x660,  0x6F0,  0x7C0,  0x966,  0x9E6,  0xA66,  0xAE6,  0xB66,  0xBE6,
    0xC66,  0xCE6,  0xD66,  0xDE6,  0xE50,  0xED0,  0xF20,  0x1040, 0x1090, 0x17E0,
    0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

bool IsDecimalDigit(char32_t codePoint) {
    for (const char32_t zero : kDigitZeros) {
        if (codePoint >= zero && codePoint < zero + 10) return true;
    }
    return false;
}

}  // namespace

void PersonalZoneCreateSpaceElementAbility::CreateSpaceElement(
    const std::vector<Ref<ZoneSpaceModel>>& rooms) {
    for (const auto& room : rooms) {
        CSO::CreateWithParent<PersonalZoneExpressionSpaceBuilder>(cso, "room_" + *room->SpaceId,
                                                                  {room});
    }
    InitWorldSpace();
}

void PersonalZoneCreateSpaceElementAbility::InitWorldSpace() {
    const auto world = cso->GetAbility<WorldGridAbility>();
    world->InitSpaceGrid();
    world->SetGridSize(Vector3Int(0, 0, 0), WorldGridDefaultSize);
    const auto room = FirstWith<SpaceIdDataComponent>(cso);
    if (!room) return;
    const FurniturePlacement placement{Vector3Int(0, 0, 0), FaceDirection::FaceY,
                                       ObjRotation::Zero};
    room->GetOrAddComp<WorldPlacementComponent>()->SetValue(placement.Position, placement.Direction,
                                                            placement.Rotation);
    room->GetOrAddComp<SizeComponent>()->SetValue(Vector3Int(100, 100, 100));
    world->LayDownObject(room, placement);
}

void PersonalZoneCreateCommonElementAbility::CreateCommonElement() {
    const auto common = cso->GetComp<PersonalZoneCommonDataComponent>();
    if (common->BackgroundModel) {
        CSO::CreateWithParent<BackgroundBuilder>(cso, "background", {common->BackgroundModel});
    }
    // A zone shows one light; later entries of the list are not made.
    if (!common->LightModel.empty()) {
        CSO::CreateWithParent<LightBuilder>(cso, "light", {common->LightModel[0]});
    }
    if (common->ClimateModel) {
        CSO::CreateWithParent<ClimateBuilder>(cso, "climate", {common->ClimateModel});
    }
}

void PersonalZoneEnviromentRefreshAbility::OnRefreshEnviroment(
    const Ref<CObject>& target, const Ref<SpaceCommonModel>& common) {
    if (!common) return;
    if (const auto background = FirstWith<SpaceCSOBackgroundComponent>(target);
        background && common->BackgroundModel) {
        Retarget(background, *common->BackgroundModel);
        if (const auto color = background->GetComp<ColorParamComponent>()) {
            color->SetColorParam(common->BackgroundModel->ColorParam);
        }
        if (!IsFinished(background)) ForceAssetDirty(background);
    }
    if (const auto climate = FirstWith<SpaceCSOClimateComponent>(target);
        climate && common->ClimateModel) {
        Retarget(climate, *common->ClimateModel);
        if (!IsFinished(climate)) ForceAssetDirty(climate);
    }
    if (const auto light = FirstWith<SpaceCSOLightComponent>(target);
        light && !common->LightModel.empty()) {
        if (!Retarget(light, *common->LightModel[0])) ForceAssetDirty(light);
    }
}

Vector3Int PersonalZoneGridSizeAbility::GetNewMinVector(const Vector3Int& a, const Vector3Int& b) {
    return glm::min(a, b);
}

Vector3Int PersonalZoneGridSizeAbility::GetNewMaxVector(const Vector3Int& a, const Vector3Int& b) {
    return glm::max(a, b);
}

std::pair<Vector3Int, Vector3Int> PersonalZoneGridSizeAbility::CameraBounds(
    const EntityList& rooms) {
    Vector3Int min(std::numeric_limits<int>::max());
    Vector3Int max(std::numeric_limits<int>::min());
    for (const auto& room : rooms) {
        const auto grid = room->GetComp<SpaceGridDataComponent>();
        const auto place = room->GetContext<SpaceTransformContext>();
        const auto node = place ? place->SpaceTransform.Lock() : nullptr;
        if (!grid || !grid->spaceGrid || !node) continue;
        const Quaternion rotation = node->Rotation();
        // Truncated, so that 89.9999 degrees is still the first quarter.
        const int quarter = (static_cast<int>(ToEuler(rotation).y) / 90) % 2;
        Vector3Int roomMin = glm::round(rotation * Vector3(grid->spaceGrid->RoomMin()));
        Vector3Int roomMax = glm::round(rotation * Vector3(grid->spaceGrid->RoomMax()));
        if (quarter != 0) std::swap(roomMin.z, roomMax.z);
        min = GetNewMinVector(min, roomMin);
        max = GetNewMaxVector(max, roomMax);
    }
    return {min, max};
}

void PersonalZoneGridSizeAbility::OnStart() {
    collection_ = cso->GetCollection<SpaceGridDataComponent>();
    collection_->OnDirty += {this, &PersonalZoneGridSizeAbility::OnGridDirty};
}

void PersonalZoneGridSizeAbility::OnRemove() {
    if (collection_) collection_->OnDirty -= {this, &PersonalZoneGridSizeAbility::OnGridDirty};
}

void PersonalZoneGridSizeAbility::OnGridDirty(const Ref<CObject>&,
                                              const Ref<CSODirtyComponent<>>&) {
    const auto camera = cso->GetComp<SpaceCameraGridDataComponent>();
    if (!camera) return;
    const auto [min, max] = CameraBounds(collection_->ObjectList());
    camera->SetCameraSize(min, max);
}

void PersonalZoneIMAbility::OnActive(bool active) {
    if (active) {
        NativeIMManager::Instance()->AddIMReceive(ImType::Zone,
                                                  {this, &PersonalZoneIMAbility::OnIMReceive});
    } else {
        NativeIMManager::Instance()->RemoveIMReceive(ImType::Zone);
    }
}

void PersonalZoneIMAbility::OnRemove() {
    OnActive(false);
}

Routine PersonalZoneIMAbility::OnIMReceive(std::string, Json envelope, Ref<ServiceResult>) {
    std::optional<RoomSyncDecoder::Message> message;
    try {
        message = RoomSyncDecoder::Read(envelope);
    } catch (const std::exception& error) {
        Log::Error("空间消息无法解析: {}", error.what());
        throw;
    }
    if (!message || !message->batch) co_return;
    for (const auto& opt : message->batch->opt_list) {
        // Whether unread gifts hold the reload back is for the gifts to decide.
        if (opt.OptType() == kGiftChanged) ZoneHooks::Get().ReloadGifts.Raise(cso);
    }
}

void PersonalZoneBehaviorRecordAbility::RecordBehavior() const {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    if (!spaceId || DataCenter::Instance()->IsMe(spaceId->SpaceId)) return;
    HttpRequest::HttpPostRequest(kVisitUploadPath, {{"space_id", spaceId->SpaceId}});
}

Task<VersionCompatibilityNotice> PersonalZoneVersionCheckAbility::VersionCheckAsync(
    Ref<ZoneDataModel> zone) {
    using enum VersionCompatibilityNotice;
    if (!zone) co_return SUCCESS;
    if (zone->sf_space && zone->sf_space->DataVersion > kMaxDataVersion) co_return UPGRADE_APP;
    const auto context = MyApp::MyAppContext();
    const std::string apiVersion = context ? context->AppInfo.api_version : "";
    const std::string minApi =
        zone->sf_space && zone->sf_space->MinApiVersion ? *zone->sf_space->MinApiVersion : "";
    // Compared as text, as stored documents expect: "1.10" comes before "1.9".
    if (apiVersion < minApi) co_return UPGRADE_APP;
    std::vector<std::string> missing;
    for (const auto& id : zone->GetAllAssetIds()) {
        if (!IsDigitsOnly(id)) continue;
        switch (ServiceAssetMgr::Instance()->GetResourceStatus(id, BusinessType::PersonalRoom)) {
            case ResourceStatus::ResourceNotSupport: co_return UPGRADE_APP;
            case ResourceStatus::ResourceNotFound: missing.push_back(id); break;
            case ResourceStatus::ResourceValid: break;
        }
    }
    if (missing.empty()) co_return SUCCESS;
    const bool known = co_await ServiceAssetMgr::Instance()->RemoteAssetIdExist(missing);
    co_return known ? UPDATE_RESOURCE : SUCCESS;
}

Task<VersionCompatibilityNotice> PersonalZoneVersionCheckAbility::CheckAssetIdVersion(
    std::string assetId) {
    using enum VersionCompatibilityNotice;
    switch (ServiceAssetMgr::Instance()->GetResourceStatus(assetId, BusinessType::PersonalRoom)) {
        case ResourceStatus::ResourceValid: co_return SUCCESS;
        case ResourceStatus::ResourceNotSupport: co_return UPGRADE_APP;
        case ResourceStatus::ResourceNotFound: break;
    }
    std::vector<std::string> ids{assetId};
    const bool known = co_await ServiceAssetMgr::Instance()->RemoteAssetIdExist(ids);
    co_return known ? UPDATE_RESOURCE : SUCCESS;
}

Task<bool> PersonalZoneVersionCheckAbility::CheckAssetIdVersionWithToast(std::string assetId) {
    const auto notice = co_await CheckAssetIdVersion(std::move(assetId));
    if (notice == VersionCompatibilityNotice::SUCCESS) co_return true;
    MyApp::UI()->Open<CSOCommonConfirmPanel>(
        {std::string("检测到有资源更新"), Action<>([] {
             if (const auto market = MyApp::NAOperationAbility()) market->OpenMarket();
         }),
         nullptr, std::string("更新资源"), std::string("再想想"), nullptr,
         std::string("需要更新版本后即可使用")});
    co_return false;
}

void PersonalZoneVersionCheckAbility::SetVersionNotice(VersionCompatibilityNotice notice) {
    versionNotice_ = notice;
    VersionCheck();
}

void PersonalZoneVersionCheckAbility::VersionCheck() {
    if (cso->IsInState<PersonalZoneCreateSpaceState>()) return;
    const auto ui = MyApp::UI();
    if (versionNotice_ == VersionCompatibilityNotice::SUCCESS) {
        ui->Close<CSOUpdateResourcePanel>();
        return;
    }
    auto panel = ui->GetFirst<CSOUpdateResourcePanel>();
    if (!panel) {
        panel = ui->Open<CSOUpdateResourcePanel>(
            {Ref<CObject>(cso), versionNotice_ == VersionCompatibilityNotice::UPDATE_RESOURCE});
    }
    if (!panel) return;
    const auto params = cso->GetComp<PersonalZoneModuleDataComponent>()->Params();
    panel->SetPanelStyle(params && params->cameraFovType == 0);
}

bool PersonalZoneVersionCheckAbility::IsDigitsOnly(std::string_view text) {
    if (text.empty()) return false;
    while (!text.empty()) {
        if (!IsDecimalDigit(PopCodePoint(text))) return false;
    }
    return true;
}

Routine PersonalZoneServiceAbility::OnMessage(std::string msgType, Json msgParams,
                                              Ref<ServiceResult> result) {
    if (msgParams.is_null() || (msgParams.is_string() && msgParams.get<std::string>().empty())) {
        co_return;
    }
    const Ref<CObject> zone = cso;
    if (msgType == "ChangePersonalSpaceCameraFov") {
        // Answered once the zone shows its first state, with that state's answer.
        while (!zone->Destroyed() &&
               (!zone->GetCurState() || zone->IsInState<PersonalZoneLoadZoneDataState>() ||
                zone->IsInState<PersonalZoneCreateSpaceState>())) {
            co_yield WaitForNextFrame{};
        }
        if (zone->Destroyed()) co_return;
        result->Value = ChangeCameraFov(zone->GetCurState());
    } else if (msgType == "switchState") {
        Ref<PersonalZoneModuleParams> params;
        try {
            params = FromJson<Ref<PersonalZoneModuleParams>>(
                msgParams.is_string() ? Json::parse(msgParams.get<std::string>()) : msgParams);
        } catch (const std::exception& error) {
            Log::Error("switchState 的参数无法解析: {}", error.what());
            co_return;
        }
        const auto shown = zone->GetComp<PersonalZoneModuleDataComponent>()->Params();
        if (!params || !shown || params->UserId() != shown->UserId()) {
            result->Value = Json{{"openPage", true}};
            co_return;
        }
        zone->GetAbility<PersonalZoneCheckStateAbility>()->OpenSpaceDetailPage(params);
        result->Value = Json{{"openPage", false}};
    } else if (msgType == "onlineListDisplay") {
        zone->SendEvt(CSOSpaceEvt::OnlineListDisplay);
    } else if (msgType == "onlineListDisappear") {
        zone->SendEvt(CSOSpaceEvt::OnlineListDisappear);
    } else if (msgType == "onlineListChange") {
        OnlineListChange(msgParams.is_string()
                             ? Json::parse(msgParams.get<std::string>(), nullptr, false)
                             : msgParams);
    } else if (msgType == "CheckSpaceLoadingCompleted") {
        CheckSpaceLoadingCompleted();
    }
}

bool PersonalZoneServiceAbility::ChangeCameraFov(const TypeInfo* state) {
    if (state == &TypeOf<PersonalZoneHomeState>()) {
        cso->EnterState<PersonalZonePreviewState>();
        return true;
    }
    if (state != &TypeOf<PersonalZoneSpecialState>()) return false;
    const SpaceState spaceState = cso->GetComp<PersonalZoneStateDataComponent>()->SpaceState;
    if (spaceState == SpaceState::Baned && !IsOwnZone(cso)) return false;
    if (const auto panel = MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>()) {
        panel->ChangeCamera();
    }
    return true;
}

void PersonalZoneServiceAbility::OnlineListChange(const Json& params) {
    if (!params.is_object()) return;
    const auto online = FromJson<OnlineModel>(params);
    if (!online.userid || online.userid->empty()) return;
    // The moment photo's subject follows with its part.
    cso->GetAbility<PersonalZoneAvatarAbility>()->CreateVisitorAvatarRandomPos(*online.userid);
    if (const auto page = cso->GetAbility<PersonalZonePreviewUIAbility>()) {
        page->ClickLiveHistoryCardTrack(*online.userid);
    }
    cso->SendEvt(CSOSpaceEvt::ChangeOnlineUser, {*online.userid});
}

void PersonalZoneServiceAbility::CheckSpaceLoadingCompleted() const {
    if (cso->Destroyed()) return;
    if (!AllCreated<SpaceCreateCompleteFlagComponent>(
            *cso->GetCollection<SpaceCreateCompleteFlagComponent>())) {
        return;
    }
    if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
        module->SendUIMessage("personalSpaceLoadingCompleted");
    }
}

}  // namespace diorama
