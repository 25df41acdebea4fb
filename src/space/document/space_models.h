#pragma once

#include <optional>
#include <string>
#include <vector>

#include "avatar/animation/play_options.h"
#include "base/math_codecs.h"
#include "space/document/color_param.h"
#include "space/document/furniture_extra.h"
#include "space/document/model_list.h"
#include "space/document/placement.h"

// The saved form of a space. Records with an identity are shared, as `Ref`s; the others are values.

namespace diorama {

using AssetIdList = std::vector<std::string>;

/// The base of every saved element.
class SpaceObjectModel : public Object {
public:
    SpaceObjectModel();

    /// Unique within its space, and never blank: a new GUID takes the place of a blank one.
    const std::string& ObjectId() const { return objectId_; }
    void SetObjectId(std::string id);

    std::optional<std::string> AssetId;

    /// Whether both show the same asset.
    bool CustomEquals(const Ref<SpaceObjectModel>& target) const;

    /// The assets that must be available before it is built.
    virtual AssetIdList GetAllAssetIds() const;

    void VisitFields(FieldVisitor& visit) override;

private:
    std::string objectId_;
};

/// An element that is placed on a grid.
struct SpaceElementModel : SpaceObjectModel {
    Vector3Int Position;  ///< The lowest corner of its box.
    ObjRotation Rotation = ObjRotation::Zero;
    FaceDirection Direction = FaceDirection::None;
    Vector3Int Size;  ///< Unrotated.

    FurniturePlacement Placement() const { return {Position, Direction, Rotation}; }

    void VisitFields(FieldVisitor& visit) override;
};

struct SpaceSitModel {
    int PosIndex = 0;  ///< Of the seat.
    int AnimIndex = 0;
    int PlayTimes = 0;
    FIELDS((PosIndex, "pos_index"), (AnimIndex, "anim_index"), (PlayTimes, "play_times"))

    bool operator==(const SpaceSitModel&) const = default;
};

struct SpaceHoldModel {
    int AnimIndex = 0;
    int PlayTimes = 0;
    FIELDS((AnimIndex, "anim_index"), (PlayTimes, "play_times"))

    bool operator==(const SpaceHoldModel&) const = default;
};

struct SpaceMotionModel {
    int AnimIndex = 0;
    Ref<OrmAnimPlayOptions> playOptions;  ///< What it was started with. Not saved.
    FIELDS((AnimIndex, "anim_index"))
};

using SpaceSitMap = OrderedMap<std::string, SpaceSitModel>;
using SpaceHoldMap = OrderedMap<std::string, SpaceHoldModel>;
using SpaceMotionMap = OrderedMap<std::string, SpaceMotionModel>;

/// A piece of furniture, a container, a DIY photo prop or a gift box.
struct SpaceFurnitureModel : SpaceElementModel {
    bool InWorld = false;  ///< It stands on the world grid, outside the room. Not saved.
    std::optional<std::string> Owner;
    std::optional<SpaceSitMap> SitBy;    ///< By space-scoped avatar id.
    std::optional<SpaceHoldMap> HoldBy;  ///< By space-scoped avatar id.
    std::optional<std::string> GiftId;
    std::optional<std::string> ContentId;
    int Unpacked = 0;  ///< 1 once the gift that it came in has been opened.
    FurnitureExtra Extra;
    FIELDS((SpaceElementModel), (Owner, "owner"), (SitBy, "sit_by"), (HoldBy, "hold_by"),
           (GiftId, "gift_id"), (ContentId, "content_id"), (Unpacked, "unpacked"), (Extra, "extra"))
};

struct SpaceAvatarModel : SpaceElementModel {
    std::optional<std::string> UserId;
    std::optional<SpaceSitMap> BagFurniture{std::in_place};  ///< By the prop's object id.
    std::optional<SpaceMotionMap> Motion{std::in_place};     ///< By the motion's asset id.
    std::optional<SpaceSitMap> SitOn{std::in_place};         ///< By the furniture's object id.
    std::optional<SpaceHoldMap> HoldOn{std::in_place};       ///< By the furniture's object id.
    FIELDS((SpaceElementModel), (UserId, "userid"), (BagFurniture, "bag_furn"), (Motion, "motion"),
           (SitOn, "sit_on"), (HoldOn, "hold_on"))
};

/// The settings of a wall container, which are kept with its wall.
struct SpaceWallContainerConfigModel {
    std::optional<std::string> title;
    int sortType = 0;
    int perm = 0;
    FIELDS(title, (sortType, "sort_type"), perm)

