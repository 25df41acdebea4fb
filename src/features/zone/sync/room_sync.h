#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/routine.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"
#include "features/zone/forward.h"
#include "features/zone/sync/room_sync_records.h"
#include "space/interaction/space_avatar_sync.h"

// The live sync of a room: the owner's changes go out at once as batches of ops, and every viewer
// of the room applies the batches that the server relays to it.

namespace diorama {

/// The sync ability of a room. It turns the owner's local changes into ops, posts them, but only
/// from the signed-in user's own room, and applies the ops that the room receives. It keeps
/// nothing between calls: what it reads and changes lives in the room's elements.
class PersonalZoneSpaceSyncAbilityComponent final : public SpaceAvatarSyncAbility {
public:
    static constexpr char sync_interact_url_v2[] = "/api/proxy/userspace/zone/interact";
    /// The server's answer to a single op that it refuses to relay; the sender stays silent.
    static constexpr int kSilentRefusal = 30402;

    using Callback = std::function<void(bool)>;
    using SyncList = std::vector<RoomDynamicInfoSendData>;

    // Sending. Nothing is sent, and no callback is called, unless the room is the signed-in
    // user's own.

    /// Posts the list as one batch; `callback` hears whether the reply was valid.
    void SendSyncMsg(SyncList list, Callback callback = {}) const;
    /// Posts a batch of one op; `callback` hears true for a valid reply and false for a failure,
    /// except that the server's 30402 is not answered at all.
    template <class R>
    void SendSyncMsg(RoomDataSyncType opType, const R& record, Callback callback = {}) const {
        SendSingle(CreateSyncData(opType, record), std::move(callback));
    }

    /// One op of a batch, its record written with the keys of its own type.
    template <class R>
    static RoomDynamicInfoSendData CreateSyncData(RoomDataSyncType opType, const R& record) {
        return {static_cast<int>(opType), ToJson(record)};
    }

    /// An avatar: op 4 with its export, alone, answered to `callback`. A furniture: op 2 with its
    /// export, in a batch, answered to nobody.
    void SendModelChange(const Ref<CObject>& object, Callback callback) override;
    /// The removal of the bag furniture that the seat displaced, then op 8 with the avatar's seats
    /// and op 4 with its export.
    void SendAvatarSitOnFurniture(const Ref<CObject>& entity,
                                  const std::vector<RemovedFurniture>& removed) override;
    /// Op 20 that takes the object out of the viewers' rooms: a note that its owner opened.
    void SendRemoveFurniture(const Ref<CObject>& object) const;

    // Item builders, for the sender and for the bag-asset use. The forms with objects read them
    // at once, so pass those that are still in the room.

    /// Per furniture, op 14 for a held prop of the avatar `uid` (space-scoped), else op 3.
    static SyncList GetRemoveBagFurnitureMsg(const std::vector<RemovedFurniture>& removed,
                                             std::string_view uid);
    static SyncList GetRemoveBagFurnitureMsg(const std::vector<Ref<CObject>>& removedFurnitures,
                                             std::string_view uid);
    /// The removal of the list, then op 4 with the avatar's export.
    static SyncList GetBagAvatarAnim(const Ref<CObject>& avatar,
                                     const std::vector<RemovedFurniture>& removed);
    static SyncList GetBagAvatarAnim(const Ref<CObject>& avatar,
                                     const std::vector<Ref<CObject>>& list);
    /// Nothing when the avatar brought no bag furniture; else the removal of the list, op 9 that
    /// places the room's element `objId` for it, to sit on or to hold, and op 4 with its export.
    SyncList GetAvatarCreateAndSitOnFurniture(const Ref<CObject>& entity, std::string_view objId,
                                              const std::vector<RemovedFurniture>& removed,
                                              bool isSit) const;
    SyncList GetAvatarCreateAndSitOnFurniture(const Ref<CObject>& entity, std::string_view objId,
                                              const std::vector<Ref<CObject>>& removedFurnitures,
                                              bool isSit) const;

    // Using an asset from the bag (bag_asset_use.cpp)

    /// Puts the requested motion or prop onto the signed-in user's avatar in this room, sends
    /// what changed, and then calls the request back with (true, asset id). Nothing, and no
    /// callback, for a request other than Publish, an asset of another kind, a user without an
    /// avatar here, or an asset that could not be applied.
    void ProcessOwnMsg(const PrepareMotion& request);
    /// The command that applies the asset to the avatar `uid` (space-scoped) of this room, by the
    /// asset's kind; none for a kind that cannot be used from the bag.
    std::unique_ptr<CSOSpaceUseAssetBaseCommand> GetUseBagAssetOnStage(std::string uid, int& index,
                                                                       std::string assetId,
                                                                       std::string objectId) const;

    // Receiving

    /// Applies one received op. While the zone is being decorated, it only marks the backup as
    /// changed. Throws JsonError when `opt_data` is not the record of its op.
    void ProcessSingleMsg(const UserSpaceOnTheFlyItemMsg& item) const;
    /// Gives the room's avatar of `model.userid` (space-scoped) its seats, props, motions,
    /// placement and size. Nothing for an avatar that is not in the room.
    void AvatarUpdate(const SpaceAvatarModel& model) const;
    /// Whether the avatar plays that motion, or brought a bag furniture of that asset.
    bool AvatarIsUseAsset(const Ref<CObject>& avatar, std::string_view assetId) const;

private:
    bool IsOwnRoom() const;
    RoomDynamicInfoSendMsg Batch(SyncList list) const;
    void SendSingle(RoomDynamicInfoSendData item, Callback callback) const;
    /// Posts the batch; a single op's refusal with 30402 is not answered.
    void DoSendSyncMsg(SyncList list, Callback callback, bool single) const;
    void RemoveElement(std::string_view objectId) const;
    Ref<CObject> Element(std::string_view objectId) const;
};

/// While its room is active, the receiver of the relay's room channel: it plays the pokes of the
/// user's own avatar and hands the room's batches, op by op, to the room's sync ability. Any
/// room's deactivation empties the channel, which holds one receiver.
class PersonalZoneSpaceIMAbility final : public CSOAbilityComponent {
public:
    /// Applies one relayed envelope. An envelope that cannot be read is logged and changes
    /// nothing; an op whose record cannot be read ends its batch, after those before it.
    void Receive(const Json& envelope) const;

private:
    void OnActive(bool active) override;
    void OnRemove() override;
    Routine OnIMReceive(std::string action, Json envelope, Ref<ServiceResult> result);
    void Poke() const;
};

}  // namespace diorama
