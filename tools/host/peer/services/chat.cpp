// The host's one-to-one chat page over the scene "PrivateChatScene": after each resume it starts
// the chat with its friend and hands over the conversation's stored actions; the keyboard and the
// panels change the framing; and the server's friendship news reaches it as friend updates.

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kChatScene[] = "PrivateChatScene";
constexpr char kDefaultFriend[] = "10002";
constexpr int kFriendUpdated = 3;

/// What the chat pages keep: whether they hold the start back, and each conversation's stored
/// actions, by the friend's id.
struct ChatPages {
    bool hold = false;
    std::map<std::string, Json> stored;
};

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

void StartChat(Phone& phone, const std::string& friendId) {
    const Json record = UserRecord(phone, friendId);
    const Json& background = Member(Member(record, "friends"), "background_img3d");
    phone.CallLibrary(
        "InteractiveZoneService/StartPrivateChat",
        {{"privateChatId", friendId},
         {"chatFriend", {{"userId", friendId}, {"accountState", 0}}},
         {"cameraParam", CameraParam(0)},
         {"chatBackGround", {{"bgId", Text(background)}, {"bgPath", ""}, {"bgOwnerId", friendId}}}},
        [&phone, friendId](const Reply&) {
            const auto& stored = phone.State<ChatPages>().stored;
            const auto found = stored.find(friendId);
            const Json actions = found == stored.end() ? Json::array() : found->second;
            phone.CallLibrary("InteractiveZoneService/PlayPrivateChatEvent", Dump(actions));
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

const Topic kChat([](Phone& phone) {
    phone.pages.OnResumed([&](const PageStack::Page& page) {
        if (page.name != kChatScene || phone.State<ChatPages>().hold) return;
        StartChat(phone, FriendOf(page));
    });

    // {"type": 0 to 4}: the keyboard or a panel opens or closes under the chat.
    phone.services.Command("framing", [&](const Json& params) {
        phone.CallLibrary("InteractiveZoneService/ChangePrivateChatCameraFov",
                          {{"cameraParam", CameraParam(params.value("type", 0))}});
    });
    phone.services.Command("fire", [&](const Json& params) { ChangeFire(phone, params); });
    // {"hold": true}: the chat pages no longer start the chat by themselves.
    phone.services.Command("chat_hold", [&](const Json& params) {
        phone.State<ChatPages>().hold = params.value("hold", true);
    });
    // {"userid", "actions": [...]}: the conversation's stored actions.
    phone.services.Command("chat_store", [&](const Json& params) {
        phone.State<ChatPages>().stored[Text(params, "userid")] = Member(params, "actions");
    });
});

}  // namespace
}  // namespace host
