#pragma once

#include <vector>

#include "base/connection.h"
#include "engine/scene/node.h"
#include "entity/ability.h"

namespace diorama {

class PersonalZoneFurnitureGiftStatusDataComponent;
class PersonalZoneFurnitureGiftView;

/// On a personal zone: carries out each status that a DIY gift is asked to reach, and writes the
/// status reached. A wrapped gift goes into its box beside the room, or flies to the owner when it
/// has none; an opened box flies to the owner too, its slot is refilled from the gifts that wait,
/// and the gift's page may open. Each change runs on its own, attached to this view.
class PersonalZoneGiftView final : public CSOViewComponent {
public:
    /// Seconds after which a wrapped gift reports: in the room, and beside it in a box.
    static constexpr float kInSpaceEndDelay = 0.1f;
    static constexpr float kInBoxEndDelay = 0.2f;
    /// Seconds after an opening before a freed box is refilled.
    static constexpr float kSupplyDelay = 0.1f;
    /// The flight to the owner's head, and the shrinking that ends it.
    static constexpr float kFlightSeconds = 1.5f;
    static constexpr float kShrinkSeconds = 1.6f;
    static constexpr float kShrunkScale = 0.2f;

    void OnGiftStatusChange(const Ref<CObject>& obj, const Ref<CSODirtyComponent<>>& comp);
    /// Slides a box along its row to the end of the boxes that follow it, each of which steps
    /// back one slot; at once, it only stands it in its slot.
    void SendGiftToGridPos(const Ref<CObject>& obj, bool immediately);
    /// Flies the furniture's model to the room owner's head and destroys the gift; nothing without
    /// the owner in the room.
    Task<> SendGiftToHostAvatar(Ref<engine::Node> giftObj, Ref<CObject> obj);
    /// Soon after, puts the oldest waiting gift into a free box, and fetches more once none waits.
    void SupplyGift();
    static void OpenTrack(bool isOutBox, const std::string& giftId);

private:
    void OnStart() override;
    void OnRemove() override;

    Task<> ChangeStatus(Ref<CObject> obj);
    Task<> Wrap(Ref<CObject> obj, Ref<PersonalZoneFurnitureGiftView> giftView,
                Ref<PersonalZoneFurnitureGiftStatusDataComponent> status);
    Task<> Open(Ref<CObject> obj, Ref<PersonalZoneFurnitureGiftView> giftView,
                Ref<PersonalZoneFurnitureGiftStatusDataComponent> status);
    Task<> SupplyGiftRoutine();

    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
