#pragma once

#include "engine/packages/package_services.h"

namespace diorama {

class RemoteServices final : public engine::IRemoteServices {
public:
    RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
        : defaultHostServer_(std::move(defaultHostServer)),
          fallbackHostServer_(std::move(fallbackHostServer)) {}

    std::string GetRemoteMainURL(std::string_view fileName) const override {
        return fmt::format("{}/{}", defaultHostServer_, fileName);
    }
    std::string GetRemoteFallbackURL(std::string_view fileName) const override {
        return fmt::format("{}/{}", fallbackHostServer_, fileName);
    }

private:
    std::string defaultHostServer_;
    std::string fallbackHostServer_;
};

/// The content server of each package: that of the strap info, unless a developer overrides it with
/// "project server" or "project server|server of the others".
class HostServerUrlHelper {
public:
    /// Both throw Error if the override is switched on but blank.
    static std::string GetHostServerURL(std::string_view pkgName);
    static bool IsPkgIsCustomMode(std::string_view pkgName);

    /// The override in the host's preferences; empty while it is switched off.
    static std::string DebugIp();
};

}  // namespace diorama
