#pragma once

#include <vector>

#include "base/connection.h"
#include "engine/scene/node.h"
#include "engine/scene/routine_runner.h"
#include "engine/tween/tween.h"
#include "entity/ability.h"
#include "features/zone/gifts/timeline_gift_view.h"

namespace diorama {

class PersonalZoneFurnitureGiftStatusDataComponent;
class PersonalZoneFurnitureGiftView;

/// On a personal zone: carries out each status that a DIY gift is asked to reach, and writes the
/// status reached. A wrapped gift goes into its box beside the room, or flies to the owner when it
/// has none; an opened box flies to the owner too, its slot is refilled from the gifts that wait,
/// and the gift's page may open. Each change runs on its own, attached to this view.
///
/// It also plays a sent effect gift: the effect flies from the sender's head to the owner's, rests
/// there a while and goes, and then the send is over. One sent effect plays at a time.
class PersonalZoneGiftView final : public CSOViewComponent {
public:
    /// The sent effect's flight, in seconds, its rest over the owner's head, in seconds of real
    /// time, and how far before the sender's head it sets out.
    static constexpr float kEffectFlightSeconds = 0.8f;
    static constexpr float kEffectLingerSeconds = 2.0f;
    static constexpr float kEffectStartAhead = 0.5f;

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

    /// The effect gift being previewed or sent has changed: a send plays.
    void EffectGiftDataDirty(const Ref<CSODirtyComponent<>>& component);
    /// None for an empty id, an asset that cannot be loaded, or when the view went meanwhile.
    Task<EffectGiftInstance> LoadEffectGift(std::string assetId);
    /// Flies the sent effect from the sender to the owner, or ends the send when either is missing.
    void Fly(const Ref<engine::Node>& target);
    void DestoryEffectGift();
    /// The sent effect, while it loads no more.
    const Ref<engine::Node>& EffectGift() const { return effectGiftObj_.node; }

private:
    void OnStart() override;
    void OnRemove() override;

    Task<> ChangeStatus(Ref<CObject> obj);
    Task<> Wrap(Ref<CObject> obj, Ref<PersonalZoneFurnitureGiftView> giftView,
                Ref<PersonalZoneFurnitureGiftStatusDataComponent> status);
    Task<> Open(Ref<CObject> obj, Ref<PersonalZoneFurnitureGiftView> giftView,
                Ref<PersonalZoneFurnitureGiftStatusDataComponent> status);
    Task<> SupplyGiftRoutine();
    Task<> SendEffectGift(std::string assetId);
    void OnArrival();
    /// Ends the send: its component hears SendEnd.
    void SendEnd() const;

    EffectGiftInstance effectGiftObj_;
    Ref<engine::Tween> flightTween_;
    engine::RoutineHandle lingerTimer_;
    /// Counts the sends, so that a load which ends after a newer send began is dropped.
    std::uint64_t sends_ = 0;
    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
