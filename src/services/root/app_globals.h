#pragma once

#include "base/global.h"

namespace diorama {

/// What the modules share for the length of a run: `Global<AppGlobals>::Get()`.
struct AppGlobals {
    /// Set by the first module that tells the host that its scene has loaded.
    bool HaveReportedInitAppFinish = false;
};

}  // namespace diorama
