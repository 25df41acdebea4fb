#pragma once

#include "base/event.h"
#include "bridge/service_bus.h"

namespace diorama {

/// Gets the body of an event from the host; null if it has none.
using EventHandler = Action<const Json&>;

/// The body of an event to the host, which can only be a dictionary: `{{"userId", userId}}`.
using EventBody = OrderedMap<std::string, Json>;

/// Named events to and from the host. Nobody waits for their replies.
class EventBus final : public Object {
public:
    explicit EventBus(Ref<ServiceBus> serviceBus);

    void Send(std::string_view name, const EventBody& body);

    /// Handlers run in the order they were added. One that throws is logged and ends the event.
    void Add(std::string_view name, EventHandler handler);

    /// Removes the last equal handler.
    void Remove(std::string_view name, const EventHandler& handler);

    bool HasKey(std::string_view name) const;

private:
    void Receive(const ServiceRequest& request);

    Ref<ServiceBus> serviceBus_;
    OrderedMap<std::string, Event<const Json&>> handlers_;
};

}  // namespace diorama
