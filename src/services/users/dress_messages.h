#pragma once

#include "services/users/equipment_conf.h"

// The messages of the dress-up feature.

namespace diorama {

class DressUpUIItemInfo;

struct BaseMessage {
    Ref<DressUpUIItemInfo> assetItem;
    std::vector<Ref<EquipmentDataParse>> dataParseList;

    void VisitFields(FieldVisitor& visit);
};

/// Puts the card's assets on, or takes them off.
struct DressChangeMessage : BaseMessage {
    int isRemove = 0;
    int clickMenuId = 0;

    FIELDS(isRemove, clickMenuId, (BaseMessage))
};

struct ClothingInfoMsg : DressChangeMessage {
    bool isTryOn = false;

    FIELDS(isTryOn, (DressChangeMessage))
};

struct StickerMessage : DressChangeMessage {};
struct FacialMessage : DressChangeMessage {};
struct FaceOrnamentMessage : BaseMessage {};

/// A whole look, such as the default one of a sex.
struct AvatarDressupInfoMsgNew : BaseMessage {
    Ref<Equipments> property_list;
    int qx_model = 0;
    std::optional<EquipmentsParse> equipments;

    FIELDS(property_list, qx_model, equipments, (BaseMessage))
};

struct PartColorMessage {
    std::optional<ColorProperty> colorInfo;
    std::optional<ColorProperty> clolor_shade_info;

    FIELDS(colorInfo, clolor_shade_info)
};

struct UserDressupProfile {
    int qx_model = 0;
    Ref<Equipments> user_profile;

    FIELDS(qx_model, user_profile)
};

struct AvatarDressupInfoToNative {
    std::vector<std::string> itemId_list;
    std::vector<std::string> id_list;
    int qx_model = 0;
    std::vector<ColorProperty> color_info;
    std::vector<ColorProperty> color_shade_info;
    int status = 0;  ///< 1 in the sleep dress.
    bool has_offline_item = false;
    std::optional<std::string> collocation_id;  ///< Only while an outfit card is chosen.

    FIELDS(itemId_list, id_list, qx_model, color_info, color_shade_info, status, has_offline_item,
           collocation_id)
};

}  // namespace diorama
