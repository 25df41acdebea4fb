/*
 * Keeps the id of a build in a sandbox file and compares it with that of the running one. Load
 * must come before IsDirty, which reads only the copy in memory.
 */
#include "services/assets/app_boot_foot_print.h"

#include "base/log.h"
#include "engine/platform/platform.h"
#include "services/assets/boot_strap_settings.h"
#include "services/assets/host_server_url_helper.h"

namespace diorama {
namespace {

const Path& FootPrintFile() {
    return AppBootStrapSettingData::Get().AppBootPersistent.SandboxAppFootPrintFilePath;
}

}  // namespace

void AppBootFootPrint::Load() {
    if (auto stored = TryReadFile(FootPrintFile())) {
        footPrint_ = std::move(*stored);
    } else {
        Coverage();
    }
}

bool AppBootFootPrint::IsDirty() const {
    return !HostServerUrlHelper::DebugIp().empty() || !AssetPackageConfig::DebugServer().empty() ||
           footPrint_ != engine::Platform::Get().buildId;
}

void AppBootFootPrint::Coverage() {
    footPrint_ = engine::Platform::Get().buildId;
    // The copy in memory is already new, so a failed write is logged and does not disturb this
    // run.
    try {
        WriteFileAtomically(FootPrintFile(), footPrint_);
    } catch (const Error& error) {
        Log::Warning("{}", error.what());
    }
}

}  // namespace diorama
