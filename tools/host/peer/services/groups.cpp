// Group chats, and the apartment that each of them has.

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "host/peer/page_view.h"
#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kHiveScene[] = "HiveScene";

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

constexpr char kInviteSheet[] = "invite_friends_sheet";
/// The code of an invitation that the user let go of, with nobody picked.
constexpr int kInviteCancelled = -1;

std::string GroupName(Phone& phone, const std::string& groupId) {
    const Json& groups = phone.Sample("groups");
    const std::string name =
        groups.contains(groupId) ? Text(groups.at(groupId), "group_name") : std::string();
    return name.empty() ? "公寓 " + groupId : name;
}

/// The signed-in user's friends who are not in the group: whom the user may invite.
std::vector<std::string> Invitable(Phone& phone, const std::string& groupId) {
    Json& groups = phone.Sample("groups");
    Json* group = groups.contains(groupId) ? &groups.at(groupId) : nullptr;
    std::vector<std::string> ids;
    for (const Json& user : phone.Sample("users")) {
        if (Member(Member(user, "friends"), "friends_status") != 1) continue;
        const std::string id = Text(Member(user, "userinfos"), "userid");
        if (group && FindMember(*group, id) != (*group)["group_members"].end()) continue;
        ids.push_back(id);
    }
    return ids;
}

/// What the hive asks the host to show over it, each until it asks for it to go or the user puts
/// it away: the member card of the room in focus ("showGroupUser", stepped by "switchGroupUser"),
/// the group's details for a visitor ("showGroupDetails") and the friends to invite for an owner
/// alone ("showRecommendUsers"). Each shows over the apartment that asked for it.
struct HivePages {
    Json memberCard;
    Json details;
    Json recommended;
    std::string container;
};

bool OverItsHive(Phone& phone, const Json& shown) {
    const std::string top = TopSceneContainer(phone, kHiveScene);
    return !shown.is_null() && !top.empty() && phone.State<HivePages>().container == top;
}

void ShowHivePage(Phone& phone, Json HivePages::* which, const Json& params) {
    HivePages& pages = phone.State<HivePages>();
    const std::string container = TopSceneContainer(phone, kHiveScene);
    if (pages.container != container) pages = {.container = container};
    pages.*which = params.is_object() ? params : Json::object();
}

/// The card of the member whose room is in focus, with the way to that member's profile.
std::optional<PageView> MemberCard(Phone& phone) {
    const Json& card = phone.State<HivePages>().memberCard;
    if (!OverItsHive(phone, card)) return std::nullopt;
    const Json& ids = Member(card, "userIds");
    const Json& index = Member(card, "index");
    if (!ids.is_array() || !index.is_number_integer() || index.get<std::int64_t>() < 0 ||
        index.get<std::size_t>() >= ids.size()) {
        return std::nullopt;
    }
    const auto at = index.get<std::size_t>();
    const std::string userId = Text(ids[at]);
    const std::string groupId = Text(card, "groupId");
    PageView view{.route = "hive_member_card",
                  .title = NameOf(phone, userId),
                  .sheet = true,
                  .passThrough = true,
                  .close = [&phone] { phone.State<HivePages>().memberCard = nullptr; }};
    Json& groups = phone.Sample("groups");
    std::string role = "成员";
    if (groups.contains(groupId)) {
        Json& group = groups.at(groupId);
        if (Text(group, "owner_userid") == userId) {
            role = "主理人";
        } else if (const auto member = FindMember(group, userId);
                   member != group["group_members"].end()) {
            role = Member(*member, "user_type") == kWaiting ? "试住中" : "成员";
        }
    }
    view.lines.push_back(
        fmt::format("{} · {} · 第 {}/{} 间", role, GroupName(phone, groupId), at + 1, ids.size()));
    view.choices.push_back({"个人主页", [&phone, userId](const std::string&) {
                                phone.pages.OpenNative("profile_page", {{"userid", userId}},
                                                       [](const Reply&) {});
                            }});
    return view;
}

/// The group's details for one who is not in it: who lives there, and the way to ask to join.
std::optional<PageView> GroupDetails(Phone& phone) {
    const Json& details = phone.State<HivePages>().details;
    if (!OverItsHive(phone, details)) return std::nullopt;
    const std::string groupId = Text(details, "groupId");
    // Folded, as the hive asks for them ("isExpand" false), they are a bar across the top, which
    // leaves the rooms free.
    PageView view{.route = "hive_group_details",
                  .title = GroupName(phone, groupId),
                  .strip = true,
                  .close = [&phone] { phone.State<HivePages>().details = nullptr; }};
    const Json& groups = phone.Sample("groups");
    if (!groups.contains(groupId)) {
        view.lines.push_back("公寓不存在");
        return view;
    }
    const Json& group = groups.at(groupId);
    std::vector<std::string> names;
    for (const Json& member : Member(group, "group_members")) {
        names.push_back(NameOf(phone, Text(member, "userid")));
    }
    view.lines.push_back(fmt::format("{} 位成员: {}", names.size(), fmt::join(names, "、")));
    if (const std::string about = Text(group, "group_desc"); !about.empty()) {
        view.lines.push_back(about);
    }
    view.choices.push_back(
        {"申请加入",
         [&phone, groupId, source = Member(details, "applySource")](const std::string&) {
             phone.pages.OpenNative(
                 "min_group_join_edit_page",
                 {{"previousPage", ""}, {"groupId", groupId}, {"applySource", source}},
                 [](const Reply&) {});
         }});
    return view;
}

