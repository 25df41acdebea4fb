#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bridge/async_service.h"
#include "bridge/json_payload.h"
#include "bridge/safe_pipe.h"
#include "kit/task_pack.h"

namespace diorama {

/// What an app service is asked.
struct ServiceRequest {
    std::string action;
    Json param;
    Json options;
};

/// Where an app service puts its answer before it ends.
struct ServiceResult : Object {
    Json Value;
};

/// Named calls over the pipe: ours to the host's services, and the host's to ours.
class ServiceBusCaller : public Object {
public:
    /// Makes the step task that serves one request. Its first step runs as the request arrives, and
    /// the reply goes when it ends: a ServiceException's error, code 3 for a JsonError (what a
    /// reader could not take), code 1 for any other exception, or else success with the result's
    /// value.
    using TaskService = Delegate<TaskSystem::DoTask(ServiceRequest, Ref<ServiceResult>)>;

    explicit ServiceBusCaller(SafePipe::DoInvoke doInvoke);

    /// The device's id, which ends each call's "session_id". Until it is set, a fresh GUID does.
    static std::string& Uqid();

    /// Milliseconds since 1970 on the local clock, so with the zone's offset in them.
    static std::int64_t GetLocalTimeStamp();

    /// A service of our own is run in place, and may have completed the call on return. Of
    /// `options`, only an object is sent to the host.
    Ref<AsyncService> CallService(std::string_view name, std::string_view action, JsonPayload param,
                                  Json options = nullptr);

    /// Takes one frame from the host.
    void Incomming(std::string_view frame) { pipe_->Incomming(frame); }

    /// The heartbeat, then one step of each request that is still being served.
    void Update();

protected:
    struct Listener {
        TaskService service;
        std::function<bool()> orphaned;
    };

    /// Null if there is no such service, or its receiver is gone.
    const Listener* FindListener(std::string_view name) const;

    StringMap<Listener> listeners_;

private:
    /// Takes a reply record, which has the fields of an error whatever its code.
    using Respond = Action<RemoteError>;

    void Listen(Json body, SafePipe::SendResponse respond);
    void Serve(TaskService service, ServiceRequest request, Respond respond);

    Ref<SafePipe> pipe_;
    TaskSystem::TaskSet tasks_;
};

/// The caller, and the registry of app services. The first registration of a name stands until it
/// is removed or its receiver is gone.
class ServiceBus final : public ServiceBusCaller {
public:
    /// Run as by TaskSystem::ToTask, so a timed wait in it lasts one frame.
    using CoroutineService = Delegate<Routine(ServiceRequest, Ref<ServiceResult>)>;
    using Service = Delegate<Json(const ServiceRequest&)>;
    using EventService = Action<const ServiceRequest&>;

    using ServiceBusCaller::ServiceBusCaller;

    void Register(std::string_view name, TaskService service);
    void Register(std::string_view name, CoroutineService service);
    void RegisterFunction(std::string_view name, Service service);
    void RegisterEvent(std::string_view name, EventService service);

    /// Requests that are being served go on to their reply.
    void RemoveRegister(std::string_view name);

private:
    template <class Handler>
    void Add(std::string_view name, const Handler& handler, TaskService service);
};

}  // namespace diorama
