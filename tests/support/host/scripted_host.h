#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bridge/async_service.h"
#include "bridge/host_names.h"
#include "bridge/json_payload.h"
#include "bridge/safe_pipe.h"
#include "bridge/server_paths.h"
#include "engine/platform/platform.h"

namespace test {

/// A host app and its server, as a test scripts them. It sees each call as it is made, and answers
/// at the start of the next frame. Events, analytics and exception reports succeed; any other call
/// that has no script fails with code 2.
///
///     host->Answer(ServerPath::kGetSpace, {{"space_id", "7"}});
///     host->Fail(HostApi::ImageService::kUploadImage, {.code = 500});
///     EXPECT_EQ(host->Sent(HostApi::ToastService::kShowToast).size(), 1);
class ScriptedHost : public base::Object {
public:
    using Json = base::Json;

    /// What is called: an action of a host service, or a server path exactly as it is sent.
    struct Target {
        Target(diorama::HostAction action);
        Target(std::string_view path) : key(path) {}
        Target(const char* path) : key(path) {}
        std::string key;
    };

    struct SentCall {
        std::string service;
        std::string action;
        Json param;
        Json options;
    };

    struct LogLine {
        int level;
        std::string text;
        bool operator==(const LogLine&) const = default;
    };

    /// From the call's parameter, or a path's "parameters", to its result. It fails the call by
    /// throwing ServiceException.
    using Script = std::function<Json(const Json&)>;

    /// Becomes the host of the running engine, with a fresh pipe.
    void Attach();

    void Answer(const Target& target, diorama::JsonPayload result = {});
    void AnswerWith(const Target& target, Script script);
    void Fail(const Target& target, diorama::RemoteError error);

    /// Keeps the calls to `target` waiting until it is released.
    void Hold(const Target& target) { held_.insert(target.key); }
    void Release(const Target& target) { held_.erase(target.key); }

    /// The parameter, or a path's "parameters", of each call so far.
    std::vector<Json> Sent(const Target& target) const;

    /// The body of each event of that name.
    std::vector<Json> Events(std::string_view name) const;

    /// The parameters of each analytics event or performance checkpoint of that name.
    std::vector<Json> Tracked(std::string_view event) const;

    /// Calls an app service, at once. Its first step has run when this returns.
    base::Ref<diorama::AsyncService> Call(std::string_view service, std::string_view action,
                                          diorama::JsonPayload param = {});
    void SendEvent(std::string_view name, diorama::JsonPayload body = {});
    base::Ref<diorama::AsyncService> SendIM(diorama::JsonPayload envelope);

    /// Everything so far, in order. A test may clear them.
    std::vector<SentCall> calls;
    std::vector<std::string> frames;
    std::vector<LogLine> log;

    /// The host's key-value store.
    std::map<std::string, engine::HostValue> storage;

    /// What the other static methods return, by name. One that is not listed throws.
    std::map<std::string, engine::HostValue, std::less<>> statics{
        {"unityEngineInitSuc", {}},
        {"enabledLogLevel", 0},
        {"fetchNaTotalMemory", std::int64_t{4096}},
        {"fetchNaUsedMemory", std::int64_t{1024}},
    };

    /// Whether it runs NativeManager::Update each frame. Clear it if the app's own pump does.
    bool pumpsBridge = true;
    /// Whether its own end of the pipe runs each frame, and so sends its heartbeat. A test that
    /// counts what frames allocate clears it and pumpsBridge, to leave the bridge's work out.
    bool pumpsOwnPipe = true;

private:
    struct Waiting {
        std::string key;
        Json argument;
        diorama::SafePipe::SendResponse respond;
    };

    engine::HostValue StaticCall(std::string_view method, std::span<const engine::HostValue> args);
    void OnRequest(Json record, diorama::SafePipe::SendResponse respond);
    void AnswerWaitingCalls();
    diorama::RemoteError ReplyTo(const Waiting& call) const;

    base::Ref<diorama::SafePipe> pipe_;
    std::map<std::string, Script> scripts_;
    std::set<std::string> held_;
    std::vector<Waiting> waiting_;
};

}  // namespace test
