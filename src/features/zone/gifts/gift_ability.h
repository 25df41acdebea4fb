#pragma once

#include <string>
#include <vector>

#include "base/connection.h"
#include "bridge/host_names.h"
#include "bridge/server_paths.h"
#include "entity/ability.h"
#include "space/document/space_models.h"
#include "space/elements/gift_records.h"

namespace diorama {

class PersonalZoneDIYGiftDataComponent;

/// What a zone counts of its DIY gifts for the page's analytics.
struct GiftCount {
    int unopened = 0;  ///< Wrapped in the room, and the boxes beside it.
    int placed = 0;    ///< Opened, or never wrapped, in the room.
};

/// On a personal zone: the life of its DIY gifts. It fetches the owner's unopened gifts and lays
/// them out as boxes beside the room, previews a gift that a visitor is about to give, wraps it
/// once it is given, opens a wrapped gift in the owner's own zone, and takes the wrapped gifts out
/// of the room while it is decorated and back after. Effect gifts it only hands on. The gifts'
/// views carry out the status that it asks of a gift; the places live in the zone's
/// PersonalZoneDIYGiftDataComponent, which it makes when it starts.
class PersonalZoneGiftAbility final : public CSOAbilityComponent {
public:
    /// The host's event of a gift's page that puts the gift into the room.
    static constexpr std::string_view toEditGiftEvent = HostEvent::kSpaceGiftDetailPutDown;
    static constexpr std::string_view Diy_Gift_List = ServerPath::kGetUnviewDiyList;
    /// With its leading slash, unlike the list's path.
    static constexpr std::string_view Open_Diy_Gift = ServerPath::kSetGiftViewRooted;

    /// The zone's DIY bookkeeping; null until the ability starts.
    Ref<PersonalZoneDIYGiftDataComponent> posComp;

    /// Fetches the owner's unopened gifts, at most 10 pages, and boxes them; nobody waits for it.
    /// With `firstPage` it starts over, forgetting the gifts that wait for a box.
    void LoadGifts(bool firstPage);
    /// Destroys every box beside the room.
    void ClearOutBoxGifts();

    /// Shows a gift of that asset as a preview: in the room where it fits unless `isOut`, else at
    /// the preview spot beside it. The same asset again keeps the preview there is.
    void GiftPreview(std::string assetId, bool isOut, bool withTween);
    /// Takes the preview off the grid and destroys it.
    void ClearPreview();

    /// The previewed gift has been given: it is wrapped where it stands in the room, else in a free
    /// box, else where it stands, from where it flies to the owner.
    void GiftSend();
    /// Wraps it where it stands; null stands for the preview.
    Ref<CObject> GiftAddInSpace(Ref<CObject> fur);
    /// Wraps it in the first free box, or destroys it when there is none; null stands for the
    /// preview, and with none it returns null.
    Ref<CObject> GiftAddOutBox(Ref<CObject> fur);

    void EffectGiftPreview(std::string assetId);
    void EffectGiftSend(std::string assetId);

    /// Tells the server that the gift was seen, and unwraps it. Nothing for null, or for an id
    /// that has no furniture.
    void OpenGift(const Ref<CObject>& fur);
    void OpenGift(std::string_view giftId);

    GiftCount GetGiftCount() const;
    /// Boxes a page of unopened gifts from its last entry while boxes are free; the rest wait for
    /// one. It takes out of the page those that got a box or that cannot be made.
    void PlaceGifts(std::vector<GiftData>& page);
    /// Moves the box slots out beside rooms larger than one block.
    void FitSlotsBesideRooms() const;

    /// Takes every wrapped gift out of the room, as decorating begins.
    void RemoveAllPackagedDIYGift();
    /// Puts back the wrapped gifts of a saved room that are not there.
    void RecoverDIYGift(const Ref<ZoneSpaceModel>& spaceModel);

private:
    void OnStart() override;
    void OnRemove() override;

    Task<> LoadGiftsRoutine(bool firstPage);
    /// The next page, or none when the call failed, its reply cannot be read, or the zone went.
    Task<std::optional<std::vector<GiftData>>> RequestGiftData();
    void ReportExposure() const;
    void RequestOpenGift(std::string giftId) const;

    /// Sits the object at the preview spot beside the room.
    void PlaceAtPreviewSpot(const Ref<CObject>& fur) const;
    /// A wrapped gift reports when it has been wrapped.
    void WatchWrapped(const Ref<CObject>& fur);

    void OnPutDown(const Json& body);
    void OnCreateComplete(const Ref<CObject>& obj, const Ref<CSODirtyComponent<>>&);
    void OnClickOpen(const Ref<CObject>& obj, const Ref<CSODirtyComponent<>>&);

    Ref<CObject> Room() const;

    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
