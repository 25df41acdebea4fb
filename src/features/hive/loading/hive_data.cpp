/*
 * Supplies hive room records from two sources in one shape: a template parsed from built-in text
 * and the server's answer for a group. The request turns a bad answer or an unreadable record into
 * an error in the reply, so callers check the reply instead of catching `JsonError`. `UsableRooms`
 * then thins a list to records that can be built and told apart.
 */
#include "features/hive/loading/hive_data.h"

#include <set>

#include "bridge/http_request.h"
#include "bridge/server_paths.h"

namespace diorama {

namespace {

// Every "object_id" is empty; the room ids are filled in per slot.
constexpr char kRoomTemplate[] = R"({
    "space_info": {
        "space_common": {
            "background": {"object_id": "", "asset_id": "DefaultBackground",
                           "color": {"r": 215, "g": 215, "b": 215, "a": 215}},
            "climate": {"object_id": "", "asset_id": "196074434229068115"},
            "light": [{"object_id": "", "asset_id": "209061255602958337"}],
            "bgm": null
        },
        "sf_space": {
            "space_id": "",
            "all_furniture_infos": [],
            "block_infos": [{
                "object_id": "", "index": 0, "position": {"x": 0, "y": 0, "z": 0},
                "wall_left": {"object_id": "", "asset_id": "201151034889007109",
                              "color": {"r": 229, "g": 229, "b": 229, "a": 255},
                              "ornament_info": null},
                "wall_right": {"object_id": "", "asset_id": "201151034889007110",
                               "color": {"r": 229, "g": 229, "b": 229, "a": 255},
                               "ornament_info": null},
                "floor": {"object_id": "", "asset_id": "201151035077750821",
                          "color": {"r": 229, "g": 229, "b": 229, "a": 255}}
            }],
            "user_avatar_infos": [],
            "data_version": 3, "min_code_version": 3, "min_api_version": ""
        }
    },
    "space_cfg": {"snapshot": ""}
})";

// `CreateSpaceModel` takes the first of these rooms, so the count must stay above zero.
constexpr int kTemplateRooms = 6;

}  // namespace

std::vector<Ref<ZoneInfoModel>> UsableRooms(const std::vector<Ref<ZoneInfoModel>>& list) {
    std::vector<Ref<ZoneInfoModel>> rooms;
    std::set<std::string> seen;
    for (const auto& entry : list) {
        // Checked before the id is noted, so a record without a document does not shut out a later
        // complete one with the same id.
        if (!entry || !entry->space_info || !entry->space_info->sf_space) continue;
        const auto& id = entry->space_info->sf_space->SpaceId;
        // Records without an id share one key, so only the first of them stays: A, B, A, none,
        // none gives A, B, none.
        if (!seen.insert(id.value_or("")).second) continue;
        rooms.push_back(entry);
    }
    return rooms;
}

Ref<HiveInfoModel> HiveRoomTemplate() {
    // Nothing is cached: each call builds new records, which callers change without affecting one
    // another.
    const Json room = Json::parse(kRoomTemplate);
    Json list = Json::array();
    for (int i = 0; i < kTemplateRooms; ++i) list.push_back(room);
    return FromJson<Ref<HiveInfoModel>>(Json{{"space_list", std::move(list)}});
}

Task<HiveDataReply> HiveZoneLoadAbility::LoadHiveData(std::string groupId, std::string userIds) {
    const auto reply = co_await HttpRequest::HttpGetRequest(
        ServerPath::kGetHive, {{"group_id", groupId}, {"space_id_list", userIds}});
    const auto record = reply->TryResultAs<Json>();
    if (!record || !record->is_object()) {
        RemoteError error = reply->Error();
        // An answer can lack an object and still carry code 0; -1 keeps that from passing as
        // success.
        if (error.code == 0) error.code = -1;
        co_return HiveDataReply{nullptr, std::move(error)};
    }
    try {
        co_return HiveDataReply{FromJson<Ref<HiveInfoModel>>(*record), {}};
    } catch (const JsonError& failure) {
        // An object whose members do not fit the record also ends as code -1, with the reader's
        // message.
        co_return HiveDataReply{nullptr, {.code = -1, .msg = failure.what()}};
    }
}

}  // namespace diorama
