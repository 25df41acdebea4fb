// Group chats, and the apartment that each of them has.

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

    phone.services.Serve("GroupChatInfoService/inviteToMiniGroup", [&](const Call& call) {
        if (!phone.Sample("groups").contains(Text(call.params, "groupid"))) {
            throw Refusal(kNoSuchGroup, "群不存在");
        }
        return Json(nullptr);
    });
});

}  // namespace
}  // namespace host
