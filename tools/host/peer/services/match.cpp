// The instant match's server: a start grants a waiting time, polls find the partner once the
// partner is due, and a quit ends the match. Commands script the partner, the waiting time and a
// refusal of the next start.

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kStartPath[] = "api/proxy/group/match/start";
constexpr char kPollPath[] = "api/proxy/group/match/poll";
constexpr char kQuitPath[] = "api/proxy/group/match/quit";
constexpr char kStatusMessage[] = "QX:ServerToUnityStatusIMMessage";

struct MatchServer {
    // What the script has set.
    std::string partner = "10003";
    double after = 12;
    bool byPoll = true;
    bool byPush = false;
    int loadingTime = 60;
    int refuseNext = 0;

    // The match under way: none when `id` is empty.
    int made = 0;
    std::string id;
    double started = 0;
};

Json Found(const MatchServer& server) {
    return {{"target_userid", server.partner},
            {"imp_id", "imp_" + server.id},
            {"imp_details", "{\"source\":\"host\"}"}};
}

const Topic kMatch([](Phone& phone) {
    auto& server = phone.State<MatchServer>();

    phone.services.Post(kStartPath, [&](const Call&) -> Json {
        if (const int code = std::exchange(server.refuseNext, 0)) {
            throw Refusal(code, code == 411000 ? "今日已达匹配上限" : "匹配失败");
        }
        server.id = "match_" + std::to_string(++server.made);
        server.started = phone.Time();
        if (server.byPush) {
            phone.After(server.after, [&phone, &server, id = server.id] {
                if (server.id != id) return;
                const Json data = {{"userid_a", MyUserId(phone)},
                                   {"userid_b", server.partner},
                                   {"imp_id", "imp_" + id},
                                   {"imp_details", "{\"source\":\"host\"}"}};
                const Json inner = {{"msgName", "HomeMatchSuccess"}, {"data", data}};
                phone.SendIm({{"objectName", kStatusMessage},
                              {"senderUserId", "10000"},
                              {"targetId", MyUserId(phone)},
                              {"conversationType", 1},
                              {"content", Json{{"content", Dump(inner)}}}});
            });
        }
        return {{"match_id", server.id}, {"loading_time", server.loadingTime}};
    });

    phone.services.Get(kPollPath, [&](const Call& call) -> Json {
        const bool due = !server.id.empty() && Text(call.params, "match_id") == server.id &&
                         server.byPoll && phone.Time() - server.started >= server.after;
        return due ? Found(server) : Json{{"target_userid", ""}};
    });

    phone.services.Post(kQuitPath, [&](const Call&) -> Json {
        server.id.clear();
        return Json::object();
    });

    // {"userid", "after" seconds, "by": "poll", "push" or "both"}: who is found, and how.
    phone.services.Command("match_partner", [&](const Json& params) {
        if (params.contains("userid")) server.partner = Text(params, "userid");
        if (params.contains("after")) server.after = Member(params, "after").get<double>();
        const std::string by = params.contains("by") ? Text(params, "by") : "poll";
        server.byPoll = by == "poll" || by == "both";
        server.byPush = by == "push" || by == "both";
        // Nobody at all: the match times out.
        if (params.contains("nobody")) server.byPoll = server.byPush = false;
    });
    // {"loading_time"}: the waiting time granted from the next start on.
    phone.services.Command("match_wait", [&](const Json& params) {
        server.loadingTime = Member(params, "loading_time").get<int>();
    });
    // {"code"}: the next start is refused with it.
    phone.services.Command("match_refuse", [&](const Json& params) {
        server.refuseNext = Member(params, "code").get<int>();
    });
});

}  // namespace
}  // namespace host
