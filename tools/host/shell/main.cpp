/*
 * Runs the development host from the command line: the options become a phone session that plays a
 * scenario, or opens one scene and waits for the user. Describe ties the options to fields; Run
 * then settles the scenario, the output folder, the display and the storage folder in that order,
 * since later choices rest on earlier ones, and builds the session from the result. On a watched
 * display the user has the app once the scenario has played. Failures travel as exceptions up to
 * main, which turns them into the exit code.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>

#include "host/shell/default_paths.h"
#include "host/shell/own_room.h"
#include "host/shell/scenario.h"
#include "host/shell/window.h"

namespace host {
namespace {

// Exit codes: a run that threw gives 1, a command line that did not parse gives 2.
constexpr int kFailed = 1;
constexpr int kMisused = 2;

// The five scene flags exclude --scenario but not one another. Given several, the first of
// dressup, hive, chat, home and friend wins. Run and SceneOf must keep to that same order, or the
// output folder would be named after another scene than the one opened.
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

/// "21:30": hours from 00 to 23 and minutes from 00 to 59, with nothing around them.
int ReadTimeOfDay(std::string_view text) {
    // isdigit is undefined for a negative char, hence the casts.
    const auto digits = [&](std::size_t at) {
        return at + 2 <= text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
               std::isdigit(static_cast<unsigned char>(text[at + 1]));
    };
    // The length is tested first, so that text[2] exists; "9:30", with four characters, is refused
    // here.
    if (text.size() != 5 || text[2] != ':' || !digits(0) || !digits(3)) {
        throw CLI::ValidationError("--time", fmt::format("\"{}\" is not HH:MM, as 21:30", text));
    }
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    if (hours > 23 || minutes > 59) {
        throw CLI::ValidationError("--time", fmt::format("\"{}\" is no time of day", text));
    }
    // Minutes since midnight, from 0 to 1439: "21:30" gives 21 * 60 + 30 = 1290.
    return hours * 60 + minutes;
}

/// "720x1280", with nothing before, between or after.
std::pair<int, int> ReadSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    // Takes a whole piece or throws. from_chars skips no spaces and stops at the first character
    // that is no digit, so in "720x1280x2" the second piece, "1280x2", is left partly unread and
    // refused, as are an empty piece, zero, a negative number and one too large for an int.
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
    // Throws on the empty piece. Without this, npos + 1 would wrap to 0, and "720" would read as
    // 720x720.
    if (cross == std::string_view::npos) number({});
    return {number(text.substr(0, cross)), number(text.substr(cross + 1))};
}

void Describe(CLI::App& app, Options& options) {
    // The parser keeps references into options, so the object must stay in place until the parse
    // is over.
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
                   // Only the first = divides: "a=b=c" sets a to "b=c", and "a=" sets it to empty
                   // text.
                   const std::size_t equals = each.find('=');
                   if (equals == each.npos) throw CLI::ValidationError("--set", "needs KEY=VALUE");
                   session.settings[each.substr(0, equals)] = each.substr(equals + 1);
               }
           },
           "A setting for the library")
        ->type_name("KEY=VALUE");
    app.add_option_function<std::string>(
           "--time", [&](const std::string& time) { session.timeOfDay = ReadTimeOfDay(time); },
           "Today's clock starts at this local time, such as 21:30 for the night home, in place of "
           "the real time or the scenario's clock")
        ->type_name("HH:MM");
    app.add_flag("--draw-all", session.drawAll, "Headless, draw every frame, not only screenshots");
    app.add_flag("-v,--verbose", session.verbose, "Print every record of the bridge and the log");
    app.footer(
        "In the window, an option opens its scene and leaves it to you; a scenario plays only "
        "when\n"
        "--scenario names it, and then the app is yours. Headless, the option's scenario plays.\n"
        "The left button is a finger, the wheel pinches, the right button drags with two fingers,\n"
        "and Esc goes back. docs/scenarios.md describes the steps.");
}

// Falls back to no window when opening one throws a runtime_error, so the caller must ask the
// display whether it is watched and not rely on the --headless flag.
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
    // For a display that is not watched the loop ends at once, so Run can call this in both modes.
    while (display.Watched()) {
        session.RunFrame();
        if (ownRoom.Follow()) return;
    }
}

/// The scene that an option of the window opens, as the host app opens it, and left to the user.
struct WindowScene {
    std::string scene;  ///< Empty for the avatar editor, which its page opens.
    Json params;
    DioramaScreen screen{720, 1280};
};

WindowScene SceneOf(const Options& options, const std::string& me) {
    // The empty scene name sends OpenInWindow to the avatar editor's command.
    if (options.dressup) return {};
    if (options.hive) return {"HiveScene", {{"groupId", "880001"}, {"applySource", 2}}};
    if (options.chat) {
        return {"PrivateChatScene",
                {{"userId", "10002"},
                 {"previousPage", "PagePrivateLetterChat"},
                 {"opSessionId", "op1"},
                 {"isShowAvatar", 0},
                 {"IsShowDefaultBg", false}},
                // The chat is made for the tall phones of today.
                {1080, 2400}};
    }
    if (options.homeScreen) return {"HomeScene", {{"FirstScreen", true}}};
    return {"SpaceScene", {{"userId", options.friendsRoom ? "10002" : me}, {"cameraFovType", 1}}};
}

void OpenInWindow(Session& session, const WindowScene& opened) {
    session.Start({.screen = opened.screen});
    Phone& phone = session.phone;
    if (!opened.scene.empty()) return phone.pages.OpenScene(opened.scene, opened.params);
    // The avatar editor's page opens its scene, and hands it its sprites as it first shows.
    const auto* open = phone.services.FindCommand("avatar_editor");
    if (!open) throw std::logic_error("the host has no avatar editor");
    (*open)(Json::object());
}

void Run(Options options) {
    // Taken before a default fills in the path, after which the two cases look alike.
    const bool ownPhone = options.scenario.empty();
    if (ownPhone) {
        options.scenario = options.dressup      ? DressupScenario()
                           : options.hive       ? DefaultHiveScenario()
                           : options.chat       ? DefaultChatScenario()
                           : options.homeScreen ? HomeScenario()
                                                : DefaultScenario(options.friendsRoom);
    }
    Path& out = options.session.out;
    // "scenarios/home.json" gives out/home. out refers into options.session, so the session gets
    // this default too.
    if (out.empty()) out = "out" / options.scenario.stem();
    const std::unique_ptr<Display> display = OpenDisplay(options.headless);
    // In the window, an option opens its scene and waits for the user.
    const bool opensOnly = ownPhone && display->Watched();
    // Built only when it will be played; from here on, an empty one means that the user had the
    // scene from the start.
    const std::optional<Scenario> scenario =
        opensOnly ? std::nullopt : std::optional<Scenario>(std::in_place, options.scenario);
    if (options.session.data.empty() && ownPhone && display->Watched()) {
        // Played in the window without a scenario of one's own, the phone is the user's: what
        // they decorated is there the next time.
        options.session.data = Path("out") / "window-device";
    } else if (options.session.data.empty()) {
        options.session.data = out / "diorama-device";
        // Only this default folder is wiped, so that a run does not start from the last one's
        // leftovers; a folder given with --data is left as it is.
        remove_all(options.session.data);
    }

    // Declared after the display and before the player, so that each is destroyed while what it
    // was given still exists.
    Session session(options.session, *display);
    Player player(session);
    try {
        if (scenario) {
            scenario->Play(player);
        } else {
            OpenInWindow(session,
                         SceneOf(options, Text(session.phone.Sample("account"), "userid")));
        }
        PlayInWindow(session, *display);
    } catch (const Quit&) {
        // Quit, from whichever stage above, ends the run normally: the error check and Finish are
        // skipped, and main returns 0.
        return;
    }
    if (!scenario) {
        // As after a scenario, an error that the run met fails it.
        session.Stop();
        std::string errors;
        for (const std::string& error : session.phone.journal.TakeErrors())
            errors += "\n  " + error;
        // One exception carries all the errors, each on its own line; main prints it and returns
        // 1.
        if (!errors.empty()) throw std::runtime_error("the window met these errors:" + errors);
        return;
    }
    scenario->Finish(player);
    fmt::print("{} held, over {} frames. Its pictures and bridge.jsonl are in {}\n",
               options.scenario.filename().string(), session.phone.journal.frame,
               absolute(out).string());
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
    // Written line by line even into a pipe or a file, where stdout would otherwise hold output
    // back until its buffer fills.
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
        // Caught ahead of the general handler, as ParseError is a std::exception too. A call for
        // help also arrives here, with code 0; the parser's other codes all become 2.
        return app.exit(error) == 0 ? 0 : host::kMisused;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return host::kFailed;
    }
}
