// What the library asks and reports while it starts.

#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kLaunch([](Phone& phone) {
    ServiceTable& services = phone.services;

    services.Serve("AppColdLaunchService/getEnv", [&](const Call&) { return phone.Sample("env"); });
    services.Serve("BasicService/getAppInfo", [&](const Call&) { return phone.Sample("app"); });

    // Not at "UnityInitFinish", which comes before there are packages to load a scene from.
    services.Serve("AppColdLaunchService/unityApplicationInitFinish", [&](const Call&) {
        phone.pages.SetReady();
        return Json();
    });
    services.Accept("AppColdLaunchService/unityFirstSceneReady");
    services.Accept("AppColdLaunchService/unityFirstSceneLoadFinish");

    for (const char* name : {"AppConfig/getServerTime", "GlobalSettingService/getServerTime"}) {
        services.Serve(name, [&](const Call&) { return Json{{"serviceTime", phone.WallClock()}}; });
    }

    // The app store's page over the app, for a new version; back comes to the app again.
    phone.pages.AddRoute("app_market", {.title = "应用商店"});
    services.Serve("BasicService/openMarket", [&](const Call&) {
        phone.pages.OpenNative("app_market", Json::object(), [](const Reply&) {});
        return Json();
    });
    services.Serve("BasicService/restartApp", [&](const Call&) {
        phone.Show("notice", "应用需要重启");
        return Json();
    });
});

}  // namespace
}  // namespace host
