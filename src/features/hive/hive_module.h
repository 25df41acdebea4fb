#pragma once

#include <string>

#include "entity/forward.h"
#include "features/hive/forward.h"
#include "services/modules/base_module_entry.h"

namespace diorama {

/// The scene module "HiveScene": a group's apartment. Its own object keeps the parameters and the
/// group, and runs three states; every resume fetches the group again and builds a fresh zone on
/// the room that was last in focus.
class HiveModuleEntry final : public BaseModuleEntry {
public:
    static constexpr char kSceneName[] = "HiveScene";

    using BaseModuleEntry::BaseModuleEntry;

    /// The zone while the module runs, or null.
    Ref<CObject> GetMyZoneCSO() const;
    /// The module's own object, from enter to exit.
    const Ref<CObject>& ModuleObject() const { return moduleObj_; }
    /// Null when the host gave no parameters, or text that does not read.
    const Ref<HiveModuleParams>& Data() const { return data_; }
    /// Keeps the room in focus, for the zone of the next resume.
    void SetNearInfo(std::string spaceId);

    bool IsVisible = false;  ///< Between the visible and the invisible hooks.

    void OnEnter() override;
    void OnResume() override;
    void OnPause() override;
    void OnSceneUnload() override;
    void OnExit() override;
    void OnVisible() override;
    void OnInvisible() override;
    Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result) override;

private:
    void PrepareData();

    Ref<CObject> moduleObj_;
    Ref<HiveModuleParams> data_;
};

}  // namespace diorama
