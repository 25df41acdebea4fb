// The monkey: a seeded stream of what users, the host app, its server and the wire do at random.

#include <fmt/format.h>

#include <cstdlib>
#include <random>

#include "host/shell/player.h"

namespace host {
namespace {

/// A screen that the monkey opens when none is open, and now and then over another.
struct Screen {
    std::string scene;
    Json params;
};

/// A request of the host to the library that the monkey makes now and then: a call of a service,
/// or a message to the top page of a scene.
struct Ask {
    std::string call;     ///< "Service/action", or empty for a message.
    std::string message;  ///< The message's type.
    std::string scene;    ///< The message's scene.
    Json params;
};

/// The paths and host services whose replies it makes late, failed or malformed.
const std::vector<std::string> kServerPaths = {
    "api/proxy/userspace/zone/get_space",
    "api/proxy/userspace/zone/on_off_line",
    "api/proxy/userspace/zone/visit_upload",
    "api/proxy/userspace/zone/interact",
    "api/proxy/userspace/zone/save_decoration",
    "api/proxy/economy-api/asset/get_space_action_menuv2",
    "api/proxy/economy-api/asset/get_space_action_assetv2",
    "api/proxy/economy-api/asset/getspacemenuv2",
    "api/proxy/economy-api/asset/getspaceassetv2",
    "api/proxy/group/match/start",
    "api/proxy/group/match/poll",
    "api/proxy/userspace/zone/get_hive",
    "GroupChatInfoService/getGroupInfo",
};

/// Furniture of the sample rooms, which live-sync batches move, recycle and bring back.
const std::vector<std::pair<std::string, std::string>> kFurniture = {
    {"sofa", "130200100000000002"},   {"pouf", "130200100000000005"},
    {"coffee", "130200100000000006"}, {"lamp", "130200100000000012"},
    {"plant", "130200100000000014"},
};

class Monkey {
public:
    Monkey(Player& player, std::uint64_t seed, std::vector<Screen> screens,
           std::vector<std::string> favourites, std::vector<Point> spots, std::vector<Ask> asks,
           std::vector<Json> ims)
        : player_(player),
          phone_(player.phone),
          random_(seed),
          screens_(std::move(screens)),
          favourites_(std::move(favourites)),
          spots_(std::move(spots)),
          asks_(std::move(asks)),
          ims_(std::move(ims)) {}

    void Play(int frames) {
        const double end = phone_.Time() + frames * kFrameSeconds;
        while (phone_.Time() < end) Act();
        Calm();
    }

private:
    int Roll(int below) { return std::uniform_int_distribution(0, below - 1)(random_); }
    float Place() { return std::uniform_real_distribution(0.02f, 0.98f)(random_); }
    bool Chance(double share) { return std::bernoulli_distribution(share)(random_); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) player_.session.RunFrame();
    }

    void Act() {
        if (phone_.pages.Pages().empty() && phone_.pages.Idle()) return OpenScreen();
        // The host's requests and the scenes' own messages, when the scenario lists them.
        switch (Roll(asks_.empty() && ims_.empty() ? 16 : 18)) {
            case 0:
            case 1:
            case 2: return Tap();
            case 3:
            case 4: return Drag();
            case 5: return Chance(0.5) ? (phone_.pages.Back(), Frames(1 + Roll(20))) : TapWidget();
            case 6: return PauseAndResume();
            case 7: return SendIms();
            case 8: return SpoilReply();
            case 9: return ShakeLink();
            case 10: return Chance(0.3) ? OpenScreen() : Frames(1 + Roll(30));
            case 11:
            case 12:
            case 13: return TapWidget();
            case 14: return SyncRoom();
            case 16: return AskLibrary();
            case 17: return SendSceneIms();
            default: return ChatOnTop() && Chance(0.5) ? Frame() : Frames(1 + Roll(10));
        }
    }

    void OpenScreen() {
        const Screen& screen = screens_[Roll(static_cast<int>(screens_.size()))];
        phone_.pages.OpenScene(screen.scene, screen.params);
        Frames(1 + Roll(40));
    }

    /// Anywhere, or near one of the spots: where the owner and a chair of the own room stand.
    void Tap() {
        Point at{Place(), Place()};
        if (!spots_.empty() && Chance(0.4)) {
            const Point jitter{Place() - 0.5f, Place() - 0.5f};
            at = spots_[Roll(static_cast<int>(spots_.size()))] + jitter * 0.03f;
        }
        player_.session.Touch(0, DIORAMA_TOUCH_BEGAN, at);
        Frames(Roll(3));
        player_.session.Touch(0, Chance(0.1) ? DIORAMA_TOUCH_CANCELLED : DIORAMA_TOUCH_ENDED, at);
        Frames(1 + Roll(5));
    }

