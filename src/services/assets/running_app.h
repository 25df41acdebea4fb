#pragma once

#include <string>

#include "base/record.h"
#include "kit/version_number.h"

namespace diorama {

/// The built-in resource "AppConf".
struct AppConf final : Object {
    std::string AppVersion;  ///< Three integers, as "1.2.3".

    FIELDS(AppVersion)
};

/// Which version of the app this is. Until `Load` has succeeded it is 0.0.0.
struct RunningApp {
    static RunningApp& Get();

    /// Reads the configuration, if there is one, and tells whether there was. Throws Error if it is
    /// broken or its version does not parse.
    bool Load();

    std::string VersionText() const { return Conf ? Conf->AppVersion : std::string(); }

    Ref<AppConf> Conf;
    VersionNumber Version;
};

}  // namespace diorama
