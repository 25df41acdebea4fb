/*
 * Looks users up in the phone's samples "account" and "users" at every call, so a change to a
 * sample shows at the next one. MyUserId decides which of the two a record comes from, and
 * UserRecord gives both the same shape, on which NameOf relies. Records leave as copies with their
 * pack files turned into web addresses, while the samples keep the short names.
 */
#include "host/peer/people.h"

namespace host {

std::string MyUserId(Phone& phone) {
    return Text(phone.Sample("account"), "userid");
}

bool ShowsZoneOf(Phone& phone, const std::string& userId) {
    const std::string me = MyUserId(phone);
    for (const auto& page : phone.pages.Pages()) {
        if (page.name != "SpaceScene") continue;
        // A scene's parameters may be JSON text. Parsing without exceptions keeps one page's bad
        // text from ending the search.
        const Json params = page.params.is_string()
                                ? Json::parse(page.params.get<std::string>(), nullptr, false)
                                : page.params;
        const std::string shown = Text(params, "userId");
        if ((shown.empty() ? me : shown) == userId) return true;
    }
    return false;
}

Json UserRecord(Phone& phone, const std::string& userId) {
    if (userId == MyUserId(phone)) {
        const Json& account = phone.Sample("account");
        // The account is flat, so its fields are put under "userinfos", where callers look for
        // those of the other users too.
        Json user = {{"user_status", Member(account, "status")}};
        for (const char* key : {"userid", "nickname", "sex", "profile", "vip_type", "dress_data"}) {
            user[key] = Member(account, key);
        }
        return WithAddresses(phone, {{"is_me", 1}, {"userinfos", user}});
    }
    for (const Json& user : phone.Sample("users")) {
        if (Text(Member(user, "userinfos"), "userid") == userId) return WithAddresses(phone, user);
    }
    return nullptr;
}

std::string NameOf(Phone& phone, const std::string& userId) {
    const std::string name = Text(Member(UserRecord(phone, userId), "userinfos"), "nickname");
    return name.empty() ? userId : name;
}

Json WithAddresses(Phone& phone, Json json) {
    if (json.is_structured()) {
        // Only values are visited, at every depth; an object's keys stay as they are.
        for (Json& member : json) member = WithAddresses(phone, std::move(member));
    } else if (const std::string text = Text(json); text.starts_with("host/")) {
        return phone.Web().Url(text);
    }
    return json;
}

}  // namespace host
