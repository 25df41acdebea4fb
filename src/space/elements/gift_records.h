#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "space/document/space_models.h"
#include "space/elements/furniture_diy_content.h"

// What the gift and note features exchange with the server and the host. A key that a reply lacks
// leaves its member at the default.

namespace diorama {

/// One gift given to a user.
struct GiftData {
    std::optional<std::string> FromUserid;
    std::optional<std::string> GiftID;  ///< Unique a gift.
    std::optional<std::string> AssetID;
    FIELDS((FromUserid, "from_userid"), (GiftID, "gift_id"), (AssetID, "asset_id"))
};

/// An effect gift.
struct GiftEffectData : GiftData {
    std::optional<std::string> GiveWords;
    std::optional<std::string> Nickname;
    std::optional<std::string> Profile;  ///< The sender's portrait.
    bool IsReaded = false;               ///< Marked viewed here. Never sent or read.
    FIELDS((GiftData), (GiveWords, "give_words"), (Nickname, "nickname"), (Profile, "profile"))
};

/// A page of the unviewed DIY gifts.
struct GiftDiyDatas {
    int LastID = 0;  ///< The next page's cursor; -1 when nothing follows.
    std::vector<GiftData> DiyListDatas;
    FIELDS((LastID, "last_id"), (DiyListDatas, "list"))
};

/// A page of the unviewed effect gifts.
struct GiftEffectDatas {
    int LastID = 0;
    std::vector<GiftEffectData> EffectListDatas;
    int UnviewTotal = 0;  ///< 0: nothing to show, whatever the list holds.
    FIELDS((LastID, "last_id"), (EffectListDatas, "list"), (UnviewTotal, "unview_total"))
};

/// The bought item of a gift.
struct SendSkuData {
    std::optional<std::string> SkuId;
    std::optional<std::string> SnapShotId;
    FIELDS((SkuId, "sku_id"), (SnapShotId, "snapshot_id"))
};

/// The gift of a give-gift request.
struct SendGiftData {
    int UseOfficeConfId = 0;  ///< An official picture of a DIY gift; 0 for the user's own.
    std::optional<std::string> GiveWords;
    std::optional<std::string> MergeThumbPath;  ///< The finished DIY prop.
    std::optional<std::string> OrigThumbPath;   ///< Its picture before editing.
    /// Where and how a DIY gift stands: a whole record if it was previewed in the room, else only
    /// its extra settings.
    Ref<SpaceFurnitureModel> GiftExtra;
    int IsOut = 0;  ///< 1 if it was previewed outside the room.
    FIELDS((UseOfficeConfId, "use_office_conf_id"), (GiveWords, "give_words"),
           (MergeThumbPath, "merge_thumb_path"), (OrigThumbPath, "orig_thumb_path"),
           (GiftExtra, "gift_extra"), (IsOut, "is_out"))
};

struct PubNoteResponse {
    std::optional<std::string> noteId;
    FIELDS((noteId, "content_id"))
};

/// The text typed on the host's keyboard.
struct GiftInputMsgModel {
    std::optional<std::string> Content;
    FIELDS((Content, "content"))
};

/// An official picture for a DIY gift.
struct DiyImageItemModel {
    int ConfId = 0;
    std::optional<std::string> GiveWords;
    std::optional<std::string> IconThumbPath;
    std::optional<std::string> ThumbPath;
    FIELDS((ConfId, "confId"), (GiveWords, "giveWords"), (IconThumbPath, "iconThumbPath"),
           (ThumbPath, "thumbPath"))
};

/// What the host's picture chooser for a DIY gift is shown with.
struct DiyImageModel {
    std::optional<std::string> UserId;  ///< The room's owner, who receives the gift.
    std::optional<std::string> UserName;
    std::optional<std::string> Profile;
    std::optional<DiyImageSelectModel> CurrentImageModel;
    std::vector<DiyImageItemModel> ImageList;
    FIELDS((UserId, "userId"), (UserName, "userName"), (Profile, "profile"),
           (CurrentImageModel, "selectItem"), (ImageList, "list"))
};

/// A DIY gift prop once edited. Kept in memory only.
struct PropDiyResultModel {
    int OfficialConfId = 0;
    std::string GiveWords;
    std::string MergedThumbPath;
    std::string OriginalThumbPath;
    bool IsLocalImagePatch = false;
};

}  // namespace diorama
