#include "services/assets/service_asset_mgr.h"

#include <climits>

#include "base/log.h"
#include "base/numbers.h"
#include "bridge/business_track_helper.h"
#include "bridge/http_request.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "engine/packages/package_system.h"
#include "services/assets/boot_strap_settings.h"
#include "services/assets/package_names.h"
#include "services/assets/running_app.h"

namespace diorama {
namespace {

using ::Asset::AssetType;
using ResourceInfo = ServiceAssetMgr::ResourceInfo;
using Row = ServiceAssetMgr::Row;

enum class Missing { AssetRow = 1, ResourceRow = 2, Address = 3 };

void NotFindResFileReport(std::string_view resPath, Missing errType) {
    BusinessTrackHelper::CustomPerformanceEvent(
        BusinessTrackHelper::Builder()
            .SetParam("op_name", "resourceFileVoid")
            .SetParam("err_msg", std::to_string(static_cast<int>(errType)))
            .SetParam("asset_id", resPath),
        "opcp_resourceFileVoidCPend");
}

/// Saved data still names an asset that was replaced.
std::string_view Remap(std::string_view assetId) {
    return assetId == "204254689687171073" ? "207520962252566529" : assetId;
}

const ::Asset::Asset* AssetRow(std::string_view assetId) {
    return SchemaTool::GetTableItem<::Asset::AssetList, std::string>(assetId);
}

/// As above, and reports an id that has none.
const ::Asset::Asset* ExpectedAssetRow(std::string_view assetId) {
    const auto* row = AssetRow(assetId);
    if (!row) NotFindResFileReport(assetId, Missing::AssetRow);
    return row;
}

template <class Table>
const Row* RowByPid(std::int64_t pid) {
    return SchemaTool::GetTableItem<Table, std::int64_t>(pid);
}

/// `type` must be valid.
const Row* TypedRow(AssetType type, std::int64_t pid) {
    using namespace ::Asset;
    static constexpr std::array<const Row* (*)(std::int64_t), AssetType_ARRAYSIZE> kByType{
        RowByPid<ClothList>,        RowByPid<StickerList>,      RowByPid<FacialList>,
        RowByPid<FaceOrnamentList>, RowByPid<PropList>,         RowByPid<StatusList>,
        RowByPid<EmotionList>,      RowByPid<AudioList>,        RowByPid<RoomClimateList>,
        RowByPid<RoomLightList>,    RowByPid<ResourceFileList>, RowByPid<IMBackgroundList>,
        RowByPid<PostureList>,      RowByPid<RhythmDanceList>};
    return At(kByType, type)(pid);
}

/// Audio needs its files fetched, which only the asynchronous load does.
bool IsSynchronous(AssetType type) {
    return ::Asset::AssetType_IsValid(type) && type != ::Asset::AssetType_Audio;
}

/// One resource on its way to a result, by either kind of load.
class ResourceLoad {
public:
    ResourceLoad(const ServiceAssetMgr& service, std::int64_t pid, int rLevel,
                 BusinessType businessType)
        : info_(service.GetResourceInfo(pid)) {
        if (!info_ || info_->keys().empty()) return;
        auto [minVersion, error] =
            service.GetMinVersionAndCompatibility(pid, info_->min_version(), businessType);
        if (!error) {
            addresses_ = ServiceAssetMgr::GetLevelPath(info_, rLevel);
            if (std::ssize(addresses_) < info_->keys_size()) {
                Log::Error("resource {} has {} addresses for its {} keys at level {}", pid,
                           addresses_.size(), info_->keys_size(), rLevel);
                return;
            }
        }
        result_ = New<ResLoadResult>();
        result_->MinVersion = std::move(minVersion);
        result_->Error = std::move(error);
        result_->Conf = TypedRow(info_->asset_type(), pid);
        result_->AssetType = info_->asset_type();
    }

    /// Empty once the load has failed.
    const Ref<ResLoadResult>& Result() const { return result_; }

