// Group chats, and the apartment that each of them has.

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr int kNoSuchGroup = 404;
constexpr std::size_t kActivityPage = 5;

/// A page of the group's activities from the cursor on, each content with its author; the cursor
/// is where the next page begins, and -1 once no page follows.
Json ActivityPage(Phone& phone, const std::string& groupId, std::int64_t lastId) {
    const Json& all = phone.Sample("activities");
    const Json none = Json::array();
    const Json& activities = all.contains(groupId) ? all.at(groupId) : none;
    const std::size_t begin = static_cast<std::size_t>(std::max<std::int64_t>(lastId, 0));
    Json list = Json::array();
    for (std::size_t i = begin; i < activities.size() && list.size() < kActivityPage; ++i) {
        Json activity = activities[i];
        for (Json& record : activity["content_list"]["records"]) {
            const Json author = Member(UserRecord(phone, Text(record, "userid")), "userinfos");
            for (const char* key : {"userid", "nickname", "profile"}) {
                record["user_info"][key] = Member(author, key);
            }
        }
        list.push_back(WithAddresses(phone, std::move(activity)));
    }
    const std::size_t next = begin + list.size();
    return Json{{"last_id", next < activities.size() ? static_cast<std::int64_t>(next) : -1},
                {"list", std::move(list)}};
}

const Topic kGroups([](Phone& phone) {
    phone.services.Serve("GroupChatInfoService/getGroupInfo", [&](const Call& call) {
        const std::string groupId = Text(call.params, "groupid");
        const Json& groups = phone.Sample("groups");
        if (!groups.contains(groupId)) throw Refusal(kNoSuchGroup, "群不存在");
        return groups.at(groupId);
    });

    // One room record per id, in the order asked for; an id without a room gets none.
    phone.services.Get("api/proxy/userspace/zone/get_hive", [&](const Call& call) {
        const Json& rooms = phone.Sample("hive_rooms");
        Json list = Json::array();
        std::stringstream ids(Text(call.params, "space_id_list"));
        for (std::string id; std::getline(ids, id, ',');) {
            if (rooms.contains(id)) list.push_back(rooms.at(id));
        }
        return Json{{"space_list", std::move(list)}};
    });

    phone.services.Get("api/proxy/group/v3/get_group_activity_content_list", [&](const Call& call) {
        const std::string lastId = Text(call.params, "last_id");
        return ActivityPage(phone, Text(call.params, "group_id"),
                            std::strtoll(lastId.c_str(), nullptr, 10));
    });

    // The host's invitation sheet; here a notice that it was sent.
    phone.services.Serve("GroupChatInfoService/inviteToMiniGroup", [&](const Call& call) {
        const std::string groupId = Text(call.params, "groupid");
        if (!phone.Sample("groups").contains(groupId)) throw Refusal(kNoSuchGroup, "群不存在");
        phone.Show("notice", "已邀请好友加入公寓 " + groupId);
        return Json(nullptr);
    });

    // The request to join a group; its closing tells the apartment, which shows the group again.
    phone.pages.AddRoute("min_group_join_edit_page", {.onClose = [&](const Json& params) {
                             phone.SendEvent("kMinGroupJoinEditCloseNotification",
                                             {{"groupId", Text(params, "groupId")}});
                             return Json();
                         }});
});

}  // namespace
}  // namespace host