    bool operator==(const SpaceWallContainerConfigModel&) const = default;
};

struct SpaceWallOrnament : SpaceObjectModel {};

struct SpaceWallModel : SpaceObjectModel {
    diorama::ColorParam ColorParam;
    std::optional<SpaceWallContainerConfigModel> ContainerConfig;
    Ref<SpaceWallOrnament> Ornament;
    FIELDS((SpaceObjectModel), (ColorParam, "color"), (ContainerConfig, "cfg"),
           (Ornament, "ornament_info"))
};

struct SpaceFloorModel : SpaceObjectModel {
    diorama::ColorParam ColorParam;
    FIELDS((SpaceObjectModel), (ColorParam, "color"))
};

/// One cell of a room: a floor and two walls.
struct SpaceBlockModel : SpaceObjectModel {
    int Index = 0;
    Vector3Int Position;
    Ref<SpaceWallModel> LeftWall;
    Ref<SpaceWallModel> RightWall;
    Ref<SpaceFloorModel> Floor;

    /// Those of its walls and floor, without the ornaments.
    AssetIdList GetAllAssetIds() const override;

    void VisitFields(FieldVisitor& visit) override;
};

/// The room document.
struct ZoneSpaceModel : Object {
    std::optional<std::string> SpaceId;  ///< Of a personal zone, its owner's user id.
    ModelList<SpaceBlockModel> BlockList;
    ModelList<SpaceFurnitureModel> FurnitureList;
    ModelList<SpaceAvatarModel> AvatarList;
    int DataVersion = 0;
    int MinCodeVersion = 0;
    std::optional<std::string> MinApiVersion;
    FIELDS((SpaceId, "space_id"), (BlockList, "block_infos"),
           (FurnitureList, "all_furniture_infos"), (AvatarList, "user_avatar_infos"),
           (DataVersion, "data_version"), (MinCodeVersion, "min_code_version"),
           (MinApiVersion, "min_api_version"))

    /// Those of the blocks, then of the furniture, duplicates included.
    AssetIdList GetAllAssetIds() const;
};

struct SpaceBackgroundModel : SpaceObjectModel {
    diorama::ColorParam ColorParam;
    FIELDS((SpaceObjectModel), (ColorParam, "color"))

    /// The placeholder of the default background is listed as the asset that it stands for.
    AssetIdList GetAllAssetIds() const override;
};

struct SpaceClimateModel : SpaceObjectModel {};
struct SpaceLightModel : SpaceObjectModel {};

struct SpaceBgmModel : Object {
    std::optional<std::string> BgmId;
    std::optional<std::string> BgmUrl;
    FIELDS(BgmId, BgmUrl)
};

/// The elements that the rooms of a zone have in common.
struct SpaceCommonModel : Object {
    Ref<SpaceClimateModel> ClimateModel;
    ModelList<SpaceLightModel> LightModel;
    Ref<SpaceBackgroundModel> BackgroundModel;
    Ref<SpaceBgmModel> BgmModel;
    FIELDS((ClimateModel, "climate"), (LightModel, "light"), (BackgroundModel, "background"),
           (BgmModel, "bgm"))

    AssetIdList GetAllAssetIds() const;
};

/// What the loaders of a space's elements are handed. Not saved.
struct SpaceMetaModel : Object {
    SpaceMetaModel() = default;
    /// Shares the room's three lists.
    explicit SpaceMetaModel(const Ref<ZoneSpaceModel>& room);

    ModelList<SpaceBlockModel> BlockList;
    ModelList<SpaceFurnitureModel> FurnitureList;
    ModelList<SpaceAvatarModel> AvatarList;
    Ref<SpaceBackgroundModel> Background;
    Ref<SpaceClimateModel> Climate;
    ModelList<SpaceLightModel> Light;
    Ref<SpaceBgmModel> Bgm;
};

}  // namespace diorama