    /// Null when there is nothing more to load.
    const std::string* NextAddress() const {
        return Loadable() && loaded_ < info_->keys_size() ? &addresses_[loaded_] : nullptr;
    }

    void Accept(const Ref<AssetHandle>& handle) {
        if (!handle || !handle->Succeeded()) {
            result_ = nullptr;
            return;
        }
        result_->Add(info_->keys(loaded_), handle);
        if (loaded_++ == 0) result_->Add(ResLoadResult::DefaultKey, handle);
    }

    /// Whatever comes of it: an asset whose sound is missing is still of use.
    Task<> FetchAudio() const {
        const auto package = engine::PackageSystem::Get().TryGetPackage(kRawFilePackage);
        if (!Loadable() || !package || info_->audio_list().empty()) return {};
        const std::vector<std::string> files(info_->audio_list().begin(),
                                             info_->audio_list().end());
        const auto downloader =
            package->CreateBundleDownloader(files, INT_MAX, {.retries = 1, .timeout = 60});
        downloader->BeginDownload();
        return downloader->GetTask();
    }

private:
    bool Loadable() const { return result_ && !result_->Error; }

    const ResourceInfo* info_;
    ServiceAssetMgr::Addresses addresses_;
    int loaded_ = 0;
    Ref<ResLoadResult> result_;
};

/// Holds a reference while it lives. A handle may be shared, so whoever releases must have
/// retained.
Connection Hold(const Ref<AssetHandle>& handle) {
    handle->Retain();
    return Connection([handle] { handle->Release(); });
}

std::optional<std::string> BytesOf(const AssetHandle& handle) {
    return handle.AssetObject() ? std::optional(handle.ReadText()) : std::nullopt;
}

class PackagedTables final : public TableSource {
public:
    std::optional<std::string> LoadBytesSync(const std::string& address) override {
        return ServiceAssetMgr::Instance()->LoadBytesSync(address);
    }

