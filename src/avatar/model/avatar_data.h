#pragma once

#include <optional>
#include <span>

#include "catalog/forward.h"
#include "services/users/user_info.h"

namespace diorama {

using AssetIds = std::vector<std::string>;

/// Where a dress asset is worn. Any other asset is a cloth on no slot.
struct AssetSlot {
    SlotBites slotBites;
    ::Asset::AssetType assetType{};
    const cfg::SlotType* slotType = nullptr;

    /// The slot type's, or 0.
    int Id() const;
    bool HidesHair() const;

    static AssetSlot Of(std::string_view assetId);
};

/// The dress state of an actor: its own copy of a user's record, and the slot rules that decide
/// which of the items in it are shown. It knows nothing of models.
class AvatarData {
public:
    explicit AvatarData(const Ref<asset_user_info>& record) { ReInit(record, true); }

    /// Takes another user, but keeps `RoleState` and `HideSlots`. The parts and role states that
    /// `record` lacks are first added to it.
    void ReInit(Ref<asset_user_info> record, bool copyData);

    const Ref<asset_user_info>& Info() const { return info_; }
    const std::string& UserId() const { return info_->userinfos->userid; }
    int Sex() const { return info_->userinfos->sex; }
    const Ref<Equipments>& DressData() const { return info_->userinfos->dress_data; }
    Ref<AvatarInfo> GetAvatarInfo() const { return info_->TryGetAvatarInfo(); }

    /// Stores the items, and removes those that they conflict with. Of two new ones that conflict,
    /// the later stays.
    void Add(std::span<const std::string> ids, std::string_view status);

    /// Clothes are only ever taken from the normal dress.
    void Remove(std::string_view id);
    void Remove(SlotBites slotBites, std::string_view status);

    /// A cloth leaves stickers, facials and ornaments alone, unless it is of their slot type or
    /// replaces the head.
    static bool CheckConflict_OnAdd(std::string_view newAssetId, std::string_view oldAssetId);

    std::span<const std::string_view> GetNormalDressupAssetIds() const;

    /// Appends the default clothes for the slots that nothing covers, and drops what is hidden.
    void CheckDefaultCloth(AssetIds& ids) const;

    /// What the avatar is to show.
    AssetIds GetAssetList() const;

    bool IsAnimConflicDressup(const ::Asset::Animation& animation) const;

    /// Replaces the pair of the first colour's tag. A pair without one is ignored.
    void UpdateColor(const ColorInfo& colorInfo);
    const std::vector<ColorInfo>& GetColorList() const { return colorInfos_; }

    std::string RoleState{kNormalDress};  ///< Which of the record's dresses is worn.
    SlotBites HideSlots;

private:
    void Store(const std::string& id, std::string_view status);
    void UpdateColorInfoList();

    Ref<asset_user_info> info_;
    std::vector<ColorInfo> colorInfos_;
};

}  // namespace diorama
