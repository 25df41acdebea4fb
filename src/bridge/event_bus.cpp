#include "bridge/event_bus.h"

#include "bridge/bridge_log.h"
#include "bridge/host_names.h"
#include "bridge/service_params.h"

namespace diorama {

EventBus::EventBus(Ref<ServiceBus> serviceBus) : serviceBus_(std::move(serviceBus)) {
    serviceBus_->RegisterEvent(AppService::UnityXEvent::kName, {this, &EventBus::Receive});
}

void EventBus::Send(std::string_view name, const EventBody& body) {
    Json entries = ToJson(body);
    entries["source"] = "u3d";
    constexpr HostAction post = HostApi::XEvent::kPostEvent;
    serviceBus_->CallService(post.service, post.action, {{"name", name}, {"body", entries}});
}

void EventBus::Add(std::string_view name, EventHandler handler) {
    handlers_[name].Add(std::move(handler));
}

void EventBus::Remove(std::string_view name, const EventHandler& handler) {
    if (auto* chain = handlers_.Find(name)) chain->Remove(handler);
}

bool EventBus::HasKey(std::string_view name) const {
    const auto* chain = handlers_.Find(name);
    return chain && !chain->Empty();
}

void EventBus::Receive(const ServiceRequest& request) {
    const Json& name = Member(request.param, "name");
    if (!name.is_string() || name == "") {
        // Refused in the reply, as the host could not know otherwise that nothing was heard.
        try {
            if (name.is_null() || name == "")
                throw ServiceException(ErrorCode::PaseError, "the event has no name", "");
            RefuseParam("name", name, "a text");
        } catch (const ServiceException&) {
            LogBridgeFailure("Event pase error", std::current_exception(),
                             " param:" + DumpJson(request.param));
            throw;
        }
    }

    const auto* chain = handlers_.Find(name.get_ref<const std::string&>());
    try {
        if (chain) (*chain)(Member(request.param, "body"));
    } catch (const ServiceException&) {
        // A handler that refuses the event says why in the reply.
        LogBridgeFailure("Event exception", std::current_exception());
        throw;
    } catch (...) {
        LogBridgeFailure("Event exception", std::current_exception());
    }
}

}  // namespace diorama
