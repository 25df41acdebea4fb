/*
 * Gives callers one shared client for talking to the host's pages, and fills in the options that
 * name the page a call comes from. The three senders differ in the client method they call; they
 * all build their options through OptionsOf, which falls back on the current module's scene name.
 */
#include "services/modules/np_facade.h"

#include "services/modules/module_mgr.h"

namespace diorama {
namespace {

struct PageClient {
    Ref<IEngineToNative> client = New<EngineToNative>();
};

Json OptionsOf(bool needOptions, const NPFacade::PageName& optionsName) {
    // The flag wins over the name: with false, a given page name is ignored and the options are
    // null.
    return needOptions ? NPFacade::GetCurrentOption(optionsName) : Json();
}

}  // namespace

Ref<IEngineToNative> NPFacade::MsgMgr() {
    return Global<PageClient>::Get().client;
}

Json NPFacade::GetCurrentOption(const PageName& otherOptions) {
    // An explicit name takes precedence, so the current module is not consulted.
    if (otherOptions) return {{"pageName", *otherOptions}};
    const auto current = ModuleMgr::Instance()->CurrentModule();
    // Before there is a current container, the result is an empty object rather than null.
    return current ? Json{{"pageName", current->SceneName()}} : Json::object();
}

void NPFacade::OpenPage(const Ref<NativePage::SendData>& data, std::string_view action,
                        bool needOptions, const PageName& optionsName, Callback callback) {
    MsgMgr()->OpenNativePage(data, action, OptionsOf(needOptions, optionsName),
                             std::move(callback));
}

void NPFacade::SendAction(std::string_view action, const Ref<NativePage::SendData>& data,
                          bool needOptions, const PageName& optionsName, Callback callback) {
    MsgMgr()->SendUIAction(action, data, OptionsOf(needOptions, optionsName), std::move(callback));
}

void NPFacade::SendMessage(std::string_view service, std::string_view action, JsonPayload param,
                           bool needOptions, const PageName& optionsName, Callback callback) {
    MsgMgr()->SendToNative(service, action, std::move(param), OptionsOf(needOptions, optionsName),
                           std::move(callback));
}

}  // namespace diorama
