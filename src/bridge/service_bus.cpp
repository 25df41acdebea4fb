/*
 * Carries named calls both ways over one pipe. CallService runs an app service in place if one has
 * the name; otherwise it sends a record to the host and reads the answer back into the
 * AsyncService. A request from the host enters at Listen, is matched with a listener and goes to
 * Serve, whose reply returns through the pipe. Both ways share Serve and the set of tasks that
 * Update steps, so a service that does not end at once depends on Update being called.
 */
#include "bridge/service_bus.h"

#include "base/global.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"

namespace diorama {
namespace {

constexpr std::chrono::seconds kHeartbeat(1);

/// The setting bridgeWaitingBytes: what the chunks of unfinished messages may hold, in bytes, at
/// least 1. Another value is an error, and the default stands.
std::size_t MaxWaitingBytes() {
    const std::string* text = engine::Platform::Get().settings.Find("bridgeWaitingBytes");
    if (!text) return SafePipe::kDefaultMaxWaitingBytes;
    if (const auto bytes = ParseNumber<std::size_t>(*text); bytes && *bytes > 0) return *bytes;
    Log::Error("The setting bridgeWaitingBytes must be a number of bytes above 0, not \"{}\"",
               *text);
    return SafePipe::kDefaultMaxWaitingBytes;
}

struct Device {
    std::string uqid;
};

/// Moves a member out of an object, so that a large payload is never copied. Null if it is absent.
Json Take(Json& object, std::string_view key) {
    const auto member = object.find(key);
    return member == object.end() ? Json() : std::move(*member);
}

/// An object of those members. A braced literal would copy the values.
template <std::size_t size>
Json ObjectOf(std::pair<const char*, Json> (&&members)[size]) {
    Json::object_t object;
    object.reserve(size);
    for (auto& [key, value] : members) object.emplace_back(key, std::move(value));
    return object;
}

// Writes the four fields that ReadReply reads, so replies have the same form in both directions.
Json ReplyRecord(RemoteError reply) {
    return ObjectOf({{"code", reply.code},
                     {"msg", std::move(reply.msg)},
                     {"tips", std::move(reply.tips)},
                     {"result", std::move(reply.result)}});
}

RemoteError ReadReply(Json record) {
    RemoteError reply;
    try {
        const auto code = FromJson<std::optional<int>>(Member(record, "code"));
        // Without a code, nothing shows that the call succeeded, so it counts as failed.
        if (!code) return {ErrorCode::PaseError};
        reply.code = *code;
        reply.msg = FromJson<std::string>(Member(record, "msg"));
        reply.tips = FromJson<std::string>(Member(record, "tips"));
        reply.result = Take(record, "result");
    } catch (const JsonError&) {
        // The result is taken last, so it is still missing here and a success cannot stand. An
        // error code that was already read says more than PaseError and is kept.
        if (reply.code == ErrorCode::Success) reply.code = ErrorCode::PaseError;
    }
    return reply;
}

// Turns the end of a task into a reply. Rethrowing lets the catch clauses sort the failure by
// type. A ServiceException is sent as its own error, while the other failures also carry whatever
// value the service had stored before it failed.
RemoteError Outcome(const std::exception_ptr& failure, Json value) {
    if (!failure) return {ErrorCode::Success, "success", "success", std::move(value)};
    try {
        std::rethrow_exception(failure);
    } catch (const ServiceException& exception) {
        return exception.Err;
    } catch (const JsonError&) {
        // What the host sent that a reader could not take, as the typed readers refuse it.
        const ErrorReport report = DescribeError();
        return {ErrorCode::PaseError, report.message, report.stackTrace, std::move(value)};
    } catch (...) {
        const ErrorReport report = DescribeError();
        return {ErrorCode::Unknown, report.message, report.stackTrace, std::move(value)};
    }
}

// A success hands on only the result and drops msg and tips; any other code hands on the whole
// error.
void Complete(AsyncService& call, RemoteError reply) {
    if (reply.code == ErrorCode::Success) return call.SetSuccess(std::move(reply.result));
    call.SetError(std::move(reply));
}

}  // namespace

ServiceBusCaller::ServiceBusCaller(SafePipe::DoInvoke doInvoke)
    : pipe_(New<SafePipe>(std::move(doInvoke), SafePipe::Listener(this, &ServiceBusCaller::Listen),
                          kHeartbeat, MaxWaitingBytes(), [](const std::string& problem) {
                              // A problem that the pipe reports gets the same four fields as a
                              // service's reply, with the problem as its msg.
                              return ReplyRecord({ErrorCode::PaseError, problem});
                          })) {}

std::string& ServiceBusCaller::Uqid() {
    return Global<Device>::Get().uqid;
}

std::int64_t ServiceBusCaller::GetLocalTimeStamp() {
    const std::int64_t now = engine::Time::UnixMilliseconds();
    // The zone's offset is in seconds: at UTC+8, its 28,800 add 28,800,000 milliseconds.
    return now + std::int64_t{1000} * engine::Time::ZoneOffset(now);
}

Ref<AsyncService> ServiceBusCaller::CallService(std::string_view name, std::string_view action,
                                                JsonPayload param, Json options) {
    const auto call = New<AsyncService>();
    if (const Listener* listener = FindListener(name)) {
        Serve(listener->service, {std::string(action), std::move(param.json), std::move(options)},
              [call](RemoteError reply) {
                  // Joins the two texts, so msg "refused" with tips "no room" becomes "refused no
                  // room" and tips is left empty. Replies from the host keep the two apart.
                  reply.msg += ' ' + std::exchange(reply.tips, {});
                  Complete(*call, std::move(reply));
              });
        return call;
    }

    if (!options.is_object()) options = Json::object();
    // These are set last, so they replace a "source" or "session_id" that the caller put in the
    // options.
    options["source"] = "u3d";
    options["session_id"] = fmt::format("{}_{}", GetLocalTimeStamp(),
                                        Uqid().empty() ? Random::Shared().Guid() : Uqid());
    // The outer record has the name and the params, which in turn hold the action, the inner
    // params and the options. Listen expects the same nesting from the host.
    Json params = ObjectOf(
        {{"action", action}, {"params", std::move(param.json)}, {"options", std::move(options)}});
    pipe_->Send(ObjectOf({{"name", name}, {"params", std::move(params)}}),
                [call](Json record) { Complete(*call, ReadReply(std::move(record))); });
    return call;
}

void ServiceBusCaller::Update() {
    pipe_->Update();
    tasks_.Run();
}

// A listener whose receiver is gone stays in the map but counts as absent. The pointer leads into
// the map, so it must not be kept across a removal or a new registration.
const ServiceBusCaller::Listener* ServiceBusCaller::FindListener(std::string_view name) const {
    const auto found = listeners_.find(name);
    return found == listeners_.end() || found->second.orphaned() ? nullptr : &found->second;
}

void ServiceBusCaller::Listen(Json body, SafePipe::SendResponse respond) {
    const std::string name = TextOf(Member(body, "name"));
    Json params = Take(body, "params");
    if (!params.is_object()) throw JsonError("the request has no params");

    const Listener* listener = FindListener(name);
    // An unknown name is answered rather than ignored, so the host learns the outcome, with the
    // name as the msg.
    if (!listener) return respond(ReplyRecord({ErrorCode::NoSuchService, name}));
    std::string action = TextOf(Member(params, "action"));
    // The action is copied, not moved, because the lambda captures it too and the order in which
    // the arguments are evaluated is not fixed: a move could empty it before the capture.
    Serve(listener->service, {action, Take(params, "params"), Take(params, "options")},
          [respond, name, action](RemoteError reply) {
              // A refusal of the host's call is told in the reply, and here for the one who reads
              // the log: the host may well show nothing.
              if (reply.code != ErrorCode::Success) {
                  // Only the log line cuts the msg at 300 characters. This comes before the reply
                  // is moved away below.
                  Log::Warning("The call of {} \"{}\" failed with code {}: {:.300}", name, action,
                               reply.code, reply.msg);
              }
              respond(ReplyRecord(std::move(reply)));
          });
}

// The service is taken by value, so one that removes its own registration while it runs does not
// destroy the delegate in use.
void ServiceBusCaller::Serve(TaskService service, ServiceRequest request, Respond respond) {
    const auto result = New<ServiceResult>();
    TaskSystem::DoTask task = TaskSystem::ToFinally(
        service(std::move(request), result), [result, respond](const std::exception_ptr& failure) {
            respond(Outcome(failure, std::move(result->Value)));
        });
    // The first step is taken now. A service that ends in it has replied before Serve returns and
    // never enters the set; the others go on by one step per Update.
    if (!TaskSystem::RunTask(task)) tasks_.Add(std::move(task));
}

template <class Handler>
void ServiceBus::Add(std::string_view name, const Handler& handler, TaskService service) {
    if (FindListener(name)) return;
    // FindListener also finds nothing for an entry whose receiver is gone, so this must assign: a
    // plain insert would keep the dead entry. The check asks the handler as it was registered,
    // since the lambda wrapped around it hides the receiver.
    listeners_[std::string(name)] = {std::move(service), [handler] { return handler.Orphaned(); }};
}

void ServiceBus::Register(std::string_view name, TaskService service) {
    Add(name, service, service);
}

void ServiceBus::Register(std::string_view name, CoroutineService service) {
    Add(name, service, [service](ServiceRequest request, Ref<ServiceResult> result) {
        return TaskSystem::ToTask(service(std::move(request), std::move(result)));
    });
}

void ServiceBus::RegisterFunction(std::string_view name, Service service) {
    Add(name, service, [service](ServiceRequest request, Ref<ServiceResult> result) {
        // The service is called inside the task rather than while the task is made, so what it
        // throws reaches Outcome and becomes an error reply.
        return TaskSystem::ToTask(
            [service, request = std::move(request), result] { result->Value = service(request); });
    });
}

void ServiceBus::RegisterEvent(std::string_view name, EventService service) {
    // An event leaves the result untouched, so once the handler has run the reply is a success
    // with a null value.
    Add(name, service, [service](ServiceRequest request, const Ref<ServiceResult>&) {
        return TaskSystem::ToTask([service, request = std::move(request)] { service(request); });
    });
}

void ServiceBus::RemoveRegister(std::string_view name) {
    if (const auto found = listeners_.find(name); found != listeners_.end())
        listeners_.erase(found);
}

}  // namespace diorama
