#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "space/document/space_models.h"

// The room live-sync format: the batches that the owner's room posts to the server, the batches
// that every viewer of the room receives through the instant-message relay, and the records that
// travel inside them. Ops 2, 3 and 20 carry a different record in each direction.

namespace diorama {

/// The op numbers. There is no op 1, 10, 11 or 15.
enum class RoomDataSyncType {
    FurnitureDataChange = 2,
    FurnitureRecycle = 3,
    AvatarDataChange = 4,
    AvatarEnterRoom = 5,
    AvatarOutRoom = 6,
    RefreshRoom = 7,
    AvatarInteractFurniture = 8,
    PlaceDynamicFurniture = 9,
    UserEnterRoom = 12,
    UserOutRoom = 13,
    RemoveBagHeld = 14,
    AddNote = 16,
    AddGift = 17,
    AddGiftOut = 18,
    NoteDataChange = 19,
    RemoveFurniture = 20,
    MatchSpaceExit = 2002,
    DoubleChatMessage = 100001,
};

// Outgoing

/// One op of a posted batch. `opt_data` is the record, written with its own type's keys.
struct RoomDynamicInfoSendData {
    int opt_type = 0;
    Json opt_data;
    FIELDS(opt_type, opt_data)
};

/// The body of a posted batch.
struct RoomDynamicInfoSendMsg {
    std::string space_id;
    std::int64_t space_version = 0;  ///< Never filled: the server keeps the versions.
    std::vector<RoomDynamicInfoSendData> opt_list;
    FIELDS(space_id, space_version, opt_list)
};

// Incoming

/// One op of a received batch: `opt_type` is a number or its text, `opt_data` an object or the
/// text of one.
struct UserSpaceOnTheFlyItemMsg {
    Json opt_type;
    Json opt_data;
    FIELDS(opt_type, opt_data)

    /// The op's number, truncated toward zero: "2.9" is 2. Nothing for what is no finite number.
    std::optional<int> OptType() const;
    /// `opt_type` as a number, infinities included; nothing for what is no number.
    std::optional<double> OptNumber() const;
    /// `opt_data` read as `T`, from the object or from the text of one. Throws JsonError.
    template <class T>
    T Data() const {
        return opt_data.is_string() ? FromJsonText<T>(opt_data.get<std::string>())
                                    : FromJson<T>(opt_data);
    }
};

/// A batch of a room's live changes, as it travels gzipped in an instant message.
struct UserSpaceOnTheFlyMsg {
    std::optional<std::string> space_id;
    std::int64_t space_version = 0;         ///< Read, not used.
    std::optional<std::string> cur_userid;  ///< Who made the change; read, not used.
    std::vector<UserSpaceOnTheFlyItemMsg> opt_list;
    FIELDS(space_id, space_version, cur_userid, opt_list)
};

// Payloads

struct FurnitureNeedRemove {
    std::string asset_id;
    std::string object_id;
    FIELDS(asset_id, object_id)
};

/// Op 20, sent: the objects to take out of the room.
struct RemoveFurnituresMsg {
    std::optional<std::vector<FurnitureNeedRemove>> rm_furn;  ///< Absent or null: none.
    FIELDS(rm_furn)
};

/// Op 17, received: a gift that arrives, after the listed objects have gone.
struct GiftInSpaceMsg : RemoveFurnituresMsg {
    Ref<SpaceFurnitureModel> furn_data;
    FIELDS((RemoveFurnituresMsg), furn_data)
};

/// Op 16, received: a note that arrives, after the listed objects have gone.
struct PostNoteMsg : GiftInSpaceMsg {
    FIELDS((GiftInSpaceMsg))
};

/// Op 20, received: the object, by its object id, to remove.
struct UpdateFurnitureMsg {
    Ref<SpaceFurnitureModel> furn_data;
    FIELDS(furn_data)
};

/// Op 2, received: the object's new state.
struct FunitureDataChange {
    std::string furn_type;
    Ref<SpaceFurnitureModel> furn_data;
    FIELDS(furn_type, furn_data)
};

/// Ops 2, 3 and 19, sent: the object concerned, with all its furniture keys.
struct DynamicFunitureDataChange {
    std::string furn_type = "normal";
    Ref<SpaceFurnitureModel> furn_data;
    FIELDS(furn_type, furn_data)
};

/// Op 14, both ways: a held bag item, and who held it.
struct HoldFurnitureDataChange : DynamicFunitureDataChange {
    std::string userid;  ///< The holder's space-scoped avatar id.
    FIELDS((DynamicFunitureDataChange), userid)
};

/// Op 3, received: the recycled object, and the avatars that used it and stand up.
struct GetRemoveDynamicFurniture : DynamicFunitureDataChange {
    std::optional<std::vector<Ref<SpaceAvatarModel>>> affect_avatar_infos;
    FIELDS((DynamicFunitureDataChange), affect_avatar_infos)
};

/// Op 8, both ways: an avatar seated on the room's furniture. Received, it changes nothing.
struct PostInteractStaticFurniture {
    std::string userid;     ///< The real user id.
    int interact_type = 1;  ///< 1, sitting.
    std::optional<SpaceSitMap> sit_on;
    std::optional<SpaceHoldMap> hold_on;  ///< Never filled.
    FIELDS(userid, interact_type, sit_on, hold_on)
};

/// Op 9, sent: an item of the bag placed in the room for the avatar.
struct PostAddDynamicFurniture {
    std::string userid;     ///< The real user id.
    int interact_type = 1;  ///< 1 for a seat, 2 for a held prop.
    Ref<SpaceFurnitureModel> furniture_info;
    FIELDS(userid, interact_type, furniture_info)
};

}  // namespace diorama
