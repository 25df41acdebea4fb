#include "bridge/engine_to_native.h"

#include "bridge/native_manager.h"

namespace diorama {
namespace {

std::string OutcomeText(const AsyncService& call) {
    if (!call.IsValid()) return std::to_string(call.Error().code);
    const Json result = call.TryResultAs<Json>().value_or(Json());
    return result.contains("input_text") ? TextOf(Member(result, "input_text"))
                                         : call.ToResultString();
}

}  // namespace

namespace NativePage {

Ref<SendData> SendData::GetIns(std::string_view path) {
    const auto data = ObjectPoolsFacade::GetInstance<SendData>();
    data->RoutePath = path;
    return data;
}

void SendData::ReleaseIns(const Ref<SendData>& ins) {
    if (ins) ObjectPoolsFacade::ReleaseIns(ins);
}

void SendData::OnBeforePush2Pool() {
    Data = Json::object();
    RoutePath.clear();
}

}  // namespace NativePage

void EngineToNative::OpenNativePage(const Ref<NativePage::SendData>& data, std::string_view action,
                                    Json options, Callback callback) {
    SendToNative(ServiceConstant::PageRouterService, action,
                 PageRouterObjParams{data->RoutePath, data->Data}, std::move(options),
                 std::move(callback));
    NativePage::SendData::ReleaseIns(data);
}

void EngineToNative::SendUIAction(std::string_view action, const Ref<NativePage::SendData>& data,
                                  Json options, Callback callback) {
    SendToNative(HostApi::SceneUiUpdateService::kName, action, data ? data->Data : Json(),
                 std::move(options), std::move(callback));
    NativePage::SendData::ReleaseIns(data);
}

void EngineToNative::SendToNative(std::string_view service, std::string_view action,
                                  JsonPayload param, Json options, Callback callback) {
    const Ref<AsyncService> call =
        NativeManager::SendNativeService(service, action, std::move(param), std::move(options));
    if (!call) throw Error("NativeManager.SendNativeService return null");
    if (!callback) return;
    call->AddCompleted([call = Weak(call), callback = std::move(callback)] {
        callback(call->IsValid(), OutcomeText(*call.Lock()));
    });
}

}  // namespace diorama
