#pragma once

#include "entity/data_component.h"
#include "services/quality/global_model.h"

namespace diorama {

/// The host app, as it describes itself.
struct AppInfoModel {
    std::string api_version;
    std::string appid;
    std::string cv;
    std::string language;
    std::string pack_version;
    std::string platform;
    std::string region;
    std::string teenage;

    FIELDS(api_version, appid, cv, language, pack_version, platform, region, teenage)
};

/// What the host has told of itself and of the device. Empty until its answers come.
struct MyAppContext final : CSOContextComponent<> {
    diorama::GlobalModel GlobalModel;
    diorama::AppConfigModel AppConfigModel;
    AppInfoModel AppInfo;
};

}  // namespace diorama
