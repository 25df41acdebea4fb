#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>

#include "host/shell/default_paths.h"
#include "host/shell/own_room.h"
#include "host/shell/scenario.h"
#include "host/shell/window.h"

namespace host {
namespace {

constexpr int kFailed = 1;
constexpr int kMisused = 2;

struct Options {
    SessionOptions session{.pack = DefaultPack()};
    Path scenario;
    bool friendsRoom = false;
    bool chat = false;
    bool homeScreen = false;
    bool hive = false;
    bool dressup = false;
    bool headless = false;
};

/// "720x1280", with nothing before, between or after.
std::pair<int, int> ReadSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    const auto number = [&](std::string_view digits) {
        int value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size() || value < 1) {
            throw CLI::ValidationError("--size",
                                       fmt::format("\"{}\" is not WxH, as 720x1280", text));
        }
        return value;
    };
    if (cross == std::string_view::npos) number({});
    return {number(text.substr(0, cross)), number(text.substr(cross + 1))};
}

void Describe(CLI::App& app, Options& options) {
    SessionOptions& session = options.session;
    app.add_flag("--headless", options.headless,
                 "No window: play the scenario and exit, with 0 only if it held");
    CLI::Option* scenario =
        app.add_option("--scenario", options.scenario,
                       "The steps to play (default: scenarios/my-room.json, the user's own room)")
            ->type_name("FILE");
    app.add_flag("--friend", options.friendsRoom,
                 "Open the room of a friend, 10002, as a visitor (scenarios/friend-room.json)")
        ->excludes(scenario);
    app.add_flag("--chat", options.chat,
                 "Open the private chat with the friend 10002 (scenarios/chat-open.json)")
        ->excludes(scenario);
    app.add_flag("--home", options.homeScreen,
                 "Open the home screen as the first page (scenarios/home.json)")
        ->excludes(scenario);
    app.add_flag("--hive", options.hive,
                 "Open the apartment of the group 880001 as its owner (scenarios/my-hive.json)")
        ->excludes(scenario);
    app.add_flag("--dressup", options.dressup,
                 "Open the avatar editor for the signed-in user (scenarios/dressup-open.json)")
        ->excludes(scenario);
    app.add_option("--out", session.out,
                   "For screenshots and bridge.jsonl (default: out/<scenario>)")
        ->type_name("DIR");
    app.add_option("--data", session.data,
                   "The device's storage, kept between runs (default: out/window-device for the "
                   "window's own room, else fresh, in the output)")
        ->type_name("DIR");
    app.add_option("--pack", session.pack, "The built-in pack (default: the sample pack)")
        ->type_name("DIR");
    app.add_option_function<std::string>(
           "--size",
           [&](const std::string& size) {
               const auto [width, height] = ReadSize(size);
               session.screen = DioramaScreen{.width = width, .height = height};
           },
           "The screen in pixels, as one word such as 720x1280, in place of the scenario's")
        ->type_name("WxH");
    app.add_option_function<std::vector<std::string>>(
           "--set",
           [&](const auto& settings) {
               for (const std::string& each : settings) {
                   const std::size_t equals = each.find('=');
                   if (equals == each.npos) throw CLI::ValidationError("--set", "needs KEY=VALUE");
                   session.settings[each.substr(0, equals)] = each.substr(equals + 1);
               }
           },
           "A setting for the library")
        ->type_name("KEY=VALUE");
    app.add_flag("--draw-all", session.drawAll, "Headless, draw every frame, not only screenshots");
    app.add_flag("-v,--verbose", session.verbose, "Print every record of the bridge and the log");
    app.footer(
        "In the window, the scenario plays and then leaves the app to you: the left button is a\n"
        "finger, the wheel pinches, the right button drags with two fingers, and Esc goes back.\n"
        "docs/scenarios.md describes the steps.");
}

std::unique_ptr<Display> OpenDisplay(bool headless) {
    try {
        if (!headless) return std::make_unique<Window>();
    } catch (const std::runtime_error& error) {
        fmt::print("Running headless: {}.\n", error.what());
    }
    return std::make_unique<HeadlessDisplay>();
}

/// Leaves the app to the user once the scenario has played. As on a phone, the user's own room lies
/// under the pages that the scenario opened: going back from the last of them returns to it, and
/// going back from it closes the window.
void PlayInWindow(Session& session, const Display& display) {
    OwnRoomBelow ownRoom(session);
    while (display.Watched()) {
        session.RunFrame();
        if (ownRoom.Follow()) return;
    }
}

void Run(Options options) {
    const bool ownPhone = options.scenario.empty();
    if (ownPhone) {
        options.scenario = options.dressup      ? DressupScenario()
                           : options.hive       ? DefaultHiveScenario()
                           : options.chat       ? DefaultChatScenario()
                           : options.homeScreen ? HomeScenario()
                                                : DefaultScenario(options.friendsRoom);
    }
    const Scenario scenario(options.scenario);

    Path& out = options.session.out;
    if (out.empty()) out = "out" / options.scenario.stem();
    const std::unique_ptr<Display> display = OpenDisplay(options.headless);
    if (options.session.data.empty() && ownPhone && display->Watched()) {
        // Played in the window without a scenario of one's own, the phone is the user's: what
        // they decorated is there the next time.
        options.session.data = Path("out") / "window-device";
    } else if (options.session.data.empty()) {
        options.session.data = out / "diorama-device";
        remove_all(options.session.data);
    }

    Session session(options.session, *display);
    Player player(session);
    try {
        scenario.Play(player);
        PlayInWindow(session, *display);
    } catch (const Quit&) {
        return;
    }
    scenario.Finish(player);
    fmt::print("{} held, over {} frames. Its pictures and bridge.jsonl are in {}\n",
               options.scenario.filename().string(), session.phone.journal.frame,
               absolute(out).string());
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    CLI::App app("Diorama's development host: it stands in for the host app and its server.",
                 "diorama");
    host::Options options;
    host::Describe(app, options);
    try {
        app.parse(argc, argv);
        host::Run(std::move(options));
        return 0;
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : host::kMisused;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return host::kFailed;
    }
}
