#pragma once

#include "kit/singleton.h"
#include "services/assets/asset_loading.h"
#include "services/assets/res_load_result.h"

namespace diorama {

/// Indexes into a resource's five quality levels.
enum class ResourceLevel { None = 0, Level3 = 2, Level5 = 4 };

/// Turns catalogue asset ids into loaded assets.
///
///     const auto sofa = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId);
///     if (!sofa || !sofa->IsValid()) co_return;
///     model_ = sofa->GetDefaultInstance(root);
///
/// It needs the packages and the tables. What the catalogue or the packages lack is reported to
/// analytics and gives an empty answer. A level below 0 is the default, ResourceLevel::Level3.
class ServiceAssetMgr final : public Singleton<ServiceAssetMgr> {
public:
    using Addresses = std::vector<std::string>;
    using Row = google::protobuf::Message;
    using ResourceInfo = ::Asset::AssetResourceInfo;

    /// Has the table loader read its files from the packages.
    static void ServeTables();

    // The catalogue

    bool Exist(std::string_view assetId) const;

    /// -1 for an unknown id.
    std::int64_t GetPropertyId(std::string_view assetId) const;

    /// The row of the type's own table; null if there is none, and for audio.
    const Row* GetConf(std::string_view assetId, ::Asset::AssetType* assetType = nullptr) const;
    const Row* GetConf(std::int64_t pid, ::Asset::AssetType* assetType = nullptr) const;

    /// The same as an `::Asset::Prop`, say; null if it is of another type.
    template <class T, class Id>
    const T* GetConfAs(const Id& assetIdOrPid) const {
        return dynamic_cast<const T*>(GetConf(assetIdOrPid));
    }

    /// 0, which is cloth, for an unknown asset.
    ::Asset::AssetType GeAssetType(std::string_view assetId) const;
    ::Asset::AssetType GetAssetType(std::int64_t pid) const;

    const ResourceInfo* GetResourceInfo(std::int64_t pid) const;

    ResourceStatus GetResourceStatus(std::string_view assetId, BusinessType businessType) const;
    ResourceStatus GetResourceStatus(std::int64_t pid, BusinessType businessType) const;
    bool IsSupportAsset(const ResourceInfo* resourceInfo, BusinessType businessType) const;
    ResourceCompatibility GetMinVersionAndCompatibility(std::int64_t pid,
                                                        const std::string& globalMinVersion,
                                                        BusinessType businessType) const;

    /// One address a key; none if there is no such resource or level.
    Addresses GetAssetLevelPath(std::string_view assetId, int rLevel) const;
    Addresses GetResAddress(std::int64_t pid, int rLevel) const;
    static Addresses GetLevelPath(const ResourceInfo* assetResourceInfo, int rLevel);
    static int GetLevelIndex(int rLevel) { return rLevel; }

    // Resources. One that this app is too old for comes with an `Error` and no handles.

    /// Empty for an unknown id and for audio. Throws Error if the load fails.
    Ref<ResLoadResult> GetAssetAndConfSync(std::string_view assetId, int rLevel = -1,
                                           BusinessType businessType = BusinessType::Global) const;
    Ref<ResLoadResult> GetAssetAndConfSync(std::int64_t pid, int rLevel = -1,
                                           BusinessType businessType = BusinessType::Global) const;

    /// Also fetches the resource's sound files. Empty for an unknown id, if the load fails, and if
    /// `token` has been cancelled by its end.
    Task<Ref<ResLoadResult>> GetAssetAndConfAsync(std::string assetId, int rLevel = -1,
                                                  CancellationToken token = {},
                                                  BusinessType businessType = BusinessType::Global);
    Task<Ref<ResLoadResult>> GetAssetAndConfAsync(std::int64_t pid, int rLevel = -1,
                                                  CancellationToken token = {},
                                                  BusinessType businessType = BusinessType::Global);

    // Loads by address

    std::optional<std::string> LoadBytesSync(std::string_view path) const;

    /// Empty if the load fails. Throws Error if no package has the address.
    Ref<engine::Node> Instantiate(std::string_view path, const Ref<engine::Node>& parent = nullptr,
                                  bool worldPositionStays = false) const;

    /// Empty if no package has the address. Otherwise the handle is done, but may have failed.
    Ref<AssetHandle> LoadHandlerBaseSync(std::string_view assetPath, const TypeInfo& type) const;
    Task<Ref<AssetHandle>> LoadHandlerBaseAsync(std::string assetPath, const TypeInfo* type);

    template <class T = Object>
    Ref<AssetHandle> LoadHandlerBaseSync(std::string_view assetPath) const {
        return LoadHandlerBaseSync(assetPath, TypeOf<T>());
    }

    template <class T = Object>
    Task<Ref<AssetHandle>> LoadHandlerBaseAsync(std::string assetPath) {
        return LoadHandlerBaseAsync(std::move(assetPath), &TypeOf<T>());
    }

    /// Asks the server whether the ids exist in the package version in use; false on any failure.
    /// Ids that contain "default" are first removed from the list.
    Task<bool> RemoteAssetIdExist(std::vector<std::string>& assetId) const;
};

}  // namespace diorama
