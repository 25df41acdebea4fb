/*
 * Asks the host for its configuration and app details and puts them into MyAppContext. The first
 * query and later notifications both go through UpdateQualityData, which feeds the GlobalModel
 * that QualitySettingAbility reads when it writes its cache.
 */
#include "services/root/app_config_ability.h"

#include "bridge/native_manager.h"
#include "services/memory/asset_handle_pool_ability.h"
#include "services/root/my_app_context.h"

namespace diorama {

Task<> AppConfigAbility::TaskGetEnvAsync() {
    const auto reply =
        co_await NativeManager::SendNativeService(HostApi::AppColdLaunchService::kGetEnv);
    if (!reply->IsValid()) co_return;

    const auto config = reply->ResultAs<AppConfigModel>();
    UpdateQualityData(config);

    // Does not depend on UpdateQualityData having accepted the configuration: without DeviceInfo
    // the pool still gets its settings, with an empty uqid.
    const auto pool = cso->GetAbility<AssetHandlePoolAbility>();
    if (pool && config.Global && config.Global->global.ormely_unity_assets_memory) {
        pool->SetConf(*config.Global->global.ormely_unity_assets_memory, config.EnvInfo.channel,
                      config.DeviceInfo ? config.DeviceInfo->uqid : "");
    }
}

Task<> AppConfigAbility::GetAppInfo() {
    const auto reply =
        co_await NativeManager::SendNativeService(HostApi::BasicService::kGetAppInfo);
    // A reply that does not yield an AppInfoModel leaves the earlier AppInfo in place.
    if (const auto info = reply->TryResultAs<AppInfoModel>()) {
        cso->GetContext<MyAppContext>()->AppInfo = *info;
    }
}

void AppConfigAbility::OnActive(bool active) {
    // While inactive, the member holds an empty Connection in place of the subscription.
    globalConfig_ = active ? NativeManager::ConnectNativeEvent(
                                 HostEvent::kUpdateGlobalConfigNotification,
                                 {this, &AppConfigAbility::OnUpdateGlobalConfigNotification})
                           : Connection();
}

void AppConfigAbility::OnUpdateGlobalConfigNotification(const Json& body) {
    const std::string text = TextOf(body);
    if (!text.empty()) UpdateQualityData(FromJsonText<AppConfigModel>(text));
}

void AppConfigAbility::UpdateQualityData(const AppConfigModel& config) {
    // Both parts are needed, so an incomplete configuration leaves the context's previous one
    // whole.
    if (!config.Global || !config.DeviceInfo) return;
    const auto context = cso->GetContext<MyAppContext>();
    context->AppConfigModel = config;
    context->GlobalModel.UpdateQualityData(*config.Global, *config.DeviceInfo, config.EnvInfo);
}

}  // namespace diorama
