#pragma once

#include "base/connection.h"
#include "bridge/event_bus.h"
#include "bridge/host_names.h"
#include "bridge/service_bus.h"

namespace diorama {

/// How features talk to the host.
///
///     NativeManager::SendNativeService(HostApi::ToastService::kShowToast, {{"showText", text}});
///     auto reply = co_await NativeManager::SendNativeService(HostApi::BasicService::kGetAppInfo);
class NativeManager {
public:
    /// A null `param` is sent as the empty text.
    static Ref<AsyncService> SendNativeService(HostAction target, JsonPayload param = {},
                                               Json options = nullptr);

    /// For names that are not known in advance. Null, and no call, if either is empty.
    static Ref<AsyncService> SendNativeService(std::string_view service, std::string_view action,
                                               JsonPayload param = {}, Json options = nullptr);

    static void SendNativeEvent(std::string_view name, const EventBody& body = {});

    /// Serves the host's calls of that name with a routine, and replies when that ends:
    ///
    ///     Routine Menus::Serve(ServiceRequest request, Ref<ServiceResult> result) {
    ///         const auto menu = HttpRequest::HttpGetRequest(path, request.param);
    ///         co_yield menu;
    ///         result->Value = menu->Result();
    ///     }
    static void AddNativeService(std::string_view name, ServiceBus::CoroutineService service);
    static void RemoveNativeService(std::string_view name);

    static void AddNativeEvent(std::string_view name, EventHandler handler);
    static void RemoveNativeEvent(std::string_view name, const EventHandler& handler);

    /// The same registrations, ended by the connection's scope: an ability keeps them while it is
    /// active, and what it holds goes with it.
    ///
    ///     hostEvents_ = NativeManager::ConnectNativeEvent(HostEvent::kAudioStateChange, handler);
    static Connection ConnectNativeService(std::string_view name,
                                           ServiceBus::CoroutineService service);
    static Connection ConnectNativeEvent(std::string_view name, EventHandler handler);

    /// Tells the host that the app's side is ready.
    static void Init();

    /// The bridge's step of each frame.
    static void Update();

    /// Takes one frame from the host.
    static void NativeCallEngine(std::string_view message);
};

}  // namespace diorama
