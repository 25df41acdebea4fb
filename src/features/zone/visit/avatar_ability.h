#pragma once

#include <string>
#include <vector>

#include "base/connection.h"
#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "space/document/placement.h"
#include "space/forward.h"

namespace diorama {

/// On a personal zone: shows the viewer's avatar in the room as a visitor, standing near the
/// owner's avatar if there is room, else on a free seat, else at the zone's world spot; moves it
/// when something lands on it or someone sits down beside it; and tells the server when the viewer
/// enters or leaves. Visitors are event colliders of the room: they never block a placement.
class PersonalZoneAvatarAbility : public CSOAbilityComponent {
public:
    static constexpr char onlineUrl[] = "api/proxy/userspace/zone/on_off_line";

    /// Places a visitor; an empty id means the signed-in user. At most one is shown.
    void CreateVisitorAvatarRandomPos(std::string userId);
    /// Moves a visitor to a new place.
    void ResetVisitor(const Ref<CObject>& visitor);
    /// Removes the visitors that it placed: never the owner, nor those of the room's document.
    void RemoveVisitorAvatar();
    void OnVisitorAvatarCollide(const Ref<CObject>& visitor, const Ref<CObject>& target);
    void OnAvatarInteractDirty(const Ref<CObject>& avatar);
    /// "opt_type" 1 on entering, 2 on leaving. Nobody waits for the answer.
    void SetOnlineState(bool onLine) const;

    /// The room, and its avatar ability; null without a room.
    Ref<CObject> spaceCso() const;
    Ref<SpaceAvatarAbility> SpaceAbility() const;

private:
    void OnStart() override;
    void OnRemove() override;

    std::string ZoneId() const;
    /// A free floor box for a visitor near the owner's avatar.
    std::optional<struct BoundsRotDir> FindStandingSpot() const;
    void Subscribe(const Ref<CObject>& visitor);

    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
