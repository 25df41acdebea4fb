#pragma once

#include "catalog/forward.h"
#include "services/cards/card.h"

// The cards of the pickers that open over a room.

namespace diorama {

struct PhotoFrameTag {
    int functionType = 0;
    std::string functionParams;

    FIELDS(functionType, functionParams)
};

struct RoomUIItemTag {
    std::optional<PhotoFrameTag> PrPictureSettInfo;

    /// Whether a hanging with this tag takes a picture of the user's.
    bool IsPoster() const { return PrPictureSettInfo && PrPictureSettInfo->functionType == 4; }

    FIELDS(PrPictureSettInfo)
};

class SpaceUIItemInfo : public BaseUIItemInfo {
public:
    std::optional<UIItemActivityInfo> activityInfo;
    std::int64_t updateAt = 0;
    std::optional<RoomUIItemTag> tag;
    bool inCludeInteractContainer = false;

    std::string asset_id() const { return GetFirstAssetId(); }

    /// The catalogue's row of that asset; for an unknown one null, and the type of a prop.
    const google::protobuf::Message* GetSpaceConf(::Asset::AssetType* assetType = nullptr) const;

    /// Whether it is a prop that can be recoloured.
    bool CheckHaveColor() const;

    bool CheckIsSpace() const {
        return Is({UICardOrItemType::UserSpace, UICardOrItemType::OfficialSpace});
    }

    virtual bool CheckAssetIsSupport(std::string_view assetId) const = 0;

    FIELDS((activityInfo, "activity_info"), (updateAt, "update_at"), tag,
           (inCludeInteractContainer, "include_interact_container"), (BaseUIItemInfo))

protected:
    bool AllAssetsAreSupported() const;
};

/// A card of the decoration editor or the gift shop.
class AssetUIItemInfo final : public SpaceUIItemInfo {
public:
    std::string allThumbPath;

    bool GetIsSupport() const override;
    bool CheckAssetIsSupport(std::string_view assetId) const override;
    bool CheckIsPoster() const override;

    /// The gift's ready-made greeting, if it has one.
    std::string GetOfficialGiveWords() const;

    FIELDS((allThumbPath, "all_thumb_path"), (SpaceUIItemInfo))
};

/// A card of the picker of statuses and postures.
class StatusAssetUIItemInfo final : public SpaceUIItemInfo {
public:
    bool GetIsSupport() const override;
    bool CheckAssetIsSupport(std::string_view assetId) const override;
};

}  // namespace diorama
