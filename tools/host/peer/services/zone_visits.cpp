// What a visit to a personal zone asks of the server beyond the room itself: the friends who are
// online for the owner's list, and the room's cover and examine pictures.

#include "host/peer/page_view.h"
#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kZoneScene[] = "SpaceScene";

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

/// The owner's list of friends online, which the zone hands over ("onlineListShow") and folds or
/// hides again; it shows over that zone alone.
struct OnlineStrip {
    Json list = Json::array();
    std::string container;
};

/// A tap on a friend of the list brings that friend's avatar into the room.
void PickOnline(Phone& phone, std::size_t index) {
    OnlineStrip& strip = phone.State<OnlineStrip>();
    for (std::size_t i = 0; i < strip.list.size(); ++i)
        strip.list[i]["selected"] = i == index ? 1 : 0;
    phone.pages.SendMessage("onlineListChange", strip.list.at(index));
}

/// The list as a strip over the zone: a button a friend, the one in the room marked. Its close
/// button folds it, which the zone hears as the list gone.
std::optional<PageView> OnlinePanel(Phone& phone) {
    const OnlineStrip& strip = phone.State<OnlineStrip>();
    if (strip.container.empty() || strip.container != TopSceneContainer(phone, kZoneScene))
        return std::nullopt;
    PageView view{.route = "online_friends",
                  .title = "在线好友",
                  .strip = true,
                  .side = true,
                  .close = [&phone] {
                      phone.State<OnlineStrip>() = {};
                      phone.pages.SendMessage("onlineListDisappear", Json::object(), {},
                                              "SpaceScene", PageStack::IfGone::kDrop);
                  }};
    view.lines.push_back(std::to_string(strip.list.size()) + " 位好友在线");
    for (std::size_t i = 0; i < strip.list.size(); ++i) {
        const Json& friendOnline = strip.list[i];
        std::string name = Text(friendOnline, "nickname");
        if (name.empty()) name = Text(friendOnline, "userid");
        view.choices.push_back({name, [&phone, i](const std::string&) { PickOnline(phone, i); },
                                Member(friendOnline, "selected") == 1});
    }
    return view;
}

const Topic kZoneVisits([](Phone& phone) {
    ServiceTable& services = phone.services;

    AddPanel(phone, [&phone] { return OnlinePanel(phone); });
    services.Listen("onlineListShow", [&](const Json& params) {
        const Json& list = Member(params, "online_list");
        phone.State<OnlineStrip>() = {list.is_array() ? list : Json::array(),
                                      TopSceneContainer(phone, kZoneScene)};
    });
    for (const char* hidden : {"onlineListFold", "onlineListHid"}) {
        services.Listen(hidden, [&](const Json&) { phone.State<OnlineStrip>() = {}; });
    }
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
    // The conversation with the partner that it names, as the phone's message page heads it.
    phone.pages.AddRoute("conversation_page",
                         {.title = "聊天", .describe = [&](const Json& params) {
                              const std::string partner = Text(params, "userid");
                              std::vector<std::string> lines;
                              if (Text(params, "previousPage") == kMatchPage)
                                  lines.emplace_back("匹配成功！打个招呼吧");
                              lines.push_back(partner.empty()
                                                  ? std::string("聊天对象不明")
                                                  : "和 " + NameOf(phone, partner) + " 的聊天");
                              return lines;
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
