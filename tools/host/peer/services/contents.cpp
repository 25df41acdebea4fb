// What users have posted. The sample "contents" lists it, newest first: a status has no "space_id",
// and what lies in a room's container has the "feed_type" that asks for it.

#include <set>
#include <sstream>

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

struct ReadMarks {
    std::set<std::string> ids;
};

/// The content as the server sends it, with its author.
Json Deliver(Phone& phone, Json content) {
    const Json author = Member(UserRecord(phone, Text(content, "userid")), "userinfos");
    for (const char* key : {"userid", "nickname", "profile"}) {
        content["user_info"][key] = Member(author, key);
    }
    return WithAddresses(phone, std::move(content));
}

/// The user's newest post in a space, or with no space their status; or null.
Json Newest(Phone& phone, const std::string& userId, const std::string& spaceId) {
    for (const Json& content : phone.Sample("contents")) {
        if (Text(content, "userid") == userId && Text(content, "space_id") == spaceId &&
            !content.contains("feed_type")) {
            return Deliver(phone, content);
        }
    }
    return nullptr;
}

/// One page of a room's feed: what follows the content "last_id".
Json FeedPage(Phone& phone, const Json& query) {
    const std::string lastId = Text(query, "last_id");
    bool begun = lastId.empty();
    Json page = Json::array();
    for (const Json& content : phone.Sample("contents")) {
        const bool wanted = Member(content, "feed_type") == Member(query, "feed_type") &&
                            Text(content, "space_id") == Text(query, "target_userid");
        if (begun && wanted && page.size() < query.value("page_size", 10U)) {
            page.push_back(Deliver(phone, content));
        }
        begun = begun || Text(content, "content_id") == lastId;
    }
    return page;
}

const Topic kContents([](Phone& phone) {
    ServiceTable& services = phone.services;

    for (const char* name :
         {"ContentService/getSquareContents", "ContentService/getSpaceContents"}) {
        services.Serve(name, [&](const Call& call) {
            Json contents = Json::object();
            for (const Json& userId : Member(call.params, "userIds")) {
                Json content = Newest(phone, Text(userId), Text(call.params, "spaceId"));
                if (!content.is_null()) contents[Text(userId)] = std::move(content);
            }
            return contents;
        });
    }

    services.Post("api/proxy/userspace/get_space_content", [&](const Call& call) {
        Json bubbles = Json::object();
        for (const Json& avatar : Member(call.params, "avatar_list")) {
            const std::string userId = Text(avatar, "userid");
            const Json content = Newest(phone, userId, Text(call.params, "space_id"));
            if (!content.is_null()) bubbles[userId] = {{"relate_type", 1}, {"relate_sch", content}};
        }
        return bubbles;
    });

    services.Serve("ContentService/getFeedContents",
                   [&](const Call& call) { return FeedPage(phone, call.params); });

    // "ids" is a list, or one text with commas.
    services.Serve("ContentService/setContentRead", [&](const Call& call) {
        for (const Json& entry : Member(call.params, "ids")) {
            std::istringstream ids(Text(entry));
            for (std::string id; std::getline(ids, id, ',');)
                phone.State<ReadMarks>().ids.insert(id);
        }
        return Json();
    });

    services.Serve("ContentService/getContentRead", [&](const Call& call) {
        Json read = Json::array();
        for (const Json& id : Member(call.params, "ids")) {
            if (phone.State<ReadMarks>().ids.contains(Text(id))) read.push_back(id);
        }
        return Json{{"ids", read}};
    });
});

}  // namespace
}  // namespace host
