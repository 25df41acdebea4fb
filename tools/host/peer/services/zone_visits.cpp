// What a visit to a personal zone asks of the server beyond the room itself: the friends who are
// online for the owner's list, and the room's cover and examine pictures.

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr int kNotOwner = 30401;
/// The page under the conversation that a found match opens.
constexpr char kMatchPage[] = "PageInstantMatchLoading";

/// The friends of the signed-in user, as the online list shows them. "online_status" is a key that
/// the library does not know, and must hand back to the host as it came.
Json OnlineList(Phone& phone) {
    Json list = Json::array();
    for (const Json& user : phone.Sample("users")) {
        if (Member(Member(user, "friends"), "friends_status") != 1) continue;
        const Json& info = Member(user, "userinfos");
        list.push_back(WithAddresses(phone, Json{{"userid", Text(info, "userid")},
                                                 {"profile", Text(info, "profile")},
                                                 {"nickname", Text(info, "nickname")},
                                                 {"online_status", 1}}));
    }
    return list;
}

const Topic kZoneVisits([](Phone& phone) {
    ServiceTable& services = phone.services;
    constexpr std::string_view kZonePath = "api/proxy/userspace/zone/";

    services.Get(std::string(kZonePath) + "online_list", [&](const Call& call) {
        if (Text(call.params, "space_id") != MyUserId(phone)) {
            throw Refusal(kNotOwner, "只有房主可以查看在线好友");
        }
        return Json{{"online_list", OnlineList(phone)}};
    });

    // The owner's new cover: later visits see it in the room's record.
    services.Post(std::string(kZonePath) + "snapshot_upload", [&](const Call& call) {
        const std::string spaceId = Text(call.params, "space_id");
        if (spaceId != MyUserId(phone)) throw Refusal(kNotOwner, "只有房主可以更新封面");
        Json& room = phone.Sample("rooms")[spaceId];
        if (!room.contains("space_info")) throw Refusal(-1, "空间未创建");
        room["space_cfg"]["snapshot"] = Text(call.params, "snapshot");
        if (const Json& color = Member(call.params, "bg_color"); color.is_object()) {
            room["space_cfg"]["bg_color"] = color;
        }
        return Json::object();
    });

    // The pages that the visit page opens over the zone. The message board tells the zone when
    // it closes, which shows its panel again.
    phone.pages.AddRoute("conversation_page", {.title = "聊天", .heading = [](const Json& params) {
                                                   return Text(params, "previousPage") == kMatchPage
                                                              ? std::string("匹配成功！打个招呼吧")
                                                              : std::string();
                                               }});
    phone.pages.AddRoute("visitor_history_page", {.title = "访客记录"});
    phone.pages.AddRoute("view_intimacy_info", {.title = "亲密关系"});
    phone.pages.AddRoute("space_note_history_page",
                         {.onClose =
                              [&](const Json&) {
                                  phone.SendEvent("kSpaceNoteHistoryCloseNotification");
                                  return Json();
                              },
                          .title = "留言板"});
});

}  // namespace
}  // namespace host
