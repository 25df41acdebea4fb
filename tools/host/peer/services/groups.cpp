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

constexpr int kWaiting = 3;
constexpr int kOfficial = 2;
constexpr int kDissolved = 21;

/// The group's record in the server's copy, or null after an error.
Json* GroupOf(Phone& phone, const Json& params) {
    const std::string groupId = Text(params, "groupid");
    Json& groups = phone.Sample("groups");
    if (!groups.contains(groupId)) {
        phone.Fail("there is no group " + groupId);
        return nullptr;
    }
    return &groups.at(groupId);
}

/// "userids": a list, or ids joined with ",".
std::vector<std::string> UserIdsOf(const Json& params) {
    std::vector<std::string> ids;
    const Json& list = Member(params, "userids");
    if (list.is_array()) {
        for (const Json& id : list) ids.push_back(Text(id));
        return ids;
    }
    std::stringstream joined(Text(list));
    for (std::string id; std::getline(joined, id, ',');) ids.push_back(id);
    return ids;
}

/// A group's message, as the IM server hands it to every device of its members.
void SendGroupIm(Phone& phone, const Json& group, const std::string& objectName,
                 const std::string& sender, Json content) {
    phone.SendIm({{"objectName", objectName},
                  {"senderUserId", sender.empty() ? Text(group, "owner_userid") : sender},
                  {"targetId", Text(group, "group_id")},
                  {"conversationType", 3},
                  {"content", std::move(content)}});
}

Json::iterator FindMember(Json& group, const std::string& userId) {
    Json& members = group["group_members"];
    return std::find_if(members.begin(), members.end(),
                        [&](const Json& member) { return Text(member, "userid") == userId; });
}

/// {"groupid", "userids"}: they join and wait in their trial stay, from now.
void Invite(Phone& phone, const Json& params) {
    Json* group = GroupOf(phone, params);
    if (!group) return;
    Json invites = Json::array();
    for (const std::string& userId : UserIdsOf(params)) {
        const Json user = UserRecord(phone, userId);
        if (user.is_null() || FindMember(*group, userId) != (*group)["group_members"].end()) {
            phone.Fail("user " + userId + " cannot join group " + Text(*group, "group_id"));
            continue;
        }
        const Json& info = Member(user, "userinfos");
        Json member = {{"userid", userId},
                       {"nickname", Member(info, "nickname")},
                       {"sex", Member(info, "sex")},
                       {"user_type", kWaiting},
                       {"join_time", phone.WallClock()},
                       {"is_on_duty", 0}};
        (*group)["group_members"].push_back(member);
        invites.push_back(std::move(member));
    }
    if (invites.empty()) return;
    SendGroupIm(phone, *group, "QX:GroupAdded", "",
                {{"invites", std::move(invites)}, {"group_type", "mini_group"}});
}

/// {"groupid", "userid"}: the waiting member is voted in.
void MakeOfficial(Phone& phone, const Json& params) {
    Json* group = GroupOf(phone, params);
    if (!group) return;
    const std::string userId = Text(params, "userid");
    const auto member = FindMember(*group, userId);
    if (member == (*group)["group_members"].end()) {
        phone.Fail("user " + userId + " is not in group " + Text(*group, "group_id"));
        return;
    }
    (*member)["user_type"] = kOfficial;
    SendGroupIm(phone, *group, "QX:GroupUpdateMember", "",
                {{"operatorId", userId}, {"type", "official"}});
}

/// {"groupid", "userids", "type"}: "quit", "kickoff" or "timeout".
void Remove(Phone& phone, const Json& params) {
    Json* group = GroupOf(phone, params);
    if (!group) return;
    const std::string type = Text(params, "type");
    Json removed = Json::array();
    std::string sender;
    for (const std::string& userId : UserIdsOf(params)) {
        const auto member = FindMember(*group, userId);
        if (member == (*group)["group_members"].end()) {
            phone.Fail("user " + userId + " is not in group " + Text(*group, "group_id"));
            continue;
        }
        removed.push_back({{"executeeId", userId}, {"executeeName", Member(*member, "nickname")}});
        (*group)["group_members"].erase(member);
        if (type == "quit") sender = userId;
    }
    if (removed.empty()) return;
    SendGroupIm(phone, *group, "QX:RemoveMember", sender,
                {{"removeMembers", std::move(removed)}, {"type", type}});
}

/// {"groupid"}: the group is no more; its record stays, dissolved.
void Dissolve(Phone& phone, const Json& params) {
    Json* group = GroupOf(phone, params);
    if (!group) return;
    (*group)["status"] = kDissolved;
    SendGroupIm(phone, *group, "QX:GroupDissolution", "", Json::object());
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

    // What the group's members do elsewhere: the record changes, so that "getGroupInfo" and
    // "get_hive" agree, and the group's message goes out.
    phone.services.Command("group_invite", [&](const Json& params) { Invite(phone, params); });
    phone.services.Command("group_official",
                           [&](const Json& params) { MakeOfficial(phone, params); });
    phone.services.Command("group_remove", [&](const Json& params) { Remove(phone, params); });
    phone.services.Command("group_dissolve", [&](const Json& params) { Dissolve(phone, params); });

    // The request to join a group; its closing tells the apartment, which shows the group again.
    phone.pages.AddRoute("min_group_join_edit_page",
                         {.onClose =
                              [&](const Json& params) {
                                  phone.SendEvent("kMinGroupJoinEditCloseNotification",
                                                  {{"groupId", Text(params, "groupId")}});
                                  return Json();
                              },
                          .title = "申请加入公寓",
                          .choices = ClosingChoice(phone, "提交申请")});
});

}  // namespace
}  // namespace host
