#pragma once

#include "features/home/forward.h"
#include "services/modules/base_module_entry.h"

namespace base {
class TypeInfo;
}

namespace diorama {

/// The scene module "HomeScene": the 3D stage inside the host's home page, with the user's avatar
/// on its chair before a backdrop of the time of day. Each resume builds a fresh home object and
/// each pause destroys it; what comes back is the fold, if the page was folded when it went.
class HomeModuleEntry final : public BaseModuleEntry {
public:
    static constexpr char kSceneName[] = "HomeScene";

    using BaseModuleEntry::BaseModuleEntry;

    void OnEnter() override;
    void OnResume() override;
    void OnPause() override;
    void OnExit() override {}
    Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result) override;

    /// The home object of the current resume; kept, destroyed, after a pause.
    const Ref<CObject>& ModuleObj() const { return moduleObj_; }
    /// None when the host gave none, or they could not be read.
    const Ref<HomeModuleParams>& ModuleParams() const { return moduleParams_; }

    /// The state to come back to: written on the pause, and by a "fold" while there is no live
    /// home object; read and cleared by the init state.
    const base::TypeInfo* LastState = nullptr;

    /// Sends "homeThemeChange" unless that theme was the last sent in this run; 1 is sunrise, 2
    /// daytime, 3 sunset and 4 night.
    void SendThemeChange(int theme) const;

private:
    void ParseParams();

    Ref<CObject> moduleObj_;
    Ref<HomeModuleParams> moduleParams_;
};

/// Tells the host once a run, for whichever of the pause and the stage gets there first, that the
/// first screen has loaded; only when the home screen is the app's first screen.
void ReportHomeFirstScreen(const HomeModuleParams* params);

}  // namespace diorama
