// The personal zones' server: each user's room, who is online in it and who has visited, and the
// refusals that a room can be answered with.

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

/// "30442" for a user who has no room, unless a scenario has refused it otherwise.
constexpr int kNotCreated = 30442;
constexpr int kNotOwner = 30401;
constexpr int kOnline = 1;

/// Who is in which zone now, how often each was visited, and how far the appeals of bans are.
struct ZoneVisits {
    std::map<std::string, std::set<std::string>> online;
    std::map<std::string, int> visits;
    std::map<std::string, int> appeals;  ///< 1 while one is being reviewed.
};

Json& Rooms(Phone& phone) {
    return phone.Sample("rooms");
}

/// The zone record of `spaceId`, or the refusal that stands in its place.
Json ZoneRecord(Phone& phone, const std::string& spaceId) {
    if (spaceId.empty()) throw Refusal(-1, "缺少空间id");
    const Json& rooms = Rooms(phone);
    const auto room = rooms.find(spaceId);
    if (room == rooms.end()) throw Refusal(kNotCreated, "空间未创建");
    if (const Json& refusal = Member(*room, "refusal"); refusal.is_object()) {
        throw Refusal(refusal.value("code", -1), Text(refusal, "msg"));
    }
    if (!room->contains("space_info")) throw Refusal(kNotCreated, "空间未创建");
    Json record = *room;
    record.erase("refusal");
    return record;
}

/// {"userid", "code", "msg"}: from now on that user's zone is answered with this refusal.
void Refuse(Phone& phone, const Json& params) {
    const std::string userId = Text(params, "userid");
    Json& room = Rooms(phone)[userId];
    room["refusal"] = {{"code", params.value("code", -1)}, {"msg", Text(params, "msg")}};
}

const Topic kZone([](Phone& phone) {
    ServiceTable& services = phone.services;
    constexpr std::string_view kZonePath = "api/proxy/userspace/zone/";

    for (const char* action : {"get_space", "get_space_by_op"}) {
        services.Get(std::string(kZonePath) + action, [&](const Call& call) {
            return ZoneRecord(phone, Text(call.params, "space_id"));
        });
    }

    services.Post(std::string(kZonePath) + "on_off_line", [&](const Call& call) {
        const std::string spaceId = Text(call.params, "space_id");
        auto& online = phone.State<ZoneVisits>().online[spaceId];
        if (call.params.value("opt_type", 0) == kOnline) {
            online.insert(MyUserId(phone));
        } else {
            online.erase(MyUserId(phone));
        }
        return Json::object();
    });

    services.Post(std::string(kZonePath) + "visit_upload", [&](const Call& call) {
        const std::string spaceId = Text(call.params, "space_id");
        if (spaceId == MyUserId(phone)) throw Refusal(-1, "不能访问自己的空间");
        ++phone.State<ZoneVisits>().visits[spaceId];
        return Json::object();
    });

    // Clears a banned room: its furniture goes back to the bag, and the ban is lifted. Like a
    // saved decoration, the cleared room is kept with the server's data.
    services.Post(std::string(kZonePath) + "space_reset", [&](const Call& call) {
        const std::string spaceId = Text(call.params, "space_id");
        if (spaceId != MyUserId(phone)) throw Refusal(kNotOwner, "只有房主可以清除空间");
        Json& rooms = Rooms(phone);
        const auto room = rooms.find(spaceId);
        if (room == rooms.end() || !room->contains("space_info")) {
            throw Refusal(kNotCreated, "空间未创建");
        }
        room->erase("refusal");
        (*room)["space_info"]["sf_space"]["all_furniture_infos"] = Json::array();
        phone.Keep("rooms");
        return Json::object();
    });

    services.Get("api/proxy/user/user/report/getappealstatus", [&](const Call& call) {
        const auto& appeals = phone.State<ZoneVisits>().appeals;
        const auto appeal = appeals.find(Text(call.params, "object_id"));
        return Json{{"appeal_status", appeal != appeals.end() ? appeal->second : 0}};
    });

    phone.pages.AddRoute("appeal_page", {.title = "申诉"});
    // A user's half profile, which the zone's avatar panel opens.
    phone.pages.AddRoute("half_profile", {.title = "资料卡"});

    services.Command("zone_refuse", [&](const Json& params) { Refuse(phone, params); });
    services.Command("zone_accept", [&](const Json& params) {
        Rooms(phone)[Text(params, "userid")].erase("refusal");
    });
    // {"userid", "appeal_status"}: 1 while the user's appeal of a ban is being reviewed.
    services.Command("zone_appeal", [&](const Json& params) {
        phone.State<ZoneVisits>().appeals[Text(params, "userid")] =
            params.value("appeal_status", 0);
    });
});

}  // namespace
}  // namespace host
