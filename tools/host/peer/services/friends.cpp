// Other users, and who of them are friends.

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

// The event's "type" has its own scale, apart from the stored "friends_status": an ended
// friendship is stored as 0 but announced as 2.
constexpr int kFriendAdded = 1;
constexpr int kFriendDeleted = 2;

/// {"userid": "..."} becomes a friend, or a stranger.
void SetFriendship(Phone& phone, const Json& params, bool friends) {
    const std::string userId = Text(params, "userid");
    // The reference is mutable, so the edits below land in the sample itself, where
    // getSquareFriends reads them.
    for (Json& user : phone.Sample("users")) {
        if (Text(user["userinfos"], "userid") != userId) continue;
        // Written before the event goes out, so a listener that asks for the friends in answer
        // finds the new status. Befriending a friend again stores 1 once more and sends the event
        // again.
        user["friends"]["friends_userid"] = userId;
        user["friends"]["friends_status"] = friends ? 1 : 0;
        return phone.SendEvent("FriendService.modifyFriend",
                               {{"type", friends ? kFriendAdded : kFriendDeleted},
                                {"userIds", Json::array({userId})},
                                {"infos", Json::array({UserRecord(phone, userId)})}});
    }
    throw std::runtime_error("there is no user \"" + userId + '"');
}

const Topic kFriends([](Phone& phone) {
    phone.services.Serve("FriendService/getFriendInfo", [&](const Call& call) {
        Json records = Json::array();
        for (const Json& userId : Member(call.params, "userIds")) {
            Json record = UserRecord(phone, Text(userId));
            // An id with a null record is left out, so the answer can be shorter than "userIds"
            // and its places need not match.
            if (!record.is_null()) records.push_back(std::move(record));
        }
        return records;
    });

    phone.services.Serve("FriendService/getSquareFriends", [&](const Call&) {
        // The signed-in user's own record comes first, whatever its friend status.
        Json records = Json::array({UserRecord(phone, MyUserId(phone))});
        for (const Json& user : phone.Sample("users")) {
            if (Member(Member(user, "friends"), "friends_status") != 1) continue;
            records.push_back(WithAddresses(phone, user));
        }
        return records;
    });

    phone.services.Command("befriend", [&](const Json& who) { SetFriendship(phone, who, true); });
    phone.services.Command("unfriend", [&](const Json& who) { SetFriendship(phone, who, false); });
});

}  // namespace
}  // namespace host
