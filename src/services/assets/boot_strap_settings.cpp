/*
 * Gives the bootstrap its file locations, its shared settings object and two values from the
 * host's settings.
 */
#include "services/assets/boot_strap_settings.h"

#include "base/global.h"
#include "base/numbers.h"
#include "engine/packages/scrambling.h"
#include "engine/platform/platform.h"

namespace diorama {

using engine::Platform;

// Only the two roots are set here; the other paths are built from them by default initializers,
// which works because the roots are declared first.
AppBootPersistent::AppBootPersistent()
    : BuildInRoot(Platform::Get().folders.streaming / "assetspack"),
      SandboxRoot(Platform::Get().folders.persistent / "packages") {}

void AppBootPersistent::DeleteSandBoxStrapInfo() const {
    std::error_code ignored;
    remove(SandboxStrapInfoFilePath, ignored);
}

AppBootStrapSettingData& AppBootStrapSettingData::Get() {
    return Global<AppBootStrapSettingData>::Get();
}

std::string AssetPackageConfig::DebugServer() {
    return Platform::Get().settings.Get("assetDebugServer");
}

std::uint8_t AssetPackageConfig::BundleKey() {
    const std::string* text = Platform::Get().settings.Find("bundleKey");
    // Only an absent setting gets the default; one that is present but out of range, such as
    // "300", throws.
    if (!text) return engine::kDefaultBundleKey;
    if (const auto key = ParseNumber<std::uint8_t>(*text)) return *key;
    throw Error("the setting bundleKey must be a number from 0 to 255");
}

}  // namespace diorama
