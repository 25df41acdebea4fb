// Group chats, and the apartment that each of them has.

#include <sstream>

#include "host/peer/topic.h"

namespace host {
namespace {

constexpr int kNoSuchGroup = 404;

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
