#pragma once

#include <optional>
#include <string>
#include <vector>

#include "entity/ability.h"
#include "space/grid/int_bounds.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {

class SpaceGridAbility;

/// Binds a room's avatars to its furniture: seated on a seat, or holding a prop. It keeps both
/// sides of each binding in step (the avatar's maps keyed by furniture id, the furniture's by
/// avatar id), counts and picks seats, applies the conflict rules when an avatar sits down, and
/// tells the room's live sync. It keeps no state: all lives in the components of the room's
/// avatars and furniture. The seat an avatar occupies is its first sit entry.
class SpaceAvatarInteractAbility : public CSOAbilityComponent {
public:
    // Binding

    /// Seats the avatar on that seat, or gives it the prop to hold; nothing checks the seat is
    /// free.
    void Interact(const Ref<CObject>& furCObject, const Ref<CObject>& avatar, int animIndex,
                  int seatIndex) const;
    /// Writes the avatar's first seat into the furniture's sit map; with none, seat 0 of `fur`.
    void SetSitInfo(const Ref<CObject>& avatar, const Ref<CObject>& fur) const;
    /// Stands the avatar up. Unless `isHold`, the whole sit map of each furniture it sat on is
    /// cleared too. Held props stay. False without an avatar.
    bool StopInteract(const Ref<CObject>& avatar, bool isHold) const;
    /// Seats an avatar on a free seat of a furniture, dropping what conflicts with sitting there
    /// and removing its bag furniture that goes with that, and tells the sync. False, and nothing
    /// changes, if it cannot sit there.
    bool SetAvatarFurnitureInteract(const Ref<CObject>& avatar,
                                    const Ref<CObject>& furniture) const;
    /// Stands up every avatar on each seat furniture of the list, then removes the furniture.
    void LeaveAndRemoveFurniture(const std::vector<Ref<CObject>>& removeFurnitures) const;
    /// The conflict rules in this room. `size` of the answer is the size that the avatar takes:
    /// zero while it stays seated, else that of the first sit prop among the candidates, else its
    /// computed size.
    AvatarHelper::ConflicResult InteractConflic(const Ref<CObject>& avatar,
                                                std::string_view assetId, int index) const;

    // Seats

    /// A furniture with a seat that nobody's first sit entry takes, neither wrapped nor lifted.
    bool CheckHasEmptySeat(const Ref<CObject>& furObj) const;
    /// Whether a furniture that stands on its foot is lifted off the floor, or not shown yet.
    bool CheckRootOnAir(const Ref<CObject>& fur) const;
    /// The seat point nearest the avatar that no other avatar takes, or `seatIndex` as soon as it
    /// is reached; -1 without seat points.
    int GetTrap(const Ref<CObject>& avatar, const Ref<CObject>& furniture, int seatIndex) const;
    bool isFurnitureSeatEmpty(const Ref<CObject>& furniture, int seatIndex) const;
    /// The first seat furniture with a free seat, and its lowest free seat.
    bool GetEmptySeatFurniture(Ref<CObject>& furniture, int& seatIndex) const;
    /// The first seat furniture with a free seat, other than those listed.
    Ref<CObject> GetSeatFurniture(const std::vector<Ref<CObject>>& exceptFurnitures) const;
    /// Those in the furniture's sit map, in its order.
    std::vector<Ref<CObject>> GetAllAvatarOnSitFurniture(const Ref<CObject>& sitFurniture) const;
    /// Those whose first sit entry is on that furniture.
    std::vector<Ref<CObject>> GetUsersByInteractFurnitureId(std::string_view furnitureId) const;
    /// Whether the avatar brought a furniture of that asset along, on that seat and variant.
    bool IsBagAssetProp(const Ref<CObject>& avatar, std::string_view assetId, int sitIndex,
                        int animIndex) const;

    // Animation state

    /// OnFurniture on its own bag furniture, OnHostFurniture on any other.
    AvatarAnimStatus CheckAvatarAnimStatus(const Ref<CObject>& avatar) const;
    bool IsSwitchCurrentNextAnim(const Ref<CObject>& avatar) const;
    /// The next variant of its seat, held prop or first motion, told to the sync for the owner.
    void SwitchCurrentNextAnim(const Ref<CObject>& avatar) const;

    // Selection during drags, and trial placements

    /// The user's own avatar that a dragged prop would be given to: standing there, or seated on
    /// a furniture there.
    Ref<CObject> SelectInteractAvatar(const Ref<CObject>& entity) const;
    /// The furniture that a dragged avatar would sit on; `oldseat` wins while it is still under it.
    Ref<CObject> SelectInteractFurniture(const Ref<CObject>& avatar,
                                         const Ref<CObject>& oldseat) const;
    /// Where an element that is off its grid would go; it ends off the grid and where it was.
    std::optional<IntBounds> ListFindPos(const Ref<CObject>& placeFurniture) const;
    /// Where the avatar would stand with `size` once the listed furniture is gone. The room is
    /// left as it was, also when this throws.
    std::optional<IntBounds> ClearAndFindPos(const std::vector<Ref<CObject>>& removeFurnitures,
                                             const Ref<CObject>& placeAvatar,
                                             const Vector3Int& size) const;

    /// The room's avatars, and its element with that object id (null if none, or destroyed).
    std::vector<Ref<CObject>> Avatars() const;
    Ref<CObject> Element(std::string_view objectId) const;

private:
    SpaceGridAbility& Grid() const;
    /// The seat numbers that first sit entries take on that furniture, within its seats.
    std::vector<int> TakenSeats(const Ref<CObject>& furniture, const Ref<CObject>& except) const;
    static int SeatCount(const Ref<CObject>& furniture);
    bool IsMine(const Ref<CObject>& avatar) const;
};

}  // namespace diorama