    /// A widget on the screen, most often one of the favourites: the ways into the visit page's
    /// decorating, the picker and the indicate panel, and the editor's own buttons.
    void TapWidget() {
        const Json widgets = player_.session.Inspect("widgets");
        if (widgets.empty()) return Frames(1);
        std::vector<const Json*> liked;
        for (const Json& widget : widgets) {
            const std::string path = Text(widget, "path");
            const std::string name = path.substr(path.rfind('/') + 1);
            if (std::ranges::find(favourites_, name) != favourites_.end()) liked.push_back(&widget);
        }
        const Json& widget = !liked.empty() && Chance(0.7)
                                 ? *liked[Roll(static_cast<int>(liked.size()))]
                                 : widgets[Roll(static_cast<int>(widgets.size()))];
        const Point at = Point(widget["x"].get<float>(), widget["y"].get<float>()) /
                         player_.session.ScreenSize();
        player_.session.Touch(0, DIORAMA_TOUCH_BEGAN, at);
        Frames(Roll(3));
        player_.session.Touch(0, DIORAMA_TOUCH_ENDED, at);
        Frames(1 + Roll(30));
    }

    /// A drag, now and then after a hold long enough to pick up what is under the finger.
    void Drag() {
        Point at{Place(), Place()};
        const Point to{Place(), Place()};
        const int steps = 2 + Roll(10);
        player_.session.Touch(0, DIORAMA_TOUCH_BEGAN, at);
        Frames(Chance(0.4) ? 10 + Roll(30) : 0);
        for (int i = 1; i <= steps; ++i) {
            at = at + (to - at) * (1.0f / static_cast<float>(steps - i + 1));
            player_.session.Touch(0, DIORAMA_TOUCH_MOVED, at);
            Frames(1);
        }
        player_.session.Touch(0, DIORAMA_TOUCH_ENDED, at);
        Frames(1 + Roll(5));
    }

    void PauseAndResume() {
        player_.session.SetForeground(false);
        Frames(Roll(3));
        player_.session.SetForeground(true);
        Frames(1 + Roll(10));
    }

    /// A batch of instant messages, some of them nonsense.
    void SendIms() {
        const int count = 1 + Roll(4);
        for (int i = 0; i < count; ++i) {
            Json content;
            switch (Roll(4)) {
                case 0:
                    content = {{"msgName", "UserSpaceOnTheFly"}, {"gzip_data", "bm9uc2Vuc2U="}};
                    break;
                case 1: content = {{"msgName", "UserSpaceOnTheFly"}, {"opt_type", "2.9"}}; break;
                case 2: content = "{not json"; break;
                default: content = {{"msgName", fmt::format("Unknown{}", Roll(100))}}; break;
            }
            phone_.SendIm({{"objectName", "QX:ServerToUnityStatusIMMessage"}, {"content", content}},
                          [](const Reply&) {});
        }
        if (Chance(0.5)) SendChatIms();
        Frames(1 + Roll(5));
    }

    /// Messages of the private chat with 10002: actions of both sides, pokes, the status, another
    /// conversation's action, and content that is no JSON.
    void SendChatIms() {
        static constexpr const char* kAssets[] = {"320000000000000201", "320000000000000102",
                                                  "130200100000000031", "130200100000000003",
                                                  "344953892775342081", "pokeMessage"};
        const int count = 1 + Roll(3);
        for (int i = 0; i < count; ++i) {
            const bool mine = Chance(0.5);
            const std::string item = fmt::format("m{}", Roll(1000));
            Json content = {{"itemId", Chance(0.2) ? "pokeMessage" : item},
                            {"assetId", kAssets[Roll(static_cast<int>(std::size(kAssets)))]}};
            Json envelope = {
                {"objectName", Chance(0.7) ? "QX:ActiveAction" : "QX:NotStoredActiveAction"},
                {"senderUserId", mine ? "10001" : "10002"},
                {"targetId", "10002"},
                {"conversationType", 1}};
            switch (Roll(5)) {
                case 0: envelope["objectName"] = "QX:ConversationStatus"; break;
                case 1: envelope["targetId"] = "10003"; break;
                case 2: content = "{not json"; break;
                default: break;
            }
            envelope["content"] = std::move(content);
            phone_.SendIm(std::move(envelope), [](const Reply&) {});
        }
    }

