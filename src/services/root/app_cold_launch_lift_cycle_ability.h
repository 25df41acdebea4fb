#pragma once

#include "entity/ability.h"

namespace diorama {

/// Tells the host how far the launch has come. The two reports of a first scene may be repeated.
class AppColdLaunchLiftCycleAbility final : public CSOAbilityComponent {
public:
    /// The cold start is over, and the host may open pages.
    void UnityApplicationInitFinish() const;

    /// A module's scene is fit to be shown.
    void UnityFirstSceneLoadFinish() const;
    bool IsFirstSceneReady() const;

    /// A module has loaded all of its scene, or is left. The work that was put off for the first
    /// scene's sake begins.
    void UnityApplicationLoadZorspaceFinish(std::string_view status,
                                            std::string_view service_name) const;
};

}  // namespace diorama
