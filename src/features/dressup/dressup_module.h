#pragma once

#include "base/routine.h"
#include "services/modules/base_module_entry.h"

namespace diorama {

class UserAvatarDressup;

/// The scene module "UserAvatarSettings", behind the host's avatar editor page. Every resume
/// builds a fresh dress-up controller, with a fresh avatar and the edit service; every pause
/// destroys it, so between the two the service is not there.
///
/// Its parameters are optional: "sex", a text of the user's sex, and "isRegister", true while the
/// page is part of signing up. Only in that mode does a new sex replace the user's, with the
/// default dress of that sex.
class ActorDressupModuleEntry final : public BaseModuleEntry {
public:
    static constexpr char kSceneName[] = "UserAvatarSettings";

    using BaseModuleEntry::BaseModuleEntry;

    void OnEnter() override;
    void OnResume() override;
    void OnPause() override;
    void OnExit() override {}

    /// The controller of the current resume; destroyed, after a pause; null before the first.
    Ref<UserAvatarDressup> DressupCtrl;

private:
    void ApplyParams();
    Routine SetFirstSceneReady();
};

}  // namespace diorama