    /// One of the host's requests, now and then with parameters that are not what they should be.
    /// Its answer, whatever it is, is taken.
    void AskLibrary() {
        if (asks_.empty()) return Frames(1);
        const Ask& ask = asks_[Roll(static_cast<int>(asks_.size()))];
        Json params = ask.params;
        if (Chance(0.15)) params = std::array{Json("garbage"), Json::array(), Json()}[Roll(3)];
        if (!ask.call.empty()) {
            phone_.CallLibrary(ask.call, std::move(params), [](const Reply&) {});
        } else if (std::ranges::find(phone_.pages.Pages(), ask.scene, &PageStack::Page::name) !=
                   phone_.pages.Pages().end()) {
            // A host sends a scene's messages only while its page is open, also if the page
            // closes before the message's turn.
            phone_.pages.SendMessage(
                ask.message, std::move(params), [](const Reply&) {}, ask.scene,
                PageStack::IfGone::kDrop);
        }
        Frames(1 + Roll(20));
    }

    /// One of the scenes' own instant messages, now and then with content that is no JSON.
    void SendSceneIms() {
        if (ims_.empty()) return Frames(1);
        Json envelope = ims_[Roll(static_cast<int>(ims_.size()))];
        if (Chance(0.15)) envelope["content"] = "{not json";
        phone_.SendIm(std::move(envelope), [](const Reply&) {});
        Frames(1 + Roll(20));
    }

    /// A live-sync batch as the server relays it, for the room on top or now and then another:
    /// furniture moved, recycled or brought back, the owner posed, and items that are nonsense.
    void SyncRoom() {
        std::string room = Chance(0.9) ? ShownRoom() : fmt::format("{}", 10001 + Roll(8));
        if (room.empty()) room = "10001";
        Json ops = Json::array();
        const int count = 1 + Roll(5);
        for (int i = 0; i < count; ++i) ops.push_back(SyncOp(room));
        Json batch = {{"space_id", room},
                      {"space_version", Roll(20)},
                      {"cur_userid", room},
                      {"opt_list", std::move(ops)}};
        const auto* push = phone_.services.FindCommand("zone_push");
        if (!push) throw std::runtime_error("the host cannot push a batch");
        (*push)({{"batch", std::move(batch)}, {"sender", room}});
        Frames(1 + Roll(20));
    }

    Json SyncOp(const std::string& room) {
        const auto& [id, asset] = kFurniture[Roll(static_cast<int>(kFurniture.size()))];
        const Json furniture = {{"object_id", Chance(0.9) ? id : fmt::format("ghost{}", Roll(9))},
                                {"asset_id", asset},
                                {"position", {{"x", Roll(24)}, {"y", 0}, {"z", Roll(24)}}},
                                {"rotation", 90 * Roll(4)},
                                {"direction", 2}};
        const Json placed = {{"furn_type", "normal"}, {"furn_data", furniture}};
        switch (Roll(6)) {
            case 0: return {{"opt_type", "1"}, {"opt_data", placed}};
            case 1:
                return {{"opt_type", Chance(0.5) ? Json(2) : Json("2.9")}, {"opt_data", placed}};
            case 2:
                return {{"opt_type", "3"},
                        {"opt_data",
                         {{"furn_type", "normal"},
                          {"furn_data", furniture},
                          {"affect_avatar_infos", Json::array()}}}};
            case 3:
                return {{"opt_type", 4},
                        {"opt_data",
                         {{"object_id", "avatar_" + room},
                          {"userid", room},
                          {"position", furniture["position"]},
                          {"rotation", furniture["rotation"]},
                          {"size", {{"x", 4}, {"y", 9}, {"z", 4}}},
                          {"motion", Json::object()},
                          {"sit_on", Json::object()},
                          {"hold_on", Json::object()},
                          {"bag_furn", Json::object()}}}};
            case 4: return {{"opt_type", "17"}, {"opt_data", Dump(placed)}};
            default:
                return Chance(0.5) ? Json{{"opt_type", "two"}, {"opt_data", Json::object()}}
                                   : Json{{"opt_type", Roll(30)}, {"opt_data", Roll(3)}};
        }
    }

    bool ChatOnTop() const {
        const auto& pages = phone_.pages.Pages();
        return !pages.empty() && pages.back().name == "PrivateChatScene";
    }

    /// The keyboard or a panel opens or closes under the chat.
    void Frame() {
        const auto* framing = phone_.services.FindCommand("framing");
        if (!framing) throw std::runtime_error("the host cannot frame the chat");
        (*framing)({{"type", Roll(5)}});
        Frames(1 + Roll(10));
    }

    /// The owner of the zone on top, or empty.
    std::string ShownRoom() const {
        const auto& pages = phone_.pages.Pages();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
            if (it->name != "SpaceScene") continue;
            const Json params = it->params.is_string()
                                    ? Json::parse(it->params.get<std::string>(), nullptr, false)
                                    : it->params;
            const std::string shown = Text(params, "userId");
            return shown.empty() ? "10001" : shown;
        }
        return {};
    }

