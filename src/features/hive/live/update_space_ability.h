#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "entity/ability.h"
#include "features/hive/records.h"
#include "space/document/space_models.h"

namespace diorama {

/// On the zone: carries the group's live changes into its data and its rooms. An invite rebuilds
/// the whole apartment from a fresh group record; a member who becomes official gets the room
/// loaded with the apartment; a departure empties the member's slot, or moves the remaining rooms
/// onto the smaller table. Only a rebuild changes the zone's state, back to LoadData.
class HiveZoneUpdateSpaceAbility final : public CSOAbilityComponent {
public:
    /// The asset and the place of the invitation prop in an empty room.
    static constexpr char kInviteAssetId[] = "332632810101878785";
    static constexpr Vector3Int kInvitePosition{7, 0, 7};

    /// Nothing for no member; otherwise the group's apartment is fetched and rebuilt.
    void AddMember(const std::optional<HiveGroupMemberModel>& member);
    /// Asks the host for the group; on an answer the apartment is built again, or, for a dissolved
    /// group, the special panel shows over it. A failure leaves everything as it was.
    Task<> RefreshHiveSpace(std::string groupId);
    /// The waiting member has become official: their room shows their stored document, and the
    /// empty rooms get the invitation if the current user may now invite.
    void RefreshOfficialSpace(const std::string& spaceId);
    /// Each member in order has left; the book is reset after the current user's departure.
    void ResetSpaces(const std::vector<std::string>& spaceIds);
    void ResetSpace(const std::string& spaceId);

    /// A bare one-block room, as the template's.
    static Ref<ZoneSpaceModel> CreateSpaceModel();
    /// Adds the invitation for an official member of the group, unless the room has one.
    void InsertInviteIcon(const Ref<ZoneSpaceModel>& spaceModel) const;
    static void RemoveInviteIcon(const Ref<ZoneSpaceModel>& spaceModel);
    /// Re-keys a room and its document.
    static void UpdateSpaceIdComponent(const Ref<CObject>& room,
                                       const Ref<ZoneSpaceModel>& spaceModel,
                                       const std::string& spaceId);
    /// Back to the whole apartment when that room is in focus, or the current user is no member.
    void IsAutoBackToFar(const std::string& spaceId);

private:
    /// The member's room stays in its slot as an empty room.
    void EmptySlot(const std::string& spaceId);
    /// The remaining members' rooms move onto the table of their count.
    void Relayout(const std::string& spaceId);
    std::vector<Ref<CObject>> Rooms() const;
};

}  // namespace diorama
