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

/// The server paths whose replies it makes late, failed or malformed.
const std::vector<std::string> kServerPaths = {
    "api/proxy/userspace/zone/get_space",
    "api/proxy/userspace/zone/on_off_line",
    "api/proxy/userspace/zone/visit_upload",
};

class Monkey {
public:
    Monkey(Player& player, std::uint64_t seed, std::vector<Screen> screens)
        : player_(player), phone_(player.phone), random_(seed), screens_(std::move(screens)) {}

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
        switch (Roll(12)) {
            case 0:
            case 1:
            case 2: return Tap();
            case 3:
            case 4: return Drag();
            case 5: return phone_.pages.Back(), Frames(1 + Roll(20));
            case 6: return PauseAndResume();
            case 7: return SendIms();
            case 8: return SpoilReply();
            case 9: return ShakeLink();
            case 10: return Chance(0.3) ? OpenScreen() : Frames(1 + Roll(30));
            default: return Frames(1 + Roll(10));
        }
    }

    void OpenScreen() {
        const Screen& screen = screens_[Roll(static_cast<int>(screens_.size()))];
        phone_.pages.OpenScene(screen.scene, screen.params);
        Frames(1 + Roll(40));
    }

    void Tap() {
        const Point at{Place(), Place()};
        player_.session.Touch(0, DIORAMA_TOUCH_BEGAN, at);
        Frames(Roll(3));
        player_.session.Touch(0, Chance(0.1) ? DIORAMA_TOUCH_CANCELLED : DIORAMA_TOUCH_ENDED, at);
        Frames(1 + Roll(5));
    }

    void Drag() {
        Point at{Place(), Place()};
        const Point to{Place(), Place()};
        const int steps = 2 + Roll(10);
        player_.session.Touch(0, DIORAMA_TOUCH_BEGAN, at);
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
        Frames(1 + Roll(5));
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
    return [frames, screens, seed = step.Get<std::uint64_t>("seed", 1)](Player& player) {
        // A long run needs no scenario of its own.
        const char* instead = std::getenv("DIORAMA_MONKEY_FRAMES");
        Monkey(player, seed, screens).Play(instead ? std::stoi(instead) : frames);
    };
}

}  // namespace

std::vector<StepType> MonkeySteps() {
    return {{"monkey", StepKind::Acts, PlayMonkey}};
}

}  // namespace host
