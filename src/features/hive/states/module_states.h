#pragma once

#include "base/task.h"
#include "entity/state.h"

// The module object's flow: Init fetches the group on every resume, Running holds the zone that
// was built for it, and Destroy is where a scene unload or the exit leaves it.

namespace diorama {

/// Shows the loading panel and asks for the group; a failure or a dissolved group ends in the
/// special-state panel, a group ends in Running.
class HiveModuleInitState final : public CSOState {
    void OnEnter(const Args& args) override;

    Task<> FetchGroup();
};

/// Builds the zone for the group, and destroys it again on the way out.
class HiveModuleRunningState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnExit() override;
};

class HiveModuleDestroyState final : public CSOState {};

/// Enables every scene camera whose node is named "Camera", inactive ones too; they stand behind
/// the loading card until the zone has its own camera, and behind the special-state panel.
void SetSceneCameraEnable(bool enable);

}  // namespace diorama
