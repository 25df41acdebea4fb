/*
 * Turns source files into serialized tables and a JSON list of assets with their cards. Compile
 * goes over the sources twice, first for assets and then for config rows, and checks the rows only
 * when all are in. The passes share the tables, the map from asset id to pid that resolves
 * references, and the claims that keep ids, pids and keys unique. A fault is thrown with its place
 * in front and ends the whole compilation.
 */
#include "tables/catalog_compiler.h"

#include "base/digest.h"
#include "base/files.h"
#include "catalog/pavra_schema.pb.h"
#include "tables/card.h"
#include "tables/row_reader.h"
#include "tables/row_rules.h"

namespace tables {
namespace {

namespace pb = google::protobuf;

struct SourceFile {
    Json defaults = Json::object();
    std::vector<Json> assets;
    OrderedMap<std::string, std::vector<Json>> tables;
    FIELDS(defaults, assets, tables)
};

/// The keys of an asset that are not fields of its typed row.
struct AssetSource {
    std::string id;
    std::optional<std::int64_t> pid;
    std::string type;
    std::string name;
    Json files;
    std::vector<Json> levels;
    std::vector<std::string> audio;
    std::string minVersion;
    std::optional<CardSource> card;
    std::optional<CardSource> giftCard;  ///< A second card that offers it as a gift.
    FIELDS(id, pid, type, name, files, levels, audio, (minVersion, "min_version"), card,
           (giftCard, "gift_card"))
};

template <class Record>
Record ReadStrictly(const Json& json) {
    Record record;
    StrictReadContext strict;
    ReadJson(json, record, strict);
    return record;
}

/// Takes the asset's own keys out of `json`, which leaves its row.
AssetSource TakeAssetKeys(Json& json) {
    Json own = Json::object();
    // The key names are taken from a blank AssetSource, so FIELDS is their one list. Holding that
    // JSON in the loop's initializer keeps it alive while items() refers to it.
    for (const Json keys = ToJson(AssetSource()); const auto& key : keys.items()) {
        if (!json.contains(key.key())) continue;
        own[key.key()] = json[key.key()];
        json.erase(key.key());
    }
    return ReadStrictly<AssetSource>(own);
}

/// Where the schema's zero is not what an author would expect.
Json RowDefaults(::Asset::AssetType type) {
    if (type == ::Asset::AssetType_Status) return {{"cloth_state", 1}};
    if (type != ::Asset::AssetType_Prop) return Json::object();
    return {{"prop_type", "Furniture"}, {"face_direction", "YDirection"}, {"thickness", 1}};
}

/// A pid depends on nothing but its asset's id, so that adding an asset changes no other.
std::int64_t PidFor(const std::string& assetId) {
    // It is both the lowest pid and the size of the range, so pids run from 1,000,000,000 to
    // 1,999,999,999: a checksum of 3,500,000,000 gives 1,500,000,000. Two ids can meet on one pid;
    // Claim then refuses the second, and a pid written in the source settles it.
    constexpr std::int64_t kFirst = 1'000'000'000;
    return kFirst + Crc32(assetId) % kFirst;
}

/// References by resource key. Unless the source names it, a file's key is its stem.
OrderedMap<std::string, std::string> KeyedFiles(const Json& files) {
    if (files.is_object()) return FromJson<OrderedMap<std::string, std::string>>(files);
    OrderedMap<std::string, std::string> keyed;
    for (const Json& file : files) {  // A single text is walked as a list of one.
        const std::string key = Path(TextOf(file)).stem();
        // A list with a/body.glb and b/body.png would give the key body twice, so such files need
        // an object that names their keys.
        if (!keyed.try_emplace(key, TextOf(file)).second)
            throw Error("two files are named {}", key);
    }
    return keyed;
}

class Compiler {
public:
    explicit Compiler(const Locate& locate) : locate_(locate) {}

    // The checks wait until both passes are done, so a rule can look at rows from any source. The
    // results are moved out at the end, so a Compiler serves for one call.
    Catalog Compile(std::span<const Source> sources) {
        // Assets come first, since a row of a config table may name any of them.
        for (const Source& source : sources) AddAssets(source);
        for (const Source& source : sources) AddTables(source);
        for (const Added& added : added_) {
            At(added.place, [&] { CheckRow(*added.row, *added.resources, tables_); });
        }
        return {tables_.Serialize(), std::move(assets_), std::move(warnings_)};
    }

private:
    // A row to be checked at the end. The pointers lead into tables_, so its rows must stay where
    // they are while others are added.
    struct Added {
        std::string place;
        const pb::Message* row;
        // A config row has no resources, so the empty default instance stands in and the pointer
        // is never null.
        const ::Asset::AssetResourceInfo* resources =
            &::Asset::AssetResourceInfo::default_instance();
    };

    static void At(const std::string& place, const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& error) {
            throw Error("{}: {}", place, error.what());
        }
    }

    static SourceFile Read(const Source& source) {
        SourceFile file;
        At(source.path, [&] { file = ReadStrictly<SourceFile>(source.json); });
        return file;
    }

    /// Notes that `place` has `what`, which no other may.
    void Claim(const std::string& what, const std::string& place) {
        // The first claim stays in the map, so a duplicate is reported with the place of the
        // earlier one. The text includes the kind of thing claimed, so an id and a pid may look
        // alike.
        const auto [claim, first] = claims_.try_emplace(what, place);
        if (!first) throw Error("{} is also that of {}", what, claim->second);
    }

    void AddAssets(const Source& source) {
        const SourceFile file = Read(source);
        for (int index = 0; const Json& asset : file.assets) {
            const std::string place = fmt::format("{}: assets[{}]", source.path, index++);
            Json whole = file.defaults;
            // Objects are merged member by member, a list replaces the default list whole, and a
            // null removes the default.
            whole.merge_patch(asset);
            At(place, [&] { AddAsset(std::move(whole), source.path, place); });
        }
    }

