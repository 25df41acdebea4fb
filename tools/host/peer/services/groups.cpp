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

    phone.services.Serve("GroupChatInfoService/inviteToMiniGroup", [&](const Call& call) {
        if (!phone.Sample("groups").contains(Text(call.params, "groupid"))) {
            throw Refusal(kNoSuchGroup, "群不存在");
        }
        return Json(nullptr);
    });
});

}  // namespace
}  // namespace host
