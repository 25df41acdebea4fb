#pragma once

#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "features/zone/records.h"

namespace diorama {

/// Chooses the zone's state once the room is made and whenever the parameters change, and puts
/// the viewer's avatar into someone else's zone.
class PersonalZoneCheckStateAbility final : public CSOAbilityComponent {
public:
    void SwitchState(const Ref<PersonalZoneModuleParams>& params);
    void TryToInsertVisitor(const Ref<PersonalZoneModuleParams>& params);
    void InsertVisitorAvatar();
    /// Opens the page that the parameters' state asks for, and clears what it has used.
    void CheckState();
    /// "switchState" for the zone that is shown.
    void OpenSpaceDetailPage(const Ref<PersonalZoneModuleParams>& params);

private:
    void OnStart() override;
    void OnRemove() override;
    void OnParamsDirty(const Ref<CSODirtyComponent<>>&);
    /// Asks the host for full screen, when the zone is a card.
    void CameraToFullScreen() const;
    /// Full screen and the preview, unless it is there already.
    void EnterPreviewFullScreen();
};

}  // namespace diorama
