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

    services.Serve("BasicService/openMarket", [&](const Call&) {
        phone.Show("notice", "the app store opens");
        return Json();
    });
    services.Serve("BasicService/restartApp", [&](const Call&) {
        phone.Show("notice", "the app asks to be restarted");
        return Json();
    });
});

}  // namespace
}  // namespace host