    void AddAsset(Json json, const std::string& path, const std::string& place) {
        AssetSource asset = TakeAssetKeys(json);
        ::Asset::AssetType type;
        if (asset.id.empty()) throw Error("it needs an id");
        if (!::Asset::AssetType_Parse("AssetType_" + asset.type, &type)) {
            throw Error("\"{}\" is not a type of asset", asset.type);
        }
        const std::int64_t pid = asset.pid.value_or(PidFor(asset.id));
        Claim("the id " + asset.id, place);
        Claim(fmt::format("the pid {}", pid), place);
        // Noted before the row is read, so the row may name its own asset, or an earlier one, as
        // "@id".
        pids_[asset.id] = pid;

        auto& entry = tables_.AddRow<::Asset::AssetList>();
        entry.set_pid(pid);
        entry.set_asset_id(asset.id);

        auto& resources = tables_.AddRow<::Asset::AssetResourceList>();
        resources.set_pid(pid);
        resources.set_asset_type(type);
        FillResources(asset, path, resources);

        pb::Message& row = tables_.AddRow(asset.type + "List");
        json["pid"] = pid;
        // The defaults go in first and the source's values overwrite them. That holds for single
        // fields only: a repeated field would gain the values of both.
        ReadRow(RowDefaults(type), row, pids_);
        ReadRow(json, row, pids_);
        CompleteRow(row);
        added_.push_back({place, &row, &resources});

        Json listed = {{"asset_id", asset.id},
                       {"pid", pid},
                       {"type", asset.type},
                       {"name", resources.asset_name()}};
        // Copied before the menus and the card are set, so the two entries share only id, pid,
        // type and name.
        Json gift = listed;
        if (auto& card = asset.card) {
            if (!card->thumb.empty()) card->thumb = locate_(path, card->thumb);
            const auto* prop = dynamic_cast<const ::Asset::Prop*>(&row);
            const bool furniture =
                prop && prop->prop_type_info().prop_type() == ::Asset::PropTypeNew_Furniture;
            if (furniture && card->thumb.empty() && !card->menus.empty()) {
                warnings_.push_back(fmt::format(
                    "{}: the card of {} has no thumb, so its menus show it blank: draw one with "
                    "scripts/draw-prop-cards",
                    place, asset.id));
            }
            listed["menus"] = card->menus;
            listed["card"] = MakeCard(*card, asset.id, type);
        }
        assets_.push_back(std::move(listed));
        if (auto& card = asset.giftCard) {
            if (!card->thumb.empty()) card->thumb = locate_(path, card->thumb);
            gift["menus"] = card->menus;
            gift["card"] = MakeCard(*card, asset.id, type);
            assets_.push_back(std::move(gift));
        }
    }

    void FillResources(const AssetSource& asset, const std::string& path,
                       ::Asset::AssetResourceInfo& resources) const {
        const auto files = KeyedFiles(asset.files);
        if (files.empty()) throw Error("it needs files");
        for (const auto& [key, file] : files) resources.add_keys(key);

        // Without levels, one null entry stands for a single level that uses the files as they
        // are.
        for (const Json& level : asset.levels.empty() ? std::vector<Json>(1) : asset.levels) {
            // A level starts from a copy of the files and may change only the paths of keys
            // already there, so its paths keep the order of the keys: the path at place n belongs
            // to key n. With the files body and skin, a level that gives only skin yields the
            // common body path, then its own skin path.
            auto paths = files;
            for (const auto& [key, file] : KeyedFiles(level)) {
                if (!paths.contains(key)) throw Error("levels: \"{}\" is not among its files", key);
                paths[key] = file;
            }
            auto& addresses = *resources.add_levels();
            for (const auto& [key, file] : paths) addresses.add_path(locate_(path, file));
        }
        for (const std::string& sound : asset.audio) resources.add_audio_list(locate_(path, sound));
        // Key 0 exists, since an asset without files was refused above.
        resources.set_asset_name(asset.name.empty() ? resources.keys(0) : asset.name);
        resources.set_min_version(asset.minVersion);
    }

    void AddTables(const Source& source) {
        for (const SourceFile file = Read(source); const auto& [table, rows] : file.tables) {
            for (int index = 0; const Json& json : rows) {
                const std::string place = fmt::format("{}: {}[{}]", source.path, table, index++);
                At(place, [&] { AddConfigRow(table, json, place); });
            }
        }
    }

    void AddConfigRow(const std::string& table, const Json& json, const std::string& place) {
        // The prefix keeps a config row out of a table such as PropList, whose rows come from
        // AddAsset.
        if (!table.starts_with("Tb")) throw Error("{} is not a config table", table);
        pb::Message& row = tables_.AddRow(table);
        ReadRow(json, row, pids_);
        added_.push_back({place, &row});

        // The field declared first is taken as the key. It must be an int32 or an int64, since a
        // reflection getter has to match its field's type.
        const pb::FieldDescriptor* key = row.GetDescriptor()->field(0);
        const bool wide = key->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT64;
        const pb::Reflection& access = *row.GetReflection();
        Claim(fmt::format("the key {} of {}",
                          wide ? access.GetInt64(row, key) : access.GetInt32(row, key), table),
              place);
    }

    const Locate& locate_;
    TableSet tables_;
    Json assets_ = Json::array();
    std::vector<std::string> warnings_;
    StringMap<std::int64_t> pids_;
    StringMap<std::string> claims_;
    std::vector<Added> added_;
};

}  // namespace

Catalog CompileCatalog(std::span<const Source> sources, const Locate& locate) {
    return Compiler(locate).Compile(sources);
}

}  // namespace tables
