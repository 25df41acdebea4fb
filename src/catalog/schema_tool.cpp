/*
 * Loads table files through one source and turns them into key maps, all held in a single global
 * store. A request for a file goes to the cached bytes first and to the source after; a map is
 * then parsed from those bytes and filed under its own type. The cold start awaits the asset list
 * first, so that building its maps afterwards finds the bytes in place.
 */
#include "catalog/schema_tool.h"

#include "base/global.h"
#include "bridge/stop_watch_helper.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"

namespace diorama {
namespace {

// `tables` is keyed by file name and `tableMaps` by the KeyMap type, so one table may have several
// maps.
struct Store {
    Ref<TableSource> source;
    StringMap<TableBytes> tables;
    std::vector<Connection> preloads;  // Held, so that their package stays loaded.
    std::unordered_map<const TypeInfo*, Ref<Object>> tableMaps;
};

Store& TheStore() {
    return Global<Store>::Get();
}

TableBytes Share(std::optional<std::string> bytes) {
    return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
}

template <class... Tables>
void InitByPid() {
    (SchemaTool::InitTableMapSync<Tables, std::int64_t>(&RowOf<Tables>::pid), ...);
}

template <class Key, class... Tables>
void InitById() {
    (SchemaTool::InitTableMapSync<Tables, Key>(&RowOf<Tables>::id), ...);
}

template <class... Tables>
void InitByConfigId() {
    (SchemaTool::InitTableMapSync<Tables, std::int64_t>(&RowOf<Tables>::configid), ...);
}

}  // namespace

// Tables read from an earlier source stay cached, nulls included.
void SchemaTool::SetSource(Ref<TableSource> source) {
    TheStore().source = std::move(source);
}

Task<> SchemaTool::InitAsync() {
    StopWatchHelper::AppLaunchLogBegin("UnityAppInit", "AssetConf");
    co_await PreloadConfBundle(TableName(*::Asset::AssetList::descriptor()));
    OnInitConfTable();
    StopWatchHelper::AppLaunchLogEnd("UnityAppInit", "AssetConf");
}

void SchemaTool::OnInitConfTable() {
    // The asset list is parsed twice from the same bytes, into a map by asset_id here and one by
    // pid below.
    InitTableMapSync<::Asset::AssetList, std::string>(&::Asset::Asset::asset_id);
    InitByPid<::Asset::AssetList, ::Asset::AssetResourceList, ::Asset::PropList, ::Asset::ClothList,
              ::Asset::EmotionList, ::Asset::StickerList, ::Asset::FacialList,
              ::Asset::FaceOrnamentList, ::Asset::AudioList, ::Asset::RoomClimateList,
              ::Asset::RoomLightList, ::Asset::StatusList, ::Asset::IMBackgroundList,
              ::Asset::PostureList, ::Asset::ResourceFileList, ::Asset::RhythmDanceList>();
    // The key type is part of a map's identity: looking these up with std::int64_t throws unless
    // such a map was built too.
    InitById<int, cfg::TbSlotType, cfg::TbFootTypeData, cfg::TbHandTypeData>();
    InitById<std::int64_t, cfg::TbUrgeData, cfg::TbPassiveAniData>();
    InitByConfigId<cfg::TbDollStickerInterestData, cfg::TbDollStickerPoseData,
                   cfg::TbDollStickerMoodData, cfg::TbDollStickerDailyData,
                   cfg::TbDollStickerRestData, cfg::TbDollStickerWorkstudyData>();
}

std::int64_t SchemaTool::GetPropertyId(std::string_view assetId) {
    const auto* row = GetTableItem<::Asset::AssetList, std::string>(assetId);
    return row ? row->pid() : -1;
}

std::optional<std::string> SchemaTool::GetAssetId(std::int64_t pid) {
    const auto* row = GetTableItem<::Asset::AssetList, std::int64_t>(pid);
    return row ? std::optional(row->asset_id()) : std::nullopt;
}

TableBytes SchemaTool::GetData(std::string_view fileName) {
    Store& store = TheStore();
    if (const auto known = store.tables.find(fileName); known != store.tables.end()) {
        return known->second;
    }
    TableBytes bytes = Share(store.source->LoadBytesSync(TableAddress(fileName)));
    // Null is stored too, which is what stops a second attempt.
    store.tables.emplace(fileName, bytes);
    return bytes;
}

TableBytes SchemaTool::GetDataForType(const google::protobuf::Descriptor& table) {
    return GetData(TableName(table));
}

// Takes the name by value, as the coroutine needs it after the suspension. Without a handle it
// ends normally, and GetData then tries a synchronous load if nothing is cached.
Task<> SchemaTool::PreloadConfBundle(std::string fileName) {
    const std::string address = TableAddress(fileName);
    std::optional<TableSource::Handle> handle =
        co_await TheStore().source->LoadHandleAsync(address);
    if (!handle) co_return;  // The source has reported it.
    if (!handle->bytes) throw Error("{} could not be loaded", address);

    // Assignment, unlike the emplace in GetData, replaces an entry already there.
    TheStore().tables[fileName] = Share(std::move(handle->bytes));
    TheStore().preloads.push_back(std::move(handle->hold));
}

// The key is the exact KeyMap type, which is what lets GetTable cast the result statically.
const Object* SchemaTool::FindMap(const TypeInfo& type) {
    const auto& maps = TheStore().tableMaps;
    const auto found = maps.find(&type);
    return found == maps.end() ? nullptr : found->second.get();
}

void SchemaTool::AddMap(Ref<Object> map) {
    // Taken before the emplace, since `map` is moved from in that call's arguments.
    const TypeInfo* type = &map->Type();
    TheStore().tableMaps.emplace(type, std::move(map));
}

void SchemaTool::ThrowNotInitialised(const google::protobuf::Descriptor& table) {
    throw Error("表：{} 没有初始化，请先调用 InitTableMapSync 初始化", table.name());
}

}  // namespace diorama
