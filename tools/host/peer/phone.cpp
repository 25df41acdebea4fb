/*
 * Plays the phone's side of the bridge. Frames from the library go through `fromLibrary` into the
 * pipe, which hands each request to OnRequest; an override or a service answers it, and the reply
 * leaves through `toLibrary`. Update drives this: it moves the clock, takes in frames, runs the
 * timers that are due and returns what has arrived for the library. Disconnect starts a new
 * connection with a new pipe and no timers or pages, while samples, overrides and delays stay.
 * What goes wrong in a frame or a handler is written to the journal, and the loop goes on.
 */
#include "host/peer/phone.h"

#include <algorithm>

#include <fmt/format.h>

#include <cmath>

#include "host/peer/static_calls.h"
#include "host/peer/topic.h"

namespace host {
namespace {

/// Uses the rule for `name` once, if there is one.
template <class Rules>
auto Apply(Rules& rules, const std::string& name) {
    std::optional<decltype(rules.begin()->second.value)> value;
    if (const auto found = rules.find(name); found != rules.end()) {
        auto& [ruled, times] = found->second;
        // The value is copied out before the rule may be erased. A rule with `times` 2 is left
        // with 1 after the first use and erased at the second; one that starts at 0 or below is
        // never used up.
        value = ruled;
        if (times > 0 && --times == 0) rules.erase(found);
    }
    return value;
}

Call ReadCall(const Json& request) {
    const Json& inner = Member(request, "params");
    Call call{Text(request, "name") + '/' + Text(inner, "action"), Member(inner, "params"),
              Member(inner, "options")};
    if (call.name != "NAServerReq/request") return call;
    // A server request is known by its path from here on. The path goes through PathName, as names
    // do in Override, Delay and Restore, so that a rule set for a path finds its request.
    return {PathName(Text(call.params, "path")), Member(call.params, "parameters"), call.options};
}

// The library answers with an empty text when it cannot even start a handler.
Reply ReadReply(const Json& record) {
    const Json& code = Member(record, "code");
    // A record without a whole number as its code still becomes a Reply, so the caller's handler
    // hears of it like any other failure.
    if (!code.is_number_integer()) return {Reply::kUnreadable, "the reply is no record"};
    return {code, Text(record, "msg"), Text(record, "tips"), Member(record, "result")};
}

Json WriteReply(const Reply& reply) {
    return {
        {"code", reply.code}, {"msg", reply.msg}, {"tips", reply.tips}, {"result", reply.result}};
}

Json CallRecord(std::string_view from, const std::string& seq, const Call& call) {
    Json record = {{"from", from}, {"seq", seq}, {"call", call.name}};
    // The ending matches the "unityxevent/postEvent" that SendEvent makes as well as other names
    // that end so.
    if (call.name.ends_with("xevent/postEvent")) record["event"] = Member(call.params, "name");
    record["params"] = call.params;
    record["options"] = call.options;
    return record;
}

Json ReplyRecord(std::string_view from, const std::string& seq, const std::string& name,
                 const Reply& reply) {
    Json record = {{"from", from}, {"seq", seq}, {"reply", name}};
    record.update(WriteReply(reply));
    return record;
}

/// How a kept sample names the phone's web server, whose port is new each run.
constexpr std::string_view kKeptWebServer = "http://phone-web-server/";

/// Replaces `from` with `to` at the start of every text in `json`; true if it replaced one.
bool ReplaceOrigin(Json& json, std::string_view from, std::string_view to) {
    if (json.is_string()) {
        auto& text = json.get_ref<std::string&>();
        if (!text.starts_with(from)) return false;
        text.replace(0, from.size(), to);
        return true;
    }
    bool replaced = false;
    if (json.is_structured()) {
        // The call stands before `|| replaced` on purpose: the other way round, the first
        // replacement would keep the later items from being visited.
        for (Json& item : json) replaced = ReplaceOrigin(item, from, to) || replaced;
    }
    return replaced;
}

bool NamesOrigin(const Json& json, std::string_view origin) {
    if (json.is_string()) return json.get_ref<const std::string&>().starts_with(origin);
    if (!json.is_structured()) return false;
    return std::ranges::any_of(json, [&](const Json& item) { return NamesOrigin(item, origin); });
}

}  // namespace

// Members are initialized in the order in which the class declares them, so `options_` must come
// before `kept_`, which reads it. The inverted seed gives the two directions different ones.
Phone::Phone(PhoneOptions options)
    : fromLibrary(options.seed),
      toLibrary(~options.seed),
      options_(std::move(options)),
      kept_(options_.serverData) {
    // This also makes the first pipe, before the topics are given the phone.
    Disconnect();
    Topic::FillAll(*this);
}

Json Phone::CallStatic(std::string_view method, const Json& arguments) {
    try {
        return AnswerStaticCall(*this, method, arguments);
    } catch (const std::exception& error) {
        // The failure is recorded and then thrown on, since a static call has no reply that could
        // carry it.
        Fail(fmt::format("the static call {} failed: {}", method, error.what()));
        throw;
    }
}

std::vector<std::string> Phone::Update(double seconds) {
    time_ += seconds;
    ++journal.frame;
    if (debug_) TakeDebugTransport();
    for (const std::string& frame : fromLibrary.TakeArrived()) {
        // Each frame has its own try, so one that cannot be handled does not cost those that
        // arrived with it.
        try {
            pipe_->Receive(frame);
        } catch (const std::exception& error) {
            Fail(fmt::format("cannot handle the frame {:.200}: {}", frame, error.what()));
        }
    }
    while (!timers_.empty() && timers_.begin()->first <= time_) {
        // The timer is taken out of the map before it runs, because its action may add timers or
        // clear them all through Disconnect. An action added with 0 seconds is due in this same
        // loop, so one that repeats itself needs a delay above zero.
        timers_.extract(timers_.begin()).mapped()();
    }
    pipe_->Update(seconds);
    return toLibrary.TakeArrived();
}

void Phone::Disconnect() {
    // Replies still held from before compare this number in OnRequest. One asked for on connection
    // 1 finds 2 here and is dropped.
    ++connection_;
    pipe_.emplace([this](std::string frame) { toLibrary.Send(std::move(frame)); },
                  std::bind_front(&Phone::OnRequest, this));
    fromLibrary.Clear();
    toLibrary.Clear();
    timers_.clear();
    pages.Reset();
    nativeObjects.Clear();
    toasts.Clear();
}

void Phone::CallLibrary(const std::string& name, Json params, ReplyHandler onReply, Json options) {
    // "UnityIM/AllType" becomes the name "UnityIM" and the action "AllType"; a name without a
    // slash is kept whole, with an empty action.
    const std::size_t slash = name.find('/');
    const std::string action = slash == name.npos ? "" : name.substr(slash + 1);
    Json request = {{"name", name.substr(0, slash)},
                    {"params", {{"action", action}, {"params", params}, {"options", options}}}};
    // The request holds copies of `params` and `options`, which are moved into the journal only
    // afterwards: the record needs the `seq` that the pipe gives here.
    const std::string seq = pipe_->Request(
        std::move(request), [this, name, onReply](const std::string& seq, const Json& record) {
            const Reply reply = ReadReply(record);
            journal.Add(ReplyRecord("library", seq, name, reply));
            // A caller that passes `onReply` has to deal with failures itself; without one, a
            // failed reply is recorded as an error of the host.
            if (onReply) return onReply(reply);
            if (!reply.Ok()) Fail(fmt::format("the library failed {}: {}", name, reply.msg));
        });
    journal.Add(CallRecord("host", seq, {name, std::move(params), std::move(options)}));
}

void Phone::SendEvent(const std::string& name, Json body, ReplyHandler onReply) {
    CallLibrary("unityxevent/postEvent", {{"name", name}, {"body", std::move(body)}},
                std::move(onReply));
}

void Phone::SendIm(Json envelope, ReplyHandler onReply) {
    envelope["content"] = Text(envelope, "content");
    // `emplace` leaves a "messageId" or "sentStatus" that the envelope already has. The counter
    // goes up even then, as its argument is worked out first.
    envelope.emplace("messageId", std::to_string(++messages_));
    envelope.emplace("sentStatus", "SENT");
    CallLibrary("UnityIM/AllType", std::move(envelope), std::move(onReply));
}

void Phone::Override(const std::string& name, Reply reply, int times) {
    // A new rule replaces the one of that name together with what was left of its count.
    overrides_[PathName(name)] = {std::move(reply), times};
}

void Phone::Delay(const std::string& name, double seconds, int times) {
    delays_[PathName(name)] = {seconds, times};
}

void Phone::Restore(const std::string& name) {
    overrides_.erase(PathName(name));
    delays_.erase(PathName(name));
}

Json& Phone::Sample(const std::string& name) {
    // A sample is read from disk once. Callers then share this one copy and may change it; Keep
    // writes it out.
    if (const auto found = samples_.find(name); found != samples_.end()) return found->second;
    const auto read = [](const Path& file) {
        try {
            return Json::parse(ReadFile(file), nullptr, true, /*ignore_comments=*/true);
        } catch (const Json::parse_error& error) {
            // The library's parse error is no std::runtime_error. Turning it into one adds the
            // file's name and lets the catch below take it for a kept file.
            throw std::runtime_error(file.string() + ": " + error.what());
        }
    };
    std::optional<Path> kept = kept_.Find(name);
    Json sample;
    if (kept) {
        // A kept file that was damaged outside the server would stop every later run: it is put
        // aside, and the server starts that sample again from the pack's.
        try {
            sample = read(*kept);
        } catch (const std::runtime_error& error) {
            std::string aside;
            try {
                aside = "set aside as " + kept_.SetAside(name).string();
            } catch (const std::runtime_error& moving) {
                aside = moving.what();
            }
            journal.Add({{"warning", fmt::format("cannot read the kept {}: {}; {}, and the "
                                                 "server starts it again from the pack's",
                                                 name, error.what(), aside)},
                         {"from", "host"}});
            kept.reset();
        }
    }
    // Nothing stands behind the pack's file: if it cannot be read, the error goes to the caller.
    if (!kept) sample = read(options_.pack / "host" / (name + ".json"));
    // Web() starts the server at its first use, so it is called only for a sample that needs this
    // run's address.
    if (kept && NamesOrigin(sample, kKeptWebServer)) {
        ReplaceOrigin(sample, kKeptWebServer, Web().Url(""));
    }
    return samples_[name] = std::move(sample);
}

void Phone::Keep(std::initializer_list<std::string> names) {
    if (!kept_.Keeps()) return;
    // All files are gathered first and handed over in one call, so an error while preparing one of
    // them leaves none written.
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : names) {
        const Json& sample = Sample(name);
        // `web_` is looked at directly, as Web() would start a server merely to compare addresses.
        if (!web_ || !NamesOrigin(sample, web_->Url(""))) {
            files.emplace_back(name, sample.dump(1));
            continue;
        }
        // The copy is changed and not the sample, which goes on naming the server of this run.
        Json portable = sample;
        ReplaceOrigin(portable, web_->Url(""), kKeptWebServer);
        files.emplace_back(name, portable.dump(1));
    }
    kept_.Write(files);
}

