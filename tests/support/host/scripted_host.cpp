/*
 * Plays the host app and its server for an engine under test. Attach connects a pipe and hooks
 * into the frame; a request that comes through the pipe is logged in `calls` and queued, and a
 * later frame phase looks up its script and responds. One string key ties these steps together:
 * KeyOf builds it for a call, Target builds it for a test, and scripts, holds and queries compare
 * the two. Calls that the test makes into the app go out through the same pipe and settle an
 * AsyncService when the reply comes.
 */
#include "support/host/scripted_host.h"

#include "bridge/native_manager.h"
#include "engine/scene/frame.h"

namespace test {

using namespace diorama;

namespace {

bool IsHttp(const ScriptedHost::SentCall& call) {
    return call.service == HostApi::NAServerReq::kName;
}

// HTTP requests all share one service, so the path alone tells them apart. Any other call gets
// "service action", built by Target itself so that the two spellings cannot drift.
std::string KeyOf(const ScriptedHost::SentCall& call) {
    if (IsHttp(call)) return TextOf(Member(call.param, "path"));
    return ScriptedHost::Target({call.service, call.action}).key;
}

const Json& ArgumentOf(const ScriptedHost::SentCall& call) {
    return IsHttp(call) ? Member(call.param, "parameters") : call.param;
}

/// Of the calls of `service` whose parameter has `name` under `nameKey`, what is under `valueKey`.
std::vector<Json> Named(const std::vector<ScriptedHost::SentCall>& calls, std::string_view service,
                        const char* nameKey, std::string_view name, const char* valueKey) {
    std::vector<Json> values;
    for (const auto& call : calls) {
        if (call.service == service && TextOf(Member(call.param, nameKey)) == name) {
            values.push_back(Member(call.param, valueKey));
        }
    }
    return values;
}

}  // namespace

ScriptedHost::Target::Target(HostAction action)
    : key(fmt::format("{} {}", action.service, action.action)) {}

void ScriptedHost::Attach() {
    // Queued requests hold responders of the former pipe, so they are dropped with it. Scripts,
    // holds, storage and the logs stay.
    waiting_.clear();
    pipe_ =
        New<SafePipe>(&NativeManager::NativeCallEngine,
                      SafePipe::Listener(this, &ScriptedHost::OnRequest), std::chrono::seconds(1));
    // Set again on each Attach, which replaces a script that a test gave one of these targets
    // before.
    for (const HostAction action :
         {HostApi::XEvent::kPostEvent, HostApi::ExceptionReportService::kUnityReport,
          HostApi::StaticService::kTrack, HostApi::StaticService::kPerformanceTrack}) {
        Answer(action);
    }

    // The engine keeps its host, which is still called while the engine stops.
    engine::Platform::Get().hostCall = [self = Ref(this)](auto, auto method, auto arguments) {
        return self->StaticCall(method, arguments);
    };
    engine::OnPhase(engine::Phase::Touches).Add({this, &ScriptedHost::AnswerWaitingCalls});
    // The flag is read in each frame, so a test can clear it after Attach.
    engine::OnPhase(engine::Phase::Update).Add({this, [this] {
                                                    if (pumpsBridge) NativeManager::Update();
                                                }});
}

void ScriptedHost::Answer(const Target& target, JsonPayload result) {
    AnswerWith(target, [result](const Json&) { return result.json; });
}

void ScriptedHost::AnswerWith(const Target& target, Script script) {
    scripts_[target.key] = std::move(script);
}

// A failure is a script that throws, so ReplyTo needs no separate case for it, and a later Answer
// to the same target simply replaces it.
void ScriptedHost::Fail(const Target& target, RemoteError error) {
    AnswerWith(target, [error](const Json&) -> Json {
        throw ServiceException(error.code, error.msg, error.tips, error.result);
    });
}

// Filters the log anew on each query, so clearing `calls` resets the result too. Calls that are
// held or were failed count as well.
std::vector<Json> ScriptedHost::Sent(const Target& target) const {
    std::vector<Json> arguments;
    for (const SentCall& call : calls) {
        if (KeyOf(call) == target.key) arguments.push_back(ArgumentOf(call));
    }
    return arguments;
}

std::vector<Json> ScriptedHost::Events(std::string_view name) const {
    return Named(calls, HostApi::XEvent::kName, "name", name, "body");
}

std::vector<Json> ScriptedHost::Tracked(std::string_view event) const {
    return Named(calls, HostApi::StaticService::kName, "event", event, "params");
}

Ref<AsyncService> ScriptedHost::Call(std::string_view service, std::string_view action,
                                     JsonPayload param) {
    const auto call = New<AsyncService>();
    const Json params = {{"action", action}, {"params", param.json}, {"options", Json::object()}};
    pipe_->Send({{"name", service}, {"params", params}}, [call](const Json& record) {
        // A reply that is no object has no code to read, and is reported as a parse error instead.
        const auto reply =
            record.is_object() ? FromJson<RemoteError>(record) : RemoteError{ErrorCode::PaseError};
        reply.code == ErrorCode::Success ? call->SetSuccess(reply.result) : call->SetError(reply);
    });
    return call;
}

void ScriptedHost::SendEvent(std::string_view name, JsonPayload body) {
    Call(AppService::UnityXEvent::kName, "", {{"name", name}, {"body", body.json}});
}

Ref<AsyncService> ScriptedHost::SendIM(JsonPayload envelope) {
    return Call(AppService::UnityIM::kName, AppService::UnityIM::kAllType, std::move(envelope));
}

engine::HostValue ScriptedHost::StaticCall(std::string_view method,
                                           std::span<const engine::HostValue> args) {
    const auto text = [&](int index) { return std::get<std::string>(At(args, index)); };
    // Looked up first, so an entry in `statics` also overrides the methods handled below.
    if (const auto scripted = statics.find(method); scripted != statics.end()) {
        return scripted->second;
    } else if (method == "UnityCallNativeWithJson") {
        frames.push_back(text(0));
        pipe_->Incomming(text(0));
    } else if (method == "unityLog") {
        log.push_back({std::get<std::int32_t>(At(args, 0)), text(1)});
    } else if (method.starts_with("Save")) {
        // The Save and Get methods of all value types share one map. A value comes back with the
        // type it was saved with, whatever the name of the getter.
        storage[text(0)] = At(args, 1);
    } else if (method.starts_with("Get")) {
        const auto stored = storage.find(text(0));
        // The second argument of a getter is its default, returned when the key was never saved or
        // has been deleted.
        return stored == storage.end() ? At(args, 1) : stored->second;
    } else if (method == "DeleteValue") {
        storage.erase(text(0));
    } else if (method == "DeleteAll") {
        storage.clear();
    } else {
        throw Error("the host has no method {}", method);
    }
    return {};
}

void ScriptedHost::OnRequest(Json record, SafePipe::SendResponse respond) {
    Json& params = record["params"];
    calls.push_back(
        {TextOf(record["name"]), TextOf(params["action"]), params["params"], params["options"]});
    // The queue has its own copy of the key and argument, so a test may clear `calls` while a
    // request still waits.
    waiting_.push_back({KeyOf(calls.back()), ArgumentOf(calls.back()), std::move(respond)});
}

void ScriptedHost::AnswerWaitingCalls() {
    // The queue is emptied before the loop, because held calls, and requests that a responder sets
    // off, are pushed onto it meanwhile; pushing onto the vector being walked would invalidate the
    // loop. With A held and B not, B is answered and the queue ends as A alone, to be tried again
    // next frame.
    for (const Waiting& call : std::exchange(waiting_, {})) {
        held_.contains(call.key) ? waiting_.push_back(call) : call.respond(ToJson(ReplyTo(call)));
    }
    if (pumpsOwnPipe) pipe_->Update();
}

// A call without a script fails with its key as the message, which shows the test what to script.
// Only ServiceException becomes a reply; anything else that a script throws passes through to the
// frame.
RemoteError ScriptedHost::ReplyTo(const Waiting& call) const {
    const auto found = scripts_.find(call.key);
    if (found == scripts_.end()) return {ErrorCode::NoSuchService, call.key};
    try {
        const Script script = found->second;  // It may replace itself.
        return {ErrorCode::Success, "success", "success", script(call.argument)};
    } catch (const ServiceException& exception) {
        return exception.Err;
    }
}

}  // namespace test
