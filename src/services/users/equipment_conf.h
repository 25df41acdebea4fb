/*
 * Describes worn assets in two parts: a small EquipmentInfo with the id, and a configuration whose
 * type depends on the kind of asset. EquipmentDataParse joins the two, holding the configuration
 * by its common base, so its users must find out the actual type before reading it. Configurations
 * that take slots share SlotsConf; the asset list and the dictionary do not.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/config_records.h"
#include "kit/data_cloneable.h"
#include "services/users/equipments.h"
#include "services/users/slot_bites.h"

// What is known of each worn asset: the slots that it takes, and how it is put on.

namespace diorama {

struct EquipmentInfo {
    std::string assetId;
    std::string fallback;
    bool isSupport = true;

    FIELDS(assetId, fallback, isSupport)
};

struct AbsEquipmentConf : DataCloneable {};

struct SlotsConf : AbsEquipmentConf {
    // Holds the same slots as `slots` below, so whoever changes one has to change the other.
    SlotBites longSlots;
    std::string slots;  ///< The same, as text.
    int mainType = 0;
    int slotsId = 0;  ///< The slot type.
    int TypeID = 0;
    bool hideHair = false;

    void CheckSlotsId() {
        // Zero means that no slot type was given. With slotsId 0 and TypeID 5 it becomes 5, while
        // a slotsId of 3 stays. Call it once both are filled in; calling it again does no harm.
        if (slotsId == 0) slotsId = TypeID;
    }
};

struct StickerTextureInfo {
    std::string texName;
    std::string color;
};

struct StickerConf final : Cloneable<StickerConf, SlotsConf> {
    struct StickerItem {
        int layerTh = 0;
        // The corners are kept as text, and have to be parsed before any arithmetic.
        std::string leftUpX;
        std::string leftUpY;
        std::string rightDownX;
        std::string rightDownY;
        StickerTextureInfo baseTex;
        StickerTextureInfo msTex;
        StickerTextureInfo bumpTex;
    };

    std::vector<StickerItem> TexturesItems;
};

struct FacialConf final : Cloneable<FacialConf, SlotsConf> {
    struct BSParam {
        std::string meshRenderName;
        std::string bsName;
        int value = 0;
        int relatedID = 0;
        std::string relatedBs;
        int relatedValue = 0;
    };
    struct FacialItem {
        std::string gaFile;
        std::vector<BSParam> bsList;
    };

    FacialItem bsNew;
};

struct FaceOrnamentConf final : Cloneable<FaceOrnamentConf, SlotsConf> {
    struct UVParam {
        int UvPoint = 0;
        Cfg::trans3d prShow;
        std::string prefabName;
    };
    struct UVItem {
        int uvID = 0;
        std::vector<UVParam> UvList;
    };
    struct UVItems {
        std::vector<UVItem> multiUv;
    };

    // Shares its name with the list inside UVItem, so a single entry is reached as
    // UvList.multiUv[i].UvList[j].
    UVItems UvList;
};

struct ClothMaskBsParam {
    int RelatedId = 0;
    std::string BsName;
    int Value = 0;
};

struct ClothingConf final : Cloneable<ClothingConf, SlotsConf> {
    // Starts at 1, unlike the other numbers in these configurations, which start at 0.
    int clothState = 1;
    std::string boneJointName;
    std::string handHoldParams;
    std::string footType;
    bool needHeadBs = false;
    bool isHair = false;
    bool isHat = false;
    bool isNormalOnQXModel = false;
    // Optional, so that having no parameter differs from one whose Value is 0.
    std::optional<ClothMaskBsParam> headBSType;
    std::string footThres;
    std::string legWaistThres;
    std::string bodyThres;
    std::string armThres;
    std::string handThres;
    std::string assetId;
};

// Adds no data of its own; its type alone tells it apart.
struct AssetListConf final : Cloneable<AssetListConf, AbsEquipmentConf> {};

struct DictinaryConf final : Cloneable<DictinaryConf, AbsEquipmentConf> {
    OrderedMap<std::string, std::string> dic;

    /// From a JSON list of {"kNames", "vNames"}, in which the last of a key holds. Throws
    /// JsonError.
    static Ref<DictinaryConf> FromString(std::string_view text);
};

/// One asset with its configuration, which is worked out here and never travels.
struct EquipmentDataParse final : DataCloneable {
    EquipmentInfo info;
    Ref<AbsEquipmentConf> conf;

    // Written out rather than left to Cloneable, because `conf` has to be cloned along with the
    // asset.
    Ref<DataCloneable> Clone() const override;

    // Leaves `conf` out, so an object that was read from JSON still needs its configuration worked
    // out.
    FIELDS(info)
};

using EquipmentsParse = DressData<Ref<EquipmentDataParse>>;

}  // namespace diorama