void Phone::ServeDebugTransport(const std::string& address) {
    // The old server has to go first: the assignment below would build the new one while the old
    // still held the address.
    debug_.reset();
    debug_ = std::make_unique<DebugServer>(address, Web());
}

void Phone::TakeDebugTransport() {
    // These frames join the ones sent in-process, so Update handles both in the same way.
    for (std::string& frame : debug_->TakeFrames()) fromLibrary.Send(std::move(frame));
    for (const DebugServer::Upload& upload : debug_->TakeUploads()) {
        journal.Add({{"debug_upload", upload.name},
                     {"file_path", upload.folder},
                     {"bytes", upload.bytes},
                     {"url", upload.url}});
    }
}

WebServer& Phone::Web() {
    if (!web_) {
        web_ = std::make_unique<WebServer>(
            options_.pack, kept_.Keeps() ? options_.serverData / "uploads" : Path());
    }
    return *web_;
}

std::int64_t Phone::WallClock() const {
    // The clock follows the seconds given to Update and not real time: after 1.5 of them it stands
    // 1500 milliseconds past the start.
    return options_.wallClock + std::llround(time_ * 1000);
}

void Phone::After(double seconds, std::function<void()> action) {
    timers_.emplace(time_ + seconds, std::move(action));
}

void Phone::Show(const std::string& kind, const std::string& text, const Json& params) {
    // A toast is about the screen that it came over: another page that opens over it ends it.
    if (kind == "page" || kind == "scene") toasts.Clear();
    if (kind == "toast" || kind == "notice" || kind == "dialog") {
        const Json& seconds = Member(params, "duration");
        // A duration that is missing or no number is passed on as 0.
        toasts.Add(text, time_, seconds.is_number() ? seconds.get<double>() : 0);
    }
    Json record = {{kind, text}, {"shown", true}};
    if (!params.is_null()) record["params"] = params;
    journal.Add(record);
}