    /// The next reply of a server path comes late, fails, or is not what it should be.
    void SpoilReply() {
        const std::string& path = kServerPaths[Roll(static_cast<int>(kServerPaths.size()))];
        switch (Roll(3)) {
            case 0: phone_.Delay(path, 0.5 + Roll(40) / 10.0, 1); break;
            case 1:
                phone_.Override(path, {.code = Chance(0.5) ? -1 : 500, .msg = "busy"}, 1);
                break;
            default:
                phone_.Override(path, {.result = Chance(0.5) ? Json("garbage") : Json::array()}, 1);
        }
        Frames(1 + Roll(5));
    }

    /// Frames that are lost, doubled or overtaken for a while, in either direction.
    void ShakeLink() {
        const Fault fault = std::array{Fault::Drop, Fault::Duplicate, Fault::Reorder}[Roll(3)];
        const FaultRule rule{.share = 0.3, .times = 1 + Roll(5)};
        (Chance(0.5) ? phone_.fromLibrary : phone_.toLibrary).SetFault(fault, rule);
        Frames(1 + Roll(10));
    }

    /// Ends every disturbance, lifts the fingers, and waits until the library has answered all.
    void Calm() {
        for (Link* link : {&phone_.fromLibrary, &phone_.toLibrary}) {
            for (const Fault fault : {Fault::Drop, Fault::Duplicate, Fault::Reorder})
                link->SetFault(fault, {.share = 0});
        }
        for (const std::string& path : kServerPaths) phone_.Restore(path);
        player_.WaitUntil([&] { return phone_.pages.Idle(); });
        if (!player_.WaitUntil([&] { return phone_.OpenCalls() == 0; })) {
            throw std::runtime_error(
                fmt::format("{} calls of the library are still unanswered", phone_.OpenCalls()));
        }
    }

    Player& player_;
    Phone& phone_;
    std::mt19937_64 random_;
    std::vector<Screen> screens_;
    std::vector<std::string> favourites_;
    std::vector<Point> spots_;
    std::vector<Ask> asks_;
    std::vector<Json> ims_;
};

Action PlayMonkey(Step& step) {
    std::vector<Screen> screens;
    for (const Json& each : step.Need<Json>("screens")) {
        if (!each.is_object() || !each.contains("scene"))
            throw std::runtime_error(R"(a screen is {"scene": "Name", "params": {}})");
        screens.push_back({each["scene"], each.value("params", Json())});
    }
    if (screens.empty()) throw std::runtime_error("the monkey needs a screen to open");
    const int frames = step.Value<int>();
    if (frames < 0) throw std::runtime_error("that is no number of frames");
    const auto favourites = step.Get<std::vector<std::string>>("widgets", {});
    std::vector<Point> spots;
    for (const Json& each : step.Get<Json>("spots", Json::array())) {
        if (!each.is_array() || each.size() != 2 || !each[0].is_number() || !each[1].is_number())
            throw std::runtime_error("a spot is [x, y], both from 0 to 1");
        spots.emplace_back(each[0].get<float>(), each[1].get<float>());
    }
    std::vector<Ask> asks;
    for (const Json& each : step.Get<Json>("asks", Json::array())) {
        const bool call = each.is_object() && each.contains("call");
        if (!call && !(each.is_object() && each.contains("message") && each.contains("scene"))) {
            throw std::runtime_error(
                R"(an ask is {"call": "Service/action"} or {"message": "type", "scene": "Name"})");
        }
        asks.push_back({call ? Text(each, "call") : "", call ? "" : Text(each, "message"),
                        call ? "" : Text(each, "scene"), each.value("params", Json())});
    }
    std::vector<Json> ims;
    for (const Json& each : step.Get<Json>("ims", Json::array())) {
        if (!each.is_object() || !each.contains("objectName"))
            throw std::runtime_error(R"(an IM is {"objectName": "QX:...", "content": {}})");
        ims.push_back(each);
    }
    return [frames, screens, favourites, spots, asks, ims,
            seed = step.Get<std::uint64_t>("seed", 1)](Player& player) {
        // A long run, or another seed, needs no scenario of its own.
        const char* longer = std::getenv("DIORAMA_MONKEY_FRAMES");
        const char* other = std::getenv("DIORAMA_MONKEY_SEED");
        Monkey(player, other ? std::stoull(other) : seed, screens, favourites, spots, asks, ims)
            .Play(longer ? std::stoi(longer) : frames);
    };
}

}  // namespace

std::vector<StepType> MonkeySteps() {
    return {{"monkey", StepKind::Acts, PlayMonkey}};
}

}  // namespace host
