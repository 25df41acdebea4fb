#pragma once

#include <string>

#include "base/delegate.h"
#include "bridge/host_names.h"
#include "bridge/json_payload.h"
#include "kit/object_pools.h"

namespace diorama {

/// The parameter of the page router's "push" and "openPage".
struct PageRouterObjParams {
    std::string routePath;  ///< One of HostRoute.
    Json params;

    FIELDS(routePath, params)
};

struct ServiceConstant {
    static constexpr std::string_view PageRouterService = HostApi::PageRouterService::kName;
    static constexpr std::string_view OpenPageAction = HostApi::PageRouterService::kPush.action;
    static constexpr std::string_view PopPageAction = HostApi::PageRouterService::kPop.action;
};

namespace NativePage {

/// A pooled message for a host page: a route, and parameters set as `data->Data["key"] = value`.
class SendData final : public Object, public IPoolable {
public:
    static Ref<SendData> GetIns(std::string_view path = {});

    /// Empties the record and returns it to the pool. Null is ignored.
    static void ReleaseIns(const Ref<SendData>& ins);

    Json Data = Json::object();
    std::string RoutePath;

private:
    void OnBeforePush2Pool() override;
};

}  // namespace NativePage

/// Calls to the host whose outcome is a flag and a text. Each throws Error if a name is empty.
class IEngineToNative : public Object {
public:
    /// On success, the result's "input_text" if it has one and otherwise the result's own text. On
    /// failure, the error code in decimal.
    using Callback = Action<bool, const std::string&>;

    /// Calls the page router, and releases `data`.
    virtual void OpenNativePage(const Ref<NativePage::SendData>& data, std::string_view action,
                                Json options = nullptr, Callback callback = {}) = 0;

    /// Has the host update its own UI over the scene, and releases `data`, which may be null.
    virtual void SendUIAction(std::string_view action, const Ref<NativePage::SendData>& data,
                              Json options = nullptr, Callback callback = {}) = 0;

    virtual void SendToNative(std::string_view service, std::string_view action, JsonPayload param,
                              Json options = nullptr, Callback callback = {}) = 0;
};

/// Used through its interface: `Ref<IEngineToNative> pages = New<EngineToNative>()`.
class EngineToNative final : public IEngineToNative {
    void OpenNativePage(const Ref<NativePage::SendData>& data, std::string_view action,
                        Json options, Callback callback) override;
    void SendUIAction(std::string_view action, const Ref<NativePage::SendData>& data, Json options,
                      Callback callback) override;
    void SendToNative(std::string_view service, std::string_view action, JsonPayload param,
                      Json options, Callback callback) override;
};

}  // namespace diorama