/// An invitation to the group for that friend, as the share of the group in a private message.
void InviteFriend(Phone& phone, const std::string& groupId, const std::string& userId) {
    phone.journal.Add({{"invited", userId}, {"groupid", groupId}});
    phone.Show("toast",
               fmt::format("已邀请{}加入{}", NameOf(phone, userId), GroupName(phone, groupId)));
}

/// The friends whom an owner alone in the group may invite, each a button.
std::optional<PageView> RecommendedUsers(Phone& phone) {
    const Json& recommended = phone.State<HivePages>().recommended;
    if (!OverItsHive(phone, recommended)) return std::nullopt;
    const std::string groupId = Text(recommended, "groupId");
    PageView view{.route = "hive_recommended_users",
                  .title = "邀请好友入住",
                  .sheet = true,
                  .passThrough = true,
                  .close = [&phone] { phone.State<HivePages>().recommended = nullptr; }};
    const std::vector<std::string> ids = Invitable(phone, groupId);
    if (ids.empty()) view.lines.push_back("好友都已入住");
    for (const std::string& id : ids) {
        if (view.choices.size() == 3) break;  // One row of them.
        view.choices.push_back({NameOf(phone, id), [&phone, groupId, id](const std::string&) {
                                    InviteFriend(phone, groupId, id);
                                }});
    }
    return view;
}

/// The sheet of "inviteToMiniGroup": the friends to invite, one button each. A pick invites that
/// friend and answers the call; back lets it go, as a call that failed.
struct InviteSheet {
    bool picked = false;
};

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

    phone.pages.AddRoute(
        kInviteSheet,
        {.onClose =
             [&](const Json&) {
                 if (!std::exchange(phone.State<InviteSheet>().picked, false)) {
                     throw Refusal(kInviteCancelled, "取消邀请");
                 }
                 return Json(nullptr);
             },
         .covers = false,
         .title = "邀请好友加入公寓",
         .choices =
             [&](const Json& params) {
                 const std::string groupId = Text(params, "groupid");
                 std::vector<PageChoice> choices;
                 for (const std::string& id : Invitable(phone, groupId)) {
                     choices.push_back(
                         {NameOf(phone, id), [&phone, groupId, id](const std::string&) {
                              InviteFriend(phone, groupId, id);
                              phone.State<InviteSheet>().picked = true;
                              phone.pages.Close();
                          }});
                 }
                 return choices;
             },
         .heading = [&](const Json& params) { return GroupName(phone, Text(params, "groupid")); },
         .listsParams = false});
    phone.services.ServeLate("GroupChatInfoService/inviteToMiniGroup",
                             [&](const Call& call, const ReplyHandler& respond) {
                                 const std::string groupId = Text(call.params, "groupid");
                                 if (!phone.Sample("groups").contains(groupId)) {
                                     throw Refusal(kNoSuchGroup, "群不存在");
                                 }
                                 phone.pages.OpenNative(kInviteSheet, call.params, respond);
                             });
    // {"userid"}: the user picks that friend on the invitation sheet.
    phone.services.Command("invite_pick", [&](const Json& params) {
        const auto& pages = phone.pages.Pages();
        if (pages.empty() || pages.back().name != kInviteSheet) {
            throw std::runtime_error("no invitation sheet is open");
        }
        InviteFriend(phone, Text(pages.back().params, "groupid"), Text(params, "userid"));
        phone.State<InviteSheet>().picked = true;
        phone.pages.Close();
    });

    AddPanel(phone, [&phone] { return MemberCard(phone); });
    AddPanel(phone, [&phone] { return GroupDetails(phone); });
    AddPanel(phone, [&phone] { return RecommendedUsers(phone); });
    phone.services.Listen("showGroupUser", [&](const Json& params) {
        ShowHivePage(phone, &HivePages::memberCard, params);
    });
    phone.services.Listen("switchGroupUser", [&](const Json& params) {
        Json& card = phone.State<HivePages>().memberCard;
        if (card.is_object()) card["index"] = Member(params, "index");
    });
    phone.services.Listen("showGroupDetails", [&](const Json& params) {
        ShowHivePage(phone, &HivePages::details, params);
    });
    phone.services.Listen("showRecommendUsers", [&](const Json& params) {
        ShowHivePage(phone, &HivePages::recommended, params);
    });
    phone.services.Listen("hidGroupUser",
                          [&](const Json&) { phone.State<HivePages>().memberCard = nullptr; });
    phone.services.Listen("hidGroupDetails",
                          [&](const Json&) { phone.State<HivePages>().details = nullptr; });
    phone.services.Listen("hidRecommendUsers",
                          [&](const Json&) { phone.State<HivePages>().recommended = nullptr; });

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
