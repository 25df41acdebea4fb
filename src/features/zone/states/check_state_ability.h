#pragma once

#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "features/zone/records.h"

namespace diorama {

/// Chooses the zone's state once the room is made and whenever the parameters change, puts the
/// viewer's avatar into someone else's zone, and opens the host's page of a gift.
class PersonalZoneCheckStateAbility final : public CSOAbilityComponent {
public:
    /// The host's page of a gift is open: set as this opens it, cleared when the host closes it.
    bool isOpenGiftDetail = false;

    void SwitchState(const Ref<PersonalZoneModuleParams>& params);
    void TryToInsertVisitor(const Ref<PersonalZoneModuleParams>& params);
    void InsertVisitorAvatar();
    /// Opens the page that the parameters' state asks for, and clears what it has used.
    void CheckState();
    /// "switchState" for the zone that is shown.
    void OpenSpaceDetailPage(const Ref<PersonalZoneModuleParams>& params);
    /// Pushes the page of the gift, unless one is open. It offers to put the gift into the room
    /// when it stands nowhere in it, and comes back to the chat or to the gifts ("from" 1 or 2).
    void TryToOpenGiftDetailPage(const std::string& giftId, bool showBack, bool showBackToIM);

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
