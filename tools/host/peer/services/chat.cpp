// The host's one-to-one chat page over the scene "PrivateChatScene": after each resume it starts
// the chat with its friend and hands over the conversation's stored actions; the keyboard and the
// panels change the framing; and the server's friendship news reaches it as friend updates. Either
// side can send actions, the friend can type and come and go, and the user can replay or cancel an
// older message. The user's own private messages come back to the scene as the server relays them.

#include <algorithm>

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kChatScene[] = "PrivateChatScene";
constexpr char kDefaultFriend[] = "10002";
constexpr int kFriendUpdated = 3;

/// What the chat pages keep: whether they hold the start back, each conversation's stored
/// actions, by the friend's id: the sample ones, then every stored action sent in it, and the
/// framing that a page asked for before its chat was shown, which goes with the chat's start.
struct ChatPages {
    bool hold = false;
    bool loaded = false;
    std::map<std::string, Json> stored;
    int items = 0;
    std::string framedContainer;
    int framing = 0;
};

ChatPages& Pages(Phone& phone) {
    ChatPages& pages = phone.State<ChatPages>();
    if (pages.loaded) return pages;
    pages.loaded = true;
    for (const auto& [friendId, actions] : phone.Sample("chats").items()) {
        pages.stored.emplace(friendId, actions);
    }
    return pages;
}

/// The conversation a command names, the sample friend's by default.
std::string FriendParam(const Json& params) {
    const std::string friendId = Text(params, "userid");
    return friendId.empty() ? kDefaultFriend : friendId;
}

/// The stored action of that item in the conversation, or null.
Json StoredItem(Phone& phone, const std::string& friendId, const std::string& itemId) {
    const Json& actions = Pages(phone).stored[friendId];
    for (const Json& action : actions) {
        if (Text(action, "itemId") == itemId) return action;
    }
    throw std::runtime_error("the conversation has no item \"" + itemId + '"');
}

/// {"from": "me" or "friend", "assetId", "stored" (true), "itemId", "menuType", "userid"}: an
/// action sent in the conversation, relayed to both sides; a stored one is kept.
void SendAction(Phone& phone, const Json& params) {
    ChatPages& pages = Pages(phone);
    const std::string friendId = FriendParam(params);
    const bool mine = params.value("from", std::string("me")) != "friend";
    const std::string sender = mine ? MyUserId(phone) : friendId;
    std::string itemId = Text(params, "itemId");
    if (itemId.empty()) itemId = "i" + std::to_string(++pages.items);
    const std::string assetId = Text(params, "assetId");
    const bool stored = params.value("stored", true);
    const Json content = {{"itemId", itemId},
                          {"assetId", assetId},
                          {"actionType", "0"},
                          {"operateId", ""},
                          {"conversationType", "1"},
                          {"showName", Text(params, "showName")},
                          {"count", 1},
                          {"menuType", params.value("menuType", 0)}};
    if (stored) {
        pages.stored[friendId].push_back({{"senderUserId", sender},
                                          {"itemId", itemId},
                                          {"assetId", assetId},
                                          {"showName", Text(params, "showName")},
                                          {"actionDesc", ""},
                                          {"thumbPath", ""},
                                          {"operateId", ""},
                                          {"count", 1}});
    }
    phone.SendIm({{"objectName", stored ? "QX:ActiveAction" : "QX:NotStoredActiveAction"},
                  {"senderUserId", sender},
                  {"targetId", friendId},
                  {"conversationType", 1},
                  {"content", content}});
}

/// A message of the friend's with no action in it.
void SendFriendSignal(Phone& phone, const Json& params, const char* objectName, Json content) {
    const std::string friendId = FriendParam(params);
    Json envelope = {{"objectName", objectName},
                     {"senderUserId", friendId},
                     {"targetId", friendId},
                     {"conversationType", 1}};
    if (!content.is_null()) envelope["content"] = std::move(content);
    phone.SendIm(std::move(envelope));
}

/// A page's parameters as JSON, whether they were given as an object or as its text.
Json ParamsOf(const PageStack::Page& page) {
    if (!page.params.is_string()) return page.params;
    return Json::parse(page.params.get<std::string>(), nullptr, false);
}

std::string FriendOf(const PageStack::Page& page) {
    const std::string friendId = Text(ParamsOf(page), "userId");
    return friendId.empty() ? kDefaultFriend : friendId;
}

Json CameraParam(int type) {
    return {{"cameraFovType", type},
            {"chatAreaHeightMax", 1392},
            {"chatAreaHeightMin", 768},
            {"keyboardHeight", type == 1 ? 816 : 0}};
}