void Phone::Fail(const std::string& problem) {
    journal.Add({{"error", problem}, {"from", "host"}});
}

void Phone::Attempt(const std::string& name, const ReplyHandler& respond,
                    const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Refusal& refusal) {
        respond(refusal.reply);
    } catch (const std::exception& error) {
        Fail(fmt::format("cannot answer {}: {}", name, error.what()));
        respond({Reply::kFailed, error.what()});
    }
}

void Phone::OnRequest(const std::string& seq, const Json& request) {
    const Call call = ReadCall(request);
    journal.Add(CallRecord("library", seq, call));

    // A topic may hold on to this across a restart, after which the number means another call.
    ReplyHandler respond = [this, seq, name = call.name, asked = connection_](const Reply& reply) {
        // The connection is compared first, so that the new pipe is never asked about an old
        // number. A reply that the pipe does not accept is not recorded as sent.
        if (asked != connection_ || !pipe_->Answer(seq, WriteReply(reply))) return;
        journal.Add(ReplyRecord("host", seq, name, reply));
    };
    if (const auto delay = Apply(delays_, call.name)) {
        // The lambda holds a copy of the plain `respond`, so the assignment wraps it and does not
        // make it call itself. The delay counts from the reply and not from the request: a handler
        // that takes 2 seconds, with a delay of 3, answers after 5.
        respond = [this, respond, delay](const Reply& reply) {
            After(*delay, std::bind_front(respond, reply));
        };
    }
    Dispatch(call, respond);
}

void Phone::Dispatch(const Call& call, const ReplyHandler& respond) {
    // An override comes before the service, whose handler then does not run and changes nothing.
    if (const auto reply = Apply(overrides_, call.name)) return respond(*reply);
    if (const auto* handler = services.Find(call.name)) {
        return Attempt(call.name, respond, [&] { (*handler)(call, respond); });
    }
    Fail("the host has no answer to " + call.name);
    // The library still gets a reply, so its call ends instead of staying open.
    respond({Reply::kNoSuchService, call.name});
}

}  // namespace host
