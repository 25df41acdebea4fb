/*
 * Declares the static calls by which modules address the native host: a service name, an action
 * name, an optional payload, and an optional callback. OpenPage and SendAction carry a SendData,
 * while SendMessage carries JSON.
 */
#pragma once

#include <optional>

#include "bridge/engine_to_native.h"

namespace diorama {

// Names taken from HostApi at compile time, so that a change there reaches the users of this
// struct on a rebuild.
struct NPConstant {
    static constexpr std::string_view SERVICE_PAGE_ROUTER = HostApi::PageRouterService::kName;
    static constexpr std::string_view SERVICE_GP_TO_NATIVE = HostApi::SceneUiUpdateService::kName;
    static constexpr std::string_view AOpenPage = HostApi::PageRouterService::kOpenPage.action;
};

/// The short way to the host's pages. With `needOptions` a call names the page that it comes from:
/// `optionsName`, or else the current module's scene.
class NPFacade {
public:
    using Callback = IEngineToNative::Callback;
    using PageName = std::optional<std::string>;

    static Ref<IEngineToNative> MsgMgr();
    static Json GetCurrentOption(const PageName& otherOptions = {});

    // With `data` alone, the action is AOpenPage and no source page is named.
    static void OpenPage(const Ref<NativePage::SendData>& data,
                         std::string_view action = NPConstant::AOpenPage, bool needOptions = false,
                         const PageName& optionsName = {}, Callback callback = {});
    static void SendAction(std::string_view action, const Ref<NativePage::SendData>& data = nullptr,
                           bool needOptions = false, const PageName& optionsName = {},
                           Callback callback = {});
    // Unlike the two above, the caller chooses the service here.
    static void SendMessage(std::string_view service, std::string_view action,
                            JsonPayload param = {}, bool needOptions = false,
                            const PageName& optionsName = {}, Callback callback = {});
};

}  // namespace diorama