    Task<std::optional<Handle>> LoadHandleAsync(std::string address) override {
        const auto handle =
            co_await ServiceAssetMgr::Instance()->LoadHandlerBaseAsync<engine::TextAsset>(address);
        if (!handle) co_return std::nullopt;
        co_return Handle{BytesOf(*handle), Hold(handle)};
    }
};

Task<bool> AskWhetherAssetsExist(std::vector<std::string> assetIds) {
    if (assetIds.empty()) co_return false;
    const auto& versions = AppBootStrapSettingData::Get().StrapInfo.versionDic;
    const auto version =
        ParseNumber<std::int64_t>(versions.empty() ? "" : versions.begin()->second);
    if (!version) throw Error("the resource package has no integer version");

    const auto reply = co_await HttpRequest::HttpPostRequestAsync(
        ServerPath::kCheckAssetIdExistEffectVersion,
        {{"asset_id", assetIds}, {"material_version", *version}});
    struct Answer {
        bool exists = false;
        FIELDS((exists, "is_exist"))
    };
    co_return reply->TryResultAs<Answer>().value_or(Answer()).exists;
}

}  // namespace

void ServiceAssetMgr::ServeTables() {
    SchemaTool::SetSource(New<PackagedTables>());
}

bool ServiceAssetMgr::Exist(std::string_view assetId) const {
    return AssetRow(assetId) != nullptr;
}

std::int64_t ServiceAssetMgr::GetPropertyId(std::string_view assetId) const {
    const auto* row = ExpectedAssetRow(assetId);
    return row ? row->pid() : -1;
}

const Row* ServiceAssetMgr::GetConf(std::string_view assetId, AssetType* assetType) const {
    if (assetType) *assetType = {};
    const auto* row = ExpectedAssetRow(Remap(assetId));
    return row ? GetConf(row->pid(), assetType) : nullptr;
}

const Row* ServiceAssetMgr::GetConf(std::int64_t pid, AssetType* assetType) const {
    const AssetType type = GetAssetType(pid);
    if (assetType) *assetType = type;
    return IsSynchronous(type) ? TypedRow(type, pid) : nullptr;
}

AssetType ServiceAssetMgr::GeAssetType(std::string_view assetId) const {
    return GetAssetType(GetPropertyId(Remap(assetId)));
}

AssetType ServiceAssetMgr::GetAssetType(std::int64_t pid) const {
    const ResourceInfo* info = GetResourceInfo(pid);
    return info ? info->asset_type() : AssetType();
}

const ResourceInfo* ServiceAssetMgr::GetResourceInfo(std::int64_t pid) const {
    const auto* info = SchemaTool::GetTableItem<::Asset::AssetResourceList, std::int64_t>(pid);
    if (!info) NotFindResFileReport(std::to_string(pid), Missing::ResourceRow);
    return info;
}

ResourceStatus ServiceAssetMgr::GetResourceStatus(std::string_view assetId,
                                                  BusinessType businessType) const {
    const auto* row = AssetRow(Remap(assetId));
    return row ? GetResourceStatus(row->pid(), businessType) : ResourceStatus::ResourceNotFound;
}

ResourceStatus ServiceAssetMgr::GetResourceStatus(std::int64_t pid,
                                                  BusinessType businessType) const {
    const ResourceInfo* info = GetResourceInfo(pid);
    if (!info) return ResourceStatus::ResourceNotFound;
    return IsSupportAsset(info, businessType) ? ResourceStatus::ResourceValid
                                              : ResourceStatus::ResourceNotSupport;
}

bool ServiceAssetMgr::IsSupportAsset(const ResourceInfo* resourceInfo,
                                     BusinessType businessType) const {
    return resourceInfo && !GetMinVersionAndCompatibility(resourceInfo->pid(),
                                                          resourceInfo->min_version(), businessType)
                                .error;
}

ResourceCompatibility ServiceAssetMgr::GetMinVersionAndCompatibility(
    std::int64_t pid, const std::string& globalMinVersion, BusinessType businessType) const {
    const auto parse = [](const std::string& text) {
        return IsBlank(text) ? std::nullopt : std::optional(VersionNumber::FromString(text));
    };
    const std::string businessMinVersion =
        ResourceBusinessHelper::GetBusinessMinVersion(pid, businessType);
    const auto global = parse(globalMinVersion);
    const auto business = parse(businessMinVersion);

    ResourceCompatibility answer{global > business ? globalMinVersion : businessMinVersion};
    if (RunningApp::Get().Version < global) {
        answer.error = {ResourceErrorCode::AssetGlobalUnavailable,
                        "The resource is globally unavailable due to compatibility issues"};
    } else if (RunningApp::Get().Version < business) {
        answer.error = {ResourceErrorCode::AssetPartiallyUnavailable,
                        "The resource is partially unavailable due to compatibility issues"};
    }
    return answer;
}

ServiceAssetMgr::Addresses ServiceAssetMgr::GetAssetLevelPath(std::string_view assetId,
                                                              int rLevel) const {
    return GetResAddress(GetPropertyId(assetId), rLevel);
}

ServiceAssetMgr::Addresses ServiceAssetMgr::GetResAddress(std::int64_t pid, int rLevel) const {
    return GetLevelPath(GetResourceInfo(pid), rLevel);
}

ServiceAssetMgr::Addresses ServiceAssetMgr::GetLevelPath(const ResourceInfo* assetResourceInfo,
                                                         int rLevel) {
    constexpr int kDefault = static_cast<int>(ResourceLevel::Level3);
    constexpr int kAllLevels = 5;
    if (rLevel < 0) rLevel = kDefault;

    // With fewer than all five, the first two rows stand for low and high.
    const int rows = assetResourceInfo ? assetResourceInfo->levels_size() : 0;
    const int row = rows >= kAllLevels               ? GetLevelIndex(rLevel)
                    : rows >= 2 && rLevel > kDefault ? 1
                                                     : 0;
    if (row >= rows) return {};
    const auto& paths = assetResourceInfo->levels(row).path();
    return {paths.begin(), paths.end()};
}

Ref<ResLoadResult> ServiceAssetMgr::GetAssetAndConfSync(std::string_view assetId, int rLevel,
                                                        BusinessType businessType) const {
    const auto* row = ExpectedAssetRow(Remap(assetId));
    return row ? GetAssetAndConfSync(row->pid(), rLevel, businessType) : nullptr;
}

Ref<ResLoadResult> ServiceAssetMgr::GetAssetAndConfSync(std::int64_t pid, int rLevel,
                                                        BusinessType businessType) const {
    const AssetType type = GetAssetType(pid);
    if (!IsSynchronous(type)) return nullptr;
    if (type == ::Asset::AssetType_IMBackground) businessType = BusinessType::Global;

    ResourceLoad load(*this, pid, rLevel, businessType);
    while (const std::string* address = load.NextAddress())
        load.Accept(LoadHandlerBaseSync(*address));
    if (!load.Result()) throw Error("加载失败");
    return load.Result();
}

Task<Ref<ResLoadResult>> ServiceAssetMgr::GetAssetAndConfAsync(std::string assetId, int rLevel,
                                                               CancellationToken token,
                                                               BusinessType businessType) {
    const auto* row = ExpectedAssetRow(Remap(assetId));
    if (!row) co_return nullptr;
    co_return co_await GetAssetAndConfAsync(row->pid(), rLevel, token, businessType);
}

Task<Ref<ResLoadResult>> ServiceAssetMgr::GetAssetAndConfAsync(std::int64_t pid, int rLevel,
                                                               CancellationToken token,
                                                               BusinessType businessType) {
    if (const int type = GetAssetType(pid); !::Asset::AssetType_IsValid(type)) {
        throw Error("找不到AssetType类型：{}", type);
    }
    ResourceLoad load(*this, pid, rLevel, businessType);
    while (const std::string* address = load.NextAddress()) {
        load.Accept(co_await LoadHandlerBaseAsync(*address));
    }
    co_await load.FetchAudio();
    if (token.IsCancellationRequested()) co_return nullptr;
    co_return load.Result();
}

std::optional<std::string> ServiceAssetMgr::LoadBytesSync(std::string_view path) const {
    const auto handle = LoadAssetSyncEx<engine::TextAsset>(path);
    if (!handle) return std::nullopt;
    const Connection held = Hold(handle);
    return BytesOf(*handle);
}

Ref<engine::Node> ServiceAssetMgr::Instantiate(std::string_view path,
                                               const Ref<engine::Node>& parent,
                                               bool worldPositionStays) const {
    const auto handle = LoadAssetAsyncEx<engine::Node>(path);
    if (!handle) throw engine::AssetError("{}: no package has it", path);
    return handle->InstantiateSync(parent,
                                   worldPositionStays ? engine::Keep::World : engine::Keep::Local);
}

Ref<AssetHandle> ServiceAssetMgr::LoadHandlerBaseSync(std::string_view assetPath,
                                                      const TypeInfo& type) const {
    const auto handle = LoadAssetSyncEx(assetPath, type);
    if (!handle) NotFindResFileReport(assetPath, Missing::Address);
    return handle;
}

Task<Ref<AssetHandle>> ServiceAssetMgr::LoadHandlerBaseAsync(std::string assetPath,
                                                             const TypeInfo* type) {
    const auto handle = LoadAssetAsyncEx(assetPath, *type);
    if (handle) {
        co_await handle->GetTask();
    } else {
        NotFindResFileReport(assetPath, Missing::Address);
    }
    co_return handle;
}

Task<bool> ServiceAssetMgr::RemoteAssetIdExist(std::vector<std::string>& assetId) const {
    std::erase_if(assetId, [](const std::string& id) { return Contains(ToLower(id), "default"); });
    return AskWhetherAssetsExist(assetId);
}

}  // namespace diorama