bool IsOpen(const Phone& phone, const std::string& containerId) {
    return std::ranges::any_of(phone.pages.Pages(), [&](const PageStack::Page& page) {
        return page.containerId == containerId;
    });
}

/// Whether the library shows the scene of the page in that container: a page that has closed, or
/// that another has covered, has had its scene taken away.
bool IsShown(const Phone& phone, const std::string& containerId) {
    return IsOpen(phone, containerId) && phone.pages.Shown() == containerId;
}

/// Starts the chat of the page in that container, and then plays its stored actions if the page is
/// still shown: one closed or covered meanwhile has lost its scene, and so has one that closes or
/// is covered before the actions arrive, whose refusal of them is no fault. A covered page starts
/// its chat again, with its actions, when it is shown again.
void StartChat(Phone& phone, const std::string& friendId, const std::string& containerId) {
    ChatPages& pages = Pages(phone);
    const int framing = pages.framedContainer == containerId ? pages.framing : 0;
    pages.framedContainer.clear();
    const Json record = UserRecord(phone, friendId);
    const Json& background = Member(Member(record, "friends"), "background_img3d");
    phone.CallLibrary(
        "InteractiveZoneService/StartPrivateChat",
        {{"privateChatId", friendId},
         {"chatFriend", {{"userId", friendId}, {"accountState", 0}}},
         {"cameraParam", CameraParam(framing)},
         {"chatBackGround", {{"bgId", Text(background)}, {"bgPath", ""}, {"bgOwnerId", friendId}}}},
        [&phone, friendId, containerId](const Reply&) {
            if (!IsShown(phone, containerId)) return;
            const auto& stored = Pages(phone).stored;
            const auto found = stored.find(friendId);
            const Json actions = found == stored.end() ? Json::array() : found->second;
            phone.CallLibrary("InteractiveZoneService/PlayPrivateChatEvent", Dump(actions),
                              [&phone, containerId](const Reply& played) {
                                  if (played.Ok() || !IsShown(phone, containerId)) return;
                                  phone.Fail(
                                      "the library failed "
                                      "InteractiveZoneService/PlayPrivateChatEvent: " +
                                      played.msg);
                              });
        });
}

/// {"userid", "fire_status", "background_img3d"}: the server's news of a friendship.
void ChangeFire(Phone& phone, const Json& params) {
    const std::string userId = Text(params, "userid");
    for (Json& user : phone.Sample("users")) {
        if (Text(user["userinfos"], "userid") != userId) continue;
        Json& friends = user["friends"];
        for (const char* key : {"fire_status", "background_img3d"}) {
            if (params.contains(key)) friends[key] = Text(params, key);
        }
        return phone.SendEvent("FriendService.modifyFriend",
                               {{"type", kFriendUpdated},
                                {"userIds", Json::array({userId})},
                                {"infos", Json::array({UserRecord(phone, userId)})}});
    }
    throw std::runtime_error("there is no user \"" + userId + '"');
}

/// {"conversationType", "targetId", "messageType", "messageContent"}: the user's own private
/// message, which the server hands back to every IM slot as it would to the user's other devices. A
/// stored action is kept in its conversation.
void EchoMessage(Phone& phone, const Json& params) {
    const std::string friendId = Text(params, "targetId");
    const std::string objectName = Text(params, "messageType");
    const Json& content = Member(params, "messageContent");
    if (objectName == "QX:ActiveAction" && content.is_object()) {
        Pages(phone).stored[friendId].push_back({{"senderUserId", MyUserId(phone)},
                                                 {"itemId", Text(content, "itemId")},
                                                 {"assetId", Text(content, "assetId")},
                                                 {"showName", Text(content, "showName")},
                                                 {"actionDesc", Text(content, "actionDesc")},
                                                 {"thumbPath", ""},
                                                 {"operateId", Text(content, "operatedId")},
                                                 {"count", 1}});
    }
    phone.SendIm({{"objectName", objectName},
                  {"senderUserId", MyUserId(phone)},
                  {"targetId", friendId},
                  {"conversationType", Member(params, "conversationType")},
                  {"content", content}});
}

/// The remark page's save: the friend's note name is what its field holds, empty for none, and the
/// library hears of the friend's new record as the server's friend update. Closes the page.
void SaveRemark(Phone& phone, const Json& params, const std::string& typed) {
    const std::string userId = Text(params, "userid");
    for (Json& user : phone.Sample("users")) {
        if (Text(user["userinfos"], "userid") != userId) continue;
        user["friends"]["notename"] = typed;
        phone.SendEvent("FriendService.modifyFriend",
                        {{"type", kFriendUpdated},
                         {"userIds", Json::array({userId})},
                         {"infos", Json::array({UserRecord(phone, userId)})}});
        phone.Show("toast", "备注已修改");
        return phone.pages.Close();
    }
    throw std::runtime_error("there is no friend \"" + userId + '"');
}

