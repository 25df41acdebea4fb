/*
 * Declares plain records for JSON descriptions of clothes, rooms, boats, chats and statuses, with
 * no behaviour of their own. Larger records hold smaller ones in place, as an optional block or as
 * a list, and a smaller one is declared before its holder. Texts and lists start out absent,
 * numbers at 0 and flags at false, so a default record has no indeterminate scalars. Each record
 * names its members again in FIELDS, so a new member belongs in both places.
 */
#pragma once

#include "base/math_codecs.h"
#include "base/record.h"

/// The JSON forms in which assets are described outside the catalogue. Each key is its field's name
/// as written. The library itself reads the catalogue and none of these.
namespace diorama::Cfg {

using Text = std::optional<std::string>;

// An absent list and an empty one are different values: test the optional before walking the
// vector.
template <class Item>
using List = std::optional<std::vector<Item>>;

// A bit set: X is 1, Y is 2 and Z is 4, so XZDirection is 1 | 4 = 5 and XYZDirection is 1 | 2 | 4
// = 7. The other pairs, 3 and 6, have no name here.
enum class FaceDirection {
    XDirection = 1,
    YDirection = 2,
    ZDirection = 4,
    XZDirection = 5,
    XYZDirection = 7
};

// The base of FloatingBoat and IMPicture. PrivateRoomJson has a typeID of its own and does not
// derive from it.
struct CfgBasic {
    Text typeID;
    Text basicAssets;
    FIELDS(typeID, basicAssets)
};

// FIELDS takes the base in parentheses, ahead of the record's own names, so the inherited texts
// are listed through CfgBasic and not one by one.
struct FloatingBoat : CfgBasic {
    Text asset_id;
    Text property_id;
    int boatType = 0;
    FIELDS((CfgBasic), asset_id, property_id, boatType)
};

struct IMPicture : CfgBasic {
    Text asset_id;
    Text property_id;
    bool hasShadow = false;
    FIELDS((CfgBasic), asset_id, property_id, hasShadow)
};

struct ChatEmotionalConf {
    int LoopType = 0;
    int Time = 0;
    FIELDS(LoopType, Time)
};

struct ChatPoseConf {
    float OffsetL = 0;
    float OffsetR = 0;
    Text AvatarMask;
    FIELDS(OffsetL, OffsetR, AvatarMask)
};

struct ChatPassiveConf {
    int LoopType = 0;
    int TriggerLoop = 0;
    int TriggerId = 0;
    int TriggerWeight = 0;
    FIELDS(LoopType, TriggerLoop, TriggerId, TriggerWeight)
};

struct ChatTogetherConf {
    Text AvatarMaskActive;
    FIELDS(AvatarMaskActive)
};

// The four Conf blocks are optional, unlike the nested blocks of ClothJson: check that one is
// present before reading it. Nothing here ties animationType to the block that is filled, so a
// record may have none of them or several.
struct ChatJson {
    Text asset_id;
    Text property_id;
    Text statusId;
    Text animationType;
    bool isDivide = false;
    List<std::string> listNames;
    Text SlotId;
    std::optional<ChatEmotionalConf> emotionalConf;
    std::optional<ChatPoseConf> poseConf;
    std::optional<ChatPassiveConf> passiveConf;
    std::optional<ChatTogetherConf> togetherConf;
    FIELDS(asset_id, property_id, statusId, animationType, isDivide, listNames, SlotId,
           emotionalConf, poseConf, passiveConf, togetherConf)
};

using ChatJsonS = ChatJson;

// A separate type from the Vector3 that TransformParam uses, with its three keys listed here.
struct vec3f {
    float x = 0;
    float y = 0;
    float z = 0;
    FIELDS(x, y, z)
};

struct trans3d {
    vec3f position;
    vec3f rotation;
    // Starts at (0, 0, 0) and not at (1, 1, 1), so a default trans3d scales everything to nothing.
    vec3f scale;
    FIELDS(position, rotation, scale)
};

struct prShowUnit {
    bool hasAnim = false;
    List<trans3d> prTrans;
    FIELDS(hasAnim, prTrans)
};

struct ClothBsBase {
    int RelatedId = 0;
    Text BsName;
    int Value = 0;
    FIELDS(RelatedId, BsName, Value)
};

// headBsType and prShow are held in place, so they exist in every record. With nothing set they
// read as RelatedId 0, no BsName and Value 0, and as hasAnim false with no prTrans.
struct ClothJson {
    Text asset_id;
    Text property_id;
    int clothState = 0;
    int shoeType = 0;
    Text slots;
    Text clothesType;
    Text clothesMask;
    Text boneJointName;
    // This and isBuild are int, where isHair and isHat are bool, so numbers other than 0 and 1
    // fit.
    int isParticle = 0;
    int isBuild = 0;
    List<std::string> goPaths;
    Text version;
    Text handHoldParams;
    Text footType;
    int slotsId = 0;
    int mainType = 0;
    bool needHeadBs = false;
    Text headBsName;
    bool isHair = false;
    bool isHat = false;
    bool isNormalOnQXModel = false;
    bool hideHair = false;
    ClothBsBase headBsType;
    Text footThres;
    Text legWaistThres;
    Text bodyThres;
    Text armThres;
    Text handThres;
    bool doubleSide = false;
    int outlineX = 0;
    int outlineY = 0;
    int outlineZ = 0;
    prShowUnit prShow;
    FIELDS(asset_id, property_id, clothState, shoeType, slots, clothesType, clothesMask,
           boneJointName, isParticle, isBuild, goPaths, version, handHoldParams, footType, slotsId,
           mainType, needHeadBs, headBsName, isHair, isHat, isNormalOnQXModel, hideHair, headBsType,
           footThres, legWaistThres, bodyThres, armThres, handThres, doubleSide, outlineX, outlineY,
           outlineZ, prShow)
};

struct ResObject {
    Text keyO;
    Text valueO;
    FIELDS(keyO, valueO)
};

struct BodyHeadAnim {
    Text head_anim;
    Text body_anim;
    FIELDS(head_anim, body_anim)
};

// num is stored apart from actionName, and nothing here keeps it equal to the list's length.
struct FloatingSeat {
    int num = 0;
    Text seatPosition;
    List<BodyHeadAnim> actionName;
    FIELDS(num, seatPosition, actionName)
};

struct FloatingPicJson {
    Text asset_id;
    Text property_id;
    int confId = 0;
    Text picPrefab;
    List<FloatingSeat> picAnimations;
    Text boatPrefab;
    FIELDS(asset_id, property_id, confId, picPrefab, picAnimations, boatPrefab)
};

struct FloatingClimateJson {
    Text asset_id;
    Text property_id;
    int confId = 0;
    Text cliPrefab;
    int indexCliConf = 0;
    bool isBaseClimate = false;
    FIELDS(asset_id, property_id, confId, cliPrefab, indexCliConf, isBaseClimate)
};

struct FloatingPhenomenaJson {
    Text phenoPrefab;
    int indexCliConf = 0;
    List<std::string> randomTimelines;
    FIELDS(phenoPrefab, indexCliConf, randomTimelines)
};

struct FloatingPhenomenaList {
    Text asset_id;
    Text property_id;
    List<FloatingPhenomenaJson> floatingObjects;
    bool isChangeClimate = false;
    Text phenoConf;
    int confId = 0;
    FIELDS(asset_id, property_id, floatingObjects, isChangeClimate, phenoConf, confId)
};

struct AnimationTeam {
    Text animationEntry;
    Text animationInline;
    Text animationLeave;
    Text animationLeaveB;
    FIELDS(animationEntry, animationInline, animationLeave, animationLeaveB)
};

struct FloatingMeetingJson {
    Text asset_id;
    Text property_id;
    int confId = 0;
    Text phenoPrefab;
    int actNum = 0;
    List<AnimationTeam> randomTimelinesName;
    FIELDS(asset_id, property_id, confId, phenoPrefab, actNum, randomTimelinesName)
};

// Size has no initialiser here, so its starting value is whatever Vector3Int gives itself. State
// needs the explicit 0, since a plain int could be left indeterminate.
struct GroupSpaceItem {
    Text Id;
    Vector3Int Size;
    int State = 0;
    Text tar;
    Text SmallerAssetId;
    Text SmallerPrefab;
    FIELDS(Id, Size, State, tar, SmallerAssetId, SmallerPrefab)
};

struct GroupSpaceMapObject {
    Text Id;
    int mapType = 0;
    Text MapData;
    Text VoxelData;
    Text prefab;
    FIELDS(Id, mapType, MapData, VoxelData, prefab)
};

// The field names are the keys, so respelling `clorv` would change the JSON form.
struct ColorKv {
    Text colork;
    Text clorv;
    FIELDS(colork, clorv)
};

// Sizes and offsets are flat integers, one per axis, instead of the Vector3Int that GroupSpaceItem
// uses.
struct PrivateRoomJson {
    Text asset_id;
    Text property_id;
    Text typeID;
    int mutual = 0;
    float thickness = 0;
    Text privateTar;
    int xSize = 0;
    int ySize = 0;
    int zSize = 0;
    int xAddSize = 0;
    int yAddSize = 0;
    int zAddSize = 0;
    int xAddPosition = 0;
    int yAddPosition = 0;
    int zAddPosition = 0;
    bool canRotation = false;
    bool canStackUpper = false;
    bool canStackBelow = false;
    bool canInteraction = false;
    bool isWorkingComponents = false;
    int interactionFlags = 0;
    // An int and not the enum above, so a value without a name there, such as 1 | 2 = 3, fits too.
    int faceDirection = 0;
    Text furnitureType;
    bool followMat = false;
    Text slotId;
    List<ColorKv> colorKvs;
    bool rootAtFoot = false;
    int leftX = 0;
    int leftY = 0;
    int rightX = 0;
    int rightY = 0;
    int functionType = 0;
    Text functionParams;
    int tip = 0;
    int operation = 0;
    Text op_params;
    Text wallColumn;
    Text modelTexture;
    Text contentTexture;
    int contentWidth = 0;
    int contentHeight = 0;
    int contentPositionX = 0;
    int contentPositionY = 0;
    List<std::string> interactSlotName;
    int workingSlotCount = 0;
    FIELDS(asset_id, property_id, typeID, mutual, thickness, privateTar, xSize, ySize, zSize,
           xAddSize, yAddSize, zAddSize, xAddPosition, yAddPosition, zAddPosition, canRotation,
           canStackUpper, canStackBelow, canInteraction, isWorkingComponents, interactionFlags,
           faceDirection, furnitureType, followMat, slotId, colorKvs, rootAtFoot, leftX, leftY,
           rightX, rightY, functionType, functionParams, tip, operation, op_params, wallColumn,
           modelTexture, contentTexture, contentWidth, contentHeight, contentPositionX,
           contentPositionY, interactSlotName, workingSlotCount)
};

struct RoomClimate {
    Text asset_id;
    Text property_id;
    Text climateRoom;
    int scale = 0;
    FIELDS(asset_id, property_id, climateRoom, scale)
};

struct TransformParam {
    Vector3 position;
    Vector3 rotation;
    FIELDS(position, rotation)
};

struct CameraParam {
    TransformParam fullScreen;
    TransformParam halfScreen;
    FIELDS(fullScreen, halfScreen)
};

// Nothing here keeps MinValue at or below MaxValue. A default one has both at 0, a range of no
// width.
struct StatusAniDirection {
    float MinValue = 0;
    float MaxValue = 0;
    int Type = 0;
    FIELDS(MinValue, MaxValue, Type)
};

struct StatusTimeLine {
    Text timeLineName;
    Text statusId;
    bool moveAble = false;
    Text SlotString;
    int LoopCount = 0;
    int MinLoopCount = 0;
    int Weight = 0;
    float Speed = 0;
    float BlendTime = 0;
    float IdeaCameraSize = 0;
    float IdeaCameraX = 0;
    float IdeaCameraY = 0;
    bool GreetSB = false;
    int IdeaType = 0;
    // Both directions are held in place, so a default one, all zeros, does not show whether it was
    // ever set.
    StatusAniDirection Direction;
    StatusAniDirection IdeaDirection;
    FIELDS(timeLineName, statusId, moveAble, SlotString, LoopCount, MinLoopCount, Weight, Speed,
           BlendTime, IdeaCameraSize, IdeaCameraX, IdeaCameraY, GreetSB, IdeaType, Direction,
           IdeaDirection)
};

struct StatusObjectStatus {
    List<StatusTimeLine> Animations;
    List<StatusTimeLine> PokeAnimations;
    FIELDS(Animations, PokeAnimations)
};

struct StatusJson {
    Text asset_id;
    Text property_id;
    Text DressupType;
    int DressupFlag = 0;
    Text prefabPath;
    float ColliderRadius = 0;
    int statusTypeID = 0;
    // Three levels deep: each entry holds two optional lists of timelines, and each timeline holds
    // two directions.
    List<StatusObjectStatus> statusParams;
    FIELDS(asset_id, property_id, DressupType, DressupFlag, prefabPath, ColliderRadius,
           statusTypeID, statusParams)
};

}  // namespace diorama::Cfg
