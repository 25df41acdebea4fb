// The steps that do what the host app, its server or the wire to it might do.

#include <fmt/format.h>

#include <ctime>

#include "host/shell/own_room.h"
#include "host/shell/player.h"

namespace host {
namespace {

// Turns a wall time in the fixed zone of `kUtcOffsetSeconds` into milliseconds since the Unix
// epoch. Were the offset 3600, "1970-01-01 01:01" would read as 3660 seconds, less 3600 is 60, and
// the result 60000.
std::int64_t ReadClock(const std::string& text) {
    std::tm time{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M", &time);
    // `strptime` returns null where the text does not fit, or else points at the first character
    // it left unread. Testing both refuses trailing text too, such as the seconds in "2024-06-15
    // 21:30:15".
    if (!end || *end) throw std::runtime_error(R"("clock" is written like "2024-06-15 21:30")");
    // `timegm` takes the fields as UTC, so the time zone of the machine does not change the
    // result.
    return (timegm(&time) - kUtcOffsetSeconds) * 1000;
}

// Reads the whole step now and returns an action that holds a finished `Launch`, so a malformed
// clock fails here and not while the action runs. A value of `true` takes the place of a scene's
// name.
Action Start(Step& step) {
    const Json& scene = step.Value<Json>();
    Launch launch{.scene = scene == true ? "" : step.Value<std::string>()};
    // The launch's own defaults serve as fallbacks, so a setting that the step leaves out stays as
    // `Launch` has it.
    const auto size = step.Get("screen", std::array{launch.screen.width, launch.screen.height});
    launch.screen = {size[0], size[1]};
    launch.seed = step.Get("seed", launch.seed);
    launch.settings = step.Get("settings", launch.settings);
    if (const auto clock = step.Get<std::string>("clock"); !clock.empty()) {
        launch.wallClock = ReadClock(clock);
    }
    // Captured by copy, because the action runs after this function and its local `launch` are
    // gone.
    return [=](Player& player) {
        player.MoveMark();
        // Emptied before the session starts, so that no finger from before is carried into it.
        player.fingers.clear();
        player.session.Start(launch);
    };
}

/// Makes a change to the page stack and, unless the step says otherwise, waits until it is made.
Action Navigate(Step& step, std::function<void(PageStack&)> change) {
    // If `change` throws, as the one from `Close` can, the wait is never reached and that error is
    // the one reported.
    return [change, wait = step.Get("wait", true)](Player& player) {
        PageStack& pages = player.phone.pages;
        change(pages);
        if (wait && !player.WaitUntil([&] { return pages.Idle(); })) {
            throw std::runtime_error("the library has not finished starting, or does not answer");
        }
    };
}

Action Open(Step& step) {
    return Navigate(step, [scene = step.Value<std::string>(), params = step.Get<Json>("params")](
                              PageStack& pages) { pages.OpenScene(scene, params); });
}

Action Switch(Step& step) {
    return Navigate(
        step, [scene = step.Value<std::string>()](PageStack& pages) { pages.SwitchTo(scene); });
}

// The name is compared when the action runs, with the last page of the stack as it is then. A
// mismatch throws before anything is closed.
Action Close(Step& step) {
    return Navigate(step, [name = step.Value<std::string>()](PageStack& pages) {
        const std::string top = pages.Pages().empty() ? "none" : pages.Pages().back().name;
        if (!Matches(top, name)) throw std::runtime_error("the top page is " + top);
        pages.Close();
    });
}

/// Sends a call. Unless the step says not to, waits for the reply and checks it.
Action Ask(Step& step, std::function<void(Phone&, ReplyHandler)> send) {
    // Without a wait the handler is empty, and the "code", "msg" and "result" of the step are not
    // even read.
    if (!step.Get("wait", true)) return [send](Player& player) { send(player.phone, {}); };

    // A code is always checked, and 0 is expected when the step names none. The other two are
    // compared only if the step has them, so a step without "result" accepts whatever result
    // comes.
    Json wanted = {{"code", step.Get("code", 0)}};
    for (const char* key : {"msg", "result"}) {
        if (step.Has(key)) wanted[key] = step.Need<Json>(key);
    }
    return [send, wanted](Player& player) {
        // Shared with the handler, because a reply may still arrive after the wait has given up
        // and this function has thrown; a reference to a local would then dangle.
        const auto got = std::make_shared<Json>();
        send(player.phone, [got](const Reply& reply) {
            *got = {{"code", reply.code}, {"msg", reply.msg}, {"result", reply.result}};
        });
        // A fresh `Json` is null and the handler always stores an object, so null means that no
        // reply has come yet.
        if (!player.WaitUntil([&] { return !got->is_null(); })) {
            throw std::runtime_error("no reply came");
        }
        // The message shows at most 600 characters of the reply.
        if (!Matches(*got, wanted))
            throw std::runtime_error(fmt::format("the reply is {:.600}", Dump(*got)));
    };
}

Action CallService(Step& step) {
    return Ask(step, [name = step.Value<std::string>(), params = step.Get<Json>("params"),
                      options = step.Get("options", Json::object())](Phone& phone, auto onReply) {
        phone.CallLibrary(name, params, onReply, options);
    });
}

Action SendMessage(Step& step) {
    return Ask(step, [type = step.Value<std::string>(), params = step.Get<Json>("params"),
                      scene = step.Get<std::string>("scene")](Phone& phone, auto onReply) {
        phone.pages.SendMessage(type, params, onReply, scene);
    });
}

Action SendEvent(Step& step) {
    return Ask(step, [name = step.Value<std::string>(), body = step.Get<Json>("body")](
                         Phone& phone, auto onReply) { phone.SendEvent(name, body, onReply); });
}

Action SendIm(Step& step) {
    return Ask(step, [envelope = step.ObjectValue()](Phone& phone, auto onReply) {
        phone.SendIm(envelope, onReply);
    });
}

Action Do(Step& step) {
    // The command is looked up when the action runs, and whatever it returns is dropped.
    return [name = step.Value<std::string>(), params = step.Get<Json>("params")](Player& player) {
        const auto* command = player.phone.services.FindCommand(name);
        if (!command) throw std::runtime_error("the host has no such command");
        (*command)(params);
    };
}

Action Override(Step& step) {
    Reply reply{.code = step.Get("code", 0), .result = step.Get<Json>("result")};
    // The code has to be set before this, as `Ok()` chooses the fallback: a reply that is not ok
    // and has no "msg" of its own says "overridden".
    reply.msg = step.Get<std::string>("msg", reply.Ok() ? reply.msg : "overridden");
    reply.tips = step.Get<std::string>("tips");
    return [reply, name = step.Value<std::string>(), times = step.Get("times", -1)](
               Player& player) { player.phone.Override(name, reply, times); };
}

Action Delay(Step& step) {
    return [name = step.Value<std::string>(), seconds = step.Need<double>("seconds"),
            times = step.Get("times", -1)](Player& player) {
        player.phone.Delay(name, seconds, times);
    };
}

Action Restore(Step& step) {
    return [name = step.Value<std::string>()](Player& player) { player.phone.Restore(name); };
}

// The fault is a template argument, so each instance is a plain function of the step and fits the
// table in `HostSteps`.
template <Fault kFault>
Action Disturb(Step& step) {
    const FaultRule rule{
        step.Value<double>(),
        step.OneOf("type", {kRequestFrame, kReplyFrame, kRecallFrame, kHeartbeatFrame}),
        step.Get("times", -1)};
    // Both ends are allowed: 0, 0.25 and 1 pass, while 1.5 throws before there is an action.
    if (rule.share < 0 || rule.share > 1) throw std::runtime_error("a share is from 0 to 1");
    return [rule, from = step.OneOf("from", {"host", "library"})](Player& player) {
        // The two tests work by exclusion: "host" sets the rule only on the way to the library,
        // "library" only on the way from it, and anything else sets it on both.
        if (from != "host") player.phone.fromLibrary.SetFault(kFault, rule);
        if (from != "library") player.phone.toLibrary.SetFault(kFault, rule);
    };
}

Action ChangeSample(Step& step) {
    return [name = step.Value<std::string>(), patch = step.Need<Json>("merge")](Player& player) {
        // A merge patch keeps the keys it does not name, and null removes one: {"a":1,"b":2}
        // patched with {"b":null,"c":3} becomes {"a":1,"c":3}. Arrays are replaced whole.
        player.phone.Sample(name).merge_patch(patch);
    };
}

// Merges by the same rules as `ChangeSample`, so stored keys that the step does not name stay.
Action Store(Step& step) {
    return
        [values = step.ObjectValue()](Player& player) { player.phone.storage.merge_patch(values); };
}

/// The server of a library whose first scene switches its debug transport on.
Action ServeDebugTransport(Step& step) {
    const auto address = step.Value<std::string>();
    // The tools listen on the loopback interface only.
    if (!address.starts_with("127.")) throw std::runtime_error("that is no loopback address");
    return [address](Player& player) { player.phone.ServeDebugTransport(address); };
}

Action SetForeground(Step& step) {
    return [foreground = step.Value<bool>()](Player& player) {
        player.session.SetForeground(foreground);
    };
}

// Nothing of the step is read; the parameter is there for the signature that the table needs.
Action WarnOfLowMemory(Step&) {
    return [](Player& player) { player.session.WarnOfLowMemory(); };
}

/// From here on the own room lies under the pages, as in the window: back from the last page
/// opens it.
Action KeepOwnRoomBelow(Step& step) {
    // Only `true` is accepted, as no action here takes the room away again.
    if (!step.Value<bool>())
        throw std::runtime_error("the own room can only be put under the pages");
    return [](Player& player) {
        // The callback shares ownership, which keeps the object alive for as long as the session
        // holds the callback. Assigning `afterFrame` replaces the one set before, so a repeated
        // step does not follow twice.
        auto ownRoom = std::make_shared<OwnRoomBelow>(player.session);
        player.session.afterFrame = [ownRoom] { ownRoom->Follow(); };
    };
}

}  // namespace

std::vector<StepType> HostSteps() {
    using enum StepKind;
    // Each row gives the step's name, its kind and the function that reads it into an action. For
    // "back", the member pointer becomes a function that is called on the page stack.
    return {
        {"start", Prepares, Start},
        {"open", Acts, Open},
        {"switch", Acts, Switch},
        {"close", Acts, Close},
        {"back", Acts, [](Step& step) { return Navigate(step, &PageStack::Back); }},
        {"own_room_below", Prepares, KeepOwnRoomBelow},
        {"call", Acts, CallService},
        {"message", Acts, SendMessage},
        {"event", Acts, SendEvent},
        {"im", Acts, SendIm},
        {"do", Acts, Do},
        {"foreground", Acts, SetForeground},
        {"low_memory", Acts, WarnOfLowMemory},
        {"override", Prepares, Override},
        {"delay", Prepares, Delay},
        {"restore", Prepares, Restore},
        {"drop", Prepares, Disturb<Fault::Drop>},
        {"duplicate", Prepares, Disturb<Fault::Duplicate>},
        {"reorder", Prepares, Disturb<Fault::Reorder>},
        {"sample", Prepares, ChangeSample},
        {"store", Prepares, Store},
        {"debug_server", Prepares, ServeDebugTransport},
    };
}

}  // namespace host
