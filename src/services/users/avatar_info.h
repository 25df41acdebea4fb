#pragma once

#include "services/users/status_info.h"
#include "services/users/user_info.h"

namespace diorama {

enum class RelationType { OldFriend, Stranger, Self, NewFriend, Hate };

enum class AccountState {
    Normal = 100,
    Muzzled = 200,
    Suspended = 300,
    SuspendedPermanently = 400,
    Cancelled = 500
};

enum class AvatarVipType { NonVip = -1, BaseVip = 1 };

struct RelationshipInfo {
    RelationType relationType = RelationType::OldFriend;
};

/// A look, slot by slot.
struct DressupInfo final : DataCloneable {
    template <class T>
    using BySlot = OrderedMap<std::string, T>;
    template <class T>
    using BySlotAndAsset = BySlot<OrderedMap<std::string, T>>;

    OrderedMap<std::string, ColorInfo> partColorDatas;  ///< By tag.
    BySlot<EquipmentInfo> stickerEquipmentInfos;
    BySlot<EquipmentInfo> facialEquipmentInfos;
    BySlot<Ref<StickerConf>> stickerConfs;
    BySlot<Ref<FacialConf>> facialConfs;
    BySlotAndAsset<EquipmentInfo> faceOrnamentEquipmentInfos;
    BySlotAndAsset<EquipmentInfo> clothingEquipmentInfos;
    BySlotAndAsset<Ref<FaceOrnamentConf>> faceOrnamentConfs;
    BySlotAndAsset<Ref<ClothingConf>> clothingConfs;
    int qx_model = 0;

    Ref<DataCloneable> Clone() const override;
};

/// A user as the scenes show them. See asset_user_info::TryGetAvatarInfo.
struct AvatarInfo final : DataCloneable {
    Ref<asset_user_info> assetInfo;  ///< What it was made from; copies share it.
    StatusInfo statusInfo;
    bool NoStatus = false;
    bool user_space_has_update = false;
    std::string uid;
    std::string name;
    int sex = 0;
    bool isMe = false;
    bool newUser = false;
    bool newfriend = false;
    bool unreadFriend = false;
    Ref<DressupInfo> dressupInfo = New<DressupInfo>();
    RelationshipInfo relationshipInfo;
    AccountState accountState = AccountState::Normal;
    AvatarVipType vipType{};
    bool isBFF = false;
    bool isBlock = false;
    std::string avatarUrl;

    /// Those of `dressupInfo`, each once: stickers, facials, face ornaments, then clothes.
    std::vector<std::string> assetIds() const;

    Ref<AvatarInfo> Copy() const;

    /// A copy that shares `dress`, under the id "<uid>_Copy_<extra>".
    Ref<AvatarInfo> Copy(Ref<DressupInfo> dress, std::string_view extra) const;

    Ref<DataCloneable> Clone() const override { return Copy(); }
};

}  // namespace diorama
