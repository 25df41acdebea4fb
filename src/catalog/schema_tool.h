#pragma once

#include <cstdint>
#include <optional>

#include "catalog/key_map.h"
#include "catalog/table_source.h"

namespace diorama {

/// The loader of the catalogue lists and the config tables. It reads each file at most once, and
/// keeps the bytes and the key maps until the library stops, so rows can be held by plain pointer.
///
///     const auto* prop = SchemaTool::GetTableItem<::Asset::PropList, std::int64_t>(pid);
///
/// A table has one map for each key type: `std::string` for asset ids, `std::int64_t` for pids and
/// `int` for the ids of slot, hand and foot types.
class SchemaTool {
public:
    /// Must be called before anything is read.
    static void SetSource(Ref<TableSource> source);

    /// The cold start's step: preloads the asset list, then builds every map. If a file is missing
    /// or malformed it fails, and the maps built so far stay.
    static Task<> InitAsync();
    static void OnInitConfTable();

    /// The row, or null. Throws Error if that map has not been built.
    template <class Table, class Key>
    static const RowOf<Table>* GetTableItem(typename KeyMap<Table, Key>::Rows::KeyView key) {
        return GetTable<Table, Key>().Get(key);
    }

    /// Every key with its row, in file order. Throws Error if that map has not been built.
    template <class Table, class Key>
    static const KeyMap<Table, Key>::Rows& GetTable() {
        const Object* map = FindMap(TypeOf<KeyMap<Table, Key>>());
        if (!map) ThrowNotInitialised(*Table::descriptor());
        return static_cast<const KeyMap<Table, Key>*>(map)->ByKey();
    }

    /// Builds the map of that table and key type, unless it exists.
    template <class Table, class Key, class KeyOf>
    static void InitTableMapSync(KeyOf keyFunc) {
        if (FindMap(TypeOf<KeyMap<Table, Key>>())) return;
        AddMap(New<KeyMap<Table, Key>>(GetDataForType(*Table::descriptor()), keyFunc));
    }

    /// -1 for an asset that the catalogue does not hold.
    static std::int64_t GetPropertyId(std::string_view assetId);
    static std::optional<std::string> GetAssetId(std::int64_t pid);

    /// A file by its table's name. One that could not be loaded is null, and is not tried again.
    static TableBytes GetData(std::string_view fileName);
    static TableBytes GetDataForType(const google::protobuf::Descriptor& table);

    /// For the private chat, which parses these itself with ParseTable.
    static TableBytes GetPassiveAniData() { return GetData("tbpassiveanidata"); }
    static TableBytes GetPassiveAniTriggerData() { return GetData("tbpassiveanitriggerdata"); }
    static TableBytes GetUrgeData() { return GetData("tburgedata"); }

private:
    static Task<> PreloadConfBundle(std::string fileName);
    static const Object* FindMap(const TypeInfo& type);
    static void AddMap(Ref<Object> map);
    [[noreturn]] static void ThrowNotInitialised(const google::protobuf::Descriptor& table);
};

}  // namespace diorama
