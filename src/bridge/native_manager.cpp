/*
 * Gives features one static way to the bridge and holds no state of its own. Calls go out through
 * the service bus and events through the event bus, both reached through EngineNABridge. In the
 * other direction NativeCallEngine feeds frames to the service bus, which Update steps. The
 * Connect functions pair a registration with its removal.
 */
#include "bridge/native_manager.h"

#include "bridge/engine_na_bridge.h"

namespace diorama {

Ref<AsyncService> NativeManager::SendNativeService(HostAction target, JsonPayload param,
                                                   Json options) {
    return SendNativeService(target.service, target.action, std::move(param), std::move(options));
}

Ref<AsyncService> NativeManager::SendNativeService(std::string_view service,
                                                   std::string_view action, JsonPayload param,
                                                   Json options) {
    // The caller gets null here, not a failed AsyncService, so test the result before use when a
    // name may be empty.
    if (service.empty() || action.empty()) return nullptr;
    if (param.json.is_null()) param.json = "";
    if (options.is_null()) options = "";
    return EngineNABridge::Instance()->ServiceBus().CallService(service, action, std::move(param),
                                                                std::move(options));
}

void NativeManager::SendNativeEvent(std::string_view name, const EventBody& body) {
    EngineNABridge::Instance()->EventBus().Send(name, body);
}

void NativeManager::AddNativeService(std::string_view name, ServiceBus::CoroutineService service) {
    EngineNABridge::Instance()->ServiceBus().Register(name, std::move(service));
}

void NativeManager::RemoveNativeService(std::string_view name) {
    // A null Peek means that there is no bridge to remove from, so removal then returns without
    // doing anything.
    if (const auto bridge = EngineNABridge::Peek()) bridge->ServiceBus().RemoveRegister(name);
}

void NativeManager::AddNativeEvent(std::string_view name, EventHandler handler) {
    EngineNABridge::Instance()->EventBus().Add(name, std::move(handler));
}

void NativeManager::RemoveNativeEvent(std::string_view name, const EventHandler& handler) {
    if (const auto bridge = EngineNABridge::Peek()) bridge->EventBus().Remove(name, handler);
}

Connection NativeManager::ConnectNativeService(std::string_view name,
                                               ServiceBus::CoroutineService service) {
    AddNativeService(name, std::move(service));
    // The name is copied because the view's text may be gone by the time the connection ends.
    return Connection([name = std::string(name)] { RemoveNativeService(name); });
}

Connection NativeManager::ConnectNativeEvent(std::string_view name, EventHandler handler) {
    // Copied, not moved: the connection needs the handler again to tell the bus which one to
    // remove.
    AddNativeEvent(name, handler);
    return Connection([name = std::string(name), handler = std::move(handler)] {
        RemoveNativeEvent(name, handler);
    });
}

void NativeManager::Init() {
    SendNativeEvent(HostEvent::kUnityInitFinish);
}

void NativeManager::Update() {
    EngineNABridge::Instance()->ServiceBus().Update();
}

void NativeManager::NativeCallEngine(std::string_view message) {
    EngineNABridge::Instance()->ServiceBus().Incomming(message);
}

}  // namespace diorama