const Topic kChat([](Phone& phone) {
    phone.services.Serve("UnityImService/unitySendMessage", [&](const Call& call) {
        // The message goes out as a phone sends it, with no toast.
        phone.Show("im", "sent", call.params);
        EchoMessage(phone, call.params);
        return Json();
    });
    // The pages that the tips over the chat's avatars open.
    phone.pages.AddRoute("remarkFriend_page",
                         {.title = "修改备注",
                          .choices =
                              [&](const Json& params) {
                                  return std::vector<PageChoice>{
                                      {"保存", [&phone, params](const std::string& typed) {
                                           SaveRemark(phone, params, typed);
                                       }}};
                              },
                          .field = "给好友起个备注名",
                          .typed = [](const Json& params) { return Text(params, "notename"); }});
    phone.pages.AddRoute("profile_page", {.title = "个人主页"});

    phone.pages.OnResumed([&](const PageStack::Page& page) {
        if (page.name != kChatScene || Pages(phone).hold) return;
        StartChat(phone, FriendOf(page), page.containerId);
    });

    // {"type": 0 to 4}: the keyboard or a panel opens or closes under the chat.
    // The chat serves no framing before the library has shown its page, so the page keeps it.
    phone.services.Command("framing", [&](const Json& params) {
        const int type = params.value("type", 0);
        const auto& open = phone.pages.Pages();
        if (!open.empty() && open.back().name == kChatScene &&
            open.back().containerId != phone.pages.Shown()) {
            Pages(phone).framedContainer = open.back().containerId;
            Pages(phone).framing = type;
            return;
        }
        phone.CallLibrary("InteractiveZoneService/ChangePrivateChatCameraFov",
                          {{"cameraParam", CameraParam(type)}});
    });
    phone.services.Command("fire", [&](const Json& params) { ChangeFire(phone, params); });
    // {"hold": true}: the chat pages no longer start the chat by themselves.
    phone.services.Command(
        "chat_hold", [&](const Json& params) { Pages(phone).hold = params.value("hold", true); });
    // {"userid", "actions": [...]}: the conversation's stored actions.
    phone.services.Command("chat_store", [&](const Json& params) {
        Pages(phone).stored[Text(params, "userid")] = Member(params, "actions");
    });
    phone.services.Command("chat_action", [&](const Json& params) { SendAction(phone, params); });
    // {"userid"}: the friend is active in the conversation.
    phone.services.Command("chat_status", [&](const Json& params) {
        SendFriendSignal(phone, params, "QX:ConversationStatus", nullptr);
    });
    // {"actionType": "1"}: the friend's passive action.
    phone.services.Command("chat_passive", [&](const Json& params) {
        SendFriendSignal(
            phone, params, "QX:PassiveAction",
            {{"actionType",
              params.is_object() ? params.value("actionType", std::string("1")) : "1"}});
    });
    // {"actionType": "QX:TxtMsg", "QX:VcMsg", "QX:PhotoMsg", "QX:ImgMsg" or "QX:End"}.
    phone.services.Command("chat_typing", [&](const Json& params) {
        phone.CallLibrary("InteractiveZoneService/ChatInputStateChange",
                          {{"actionType", Text(params, "actionType")}});
    });
    // {"itemId", "userid"}: the user taps an older message, which is acted out again.
    phone.services.Command("chat_replay", [&](const Json& params) {
        const std::string friendId = FriendParam(params);
        const Json item = StoredItem(phone, friendId, Text(params, "itemId"));
        Json content = {
            {"itemId", Text(item, "itemId")},     {"assetId", Text(item, "assetId")},
            {"showName", Text(item, "showName")}, {"operateId", Text(item, "operateId")},
            {"count", item.value("count", 1)},    {"sendUserId", Text(item, "senderUserId")}};
        phone.pages.SendMessage("avatarPlayOldMessage", std::move(content));
    });
    // {"itemId", "userid"}: the user cancels what an older message started.
    phone.services.Command("chat_cancel", [&](const Json& params) {
        const std::string friendId = FriendParam(params);
        const Json item = StoredItem(phone, friendId, Text(params, "itemId"));
        phone.pages.SendMessage(
            "avatarCancelPlayOldMessage",
            {{"sendUserId", Text(item, "senderUserId")}, {"assetId", Text(item, "assetId")}});
    });
});

}  // namespace
}  // namespace host
