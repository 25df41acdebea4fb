#include "services/assets/running_app.h"

#include "base/global.h"
#include "engine/scene/assets.h"

namespace diorama {

REGISTER_TYPE(AppConf);

RunningApp& RunningApp::Get() {
    return Global<RunningApp>::Get();
}

bool RunningApp::Load() {
    const auto conf = engine::BuiltInResources().TryLoad<AppConf>("AppConf");
    if (!conf) return false;
    Conf = conf;
    Version = VersionNumber::FromString(conf->AppVersion);
    return true;
}

}  // namespace diorama
