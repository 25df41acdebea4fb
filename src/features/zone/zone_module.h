#pragma once

#include "entity/forward.h"
#include "features/zone/forward.h"
#include "services/modules/base_module_entry.h"

namespace diorama {

/// Which zone state the module returns to when its scene comes back.
enum class PersonalZoneBackState { None = 0, PersonalZonePreviewState = 1 };

/// The scene module "SpaceScene": one user's personal zone. It owns a small object of its own
/// that keeps the parsed parameters and runs three states; its running state makes a fresh zone
/// object on every resume, so a zone is fetched anew each time its page comes to the front.
class PersonalZoneModuleEntry final : public BaseModuleEntry {
public:
    static constexpr char kSceneName[] = "SpaceScene";

    using BaseModuleEntry::BaseModuleEntry;

    /// The zone of the current visit, or null.
    Ref<CObject> GetMyZoneCSO() const;
    /// Null when the host gave no parameters.
    Ref<PersonalZoneModuleParams> Params() const;

    void OnEnter() override;
    void OnResume() override;
    void OnPause() override {}
    void OnSceneUnload() override;
    void OnExit() override;
    void OnVisible() override;
    void OnInvisible() override { IsVisible = false; }
    Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result) override;

    /// False while an inner page covers the module; the decoration tools ignore taps then.
    bool IsVisible = true;
    PersonalZoneBackState BackState = PersonalZoneBackState::None;

private:
    void ParseParams();

    Ref<CObject> moduleObj_;
    float time_ = 0;  ///< The frame clock at the last resume, in seconds.
};

/// Says once a run, for whichever of the module and the zone gets there first, that the first
/// scene has loaded; only when the zone is the app's first screen.
void ReportFirstSceneLoaded(const PersonalZoneModuleParams* params);

}  // namespace diorama
