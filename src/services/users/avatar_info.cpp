/*
 * Copies looks and avatars, and gathers the ids of what an avatar wears. A plain copy of either
 * struct still shares whatever its Ref members point to, so the copying methods decide which of
 * those are cloned as well.
 */
#include "services/users/avatar_info.h"

namespace diorama {

Ref<DataCloneable> DressupInfo::Clone() const {
    // This copies the colours and the equipment by value, but the configurations only as Refs,
    // which the four lines below replace with clones.
    auto copy = New<DressupInfo>(*this);
    copy->stickerConfs = CloneIt(stickerConfs);
    copy->facialConfs = CloneIt(facialConfs);
    copy->faceOrnamentConfs = CloneIt(faceOrnamentConfs);
    copy->clothingConfs = CloneIt(clothingConfs);
    return copy;
}

std::vector<std::string> AvatarInfo::assetIds() const {
    if (!dressupInfo) return {};

    // An asset that takes two slots sits under both keys, and the set lists it once.
    OrderedSet<std::string> ids;
    const auto collect = [&](const OrderedMap<std::string, EquipmentInfo>& worn) {
        for (const auto& entry : worn) ids.insert(entry.second.assetId);
    };
    collect(dressupInfo->stickerEquipmentInfos);
    collect(dressupInfo->facialEquipmentInfos);
    for (const auto& slot : dressupInfo->faceOrnamentEquipmentInfos) collect(slot.second);
    for (const auto& slot : dressupInfo->clothingEquipmentInfos) collect(slot.second);
    return {ids.begin(), ids.end()};
}

Ref<AvatarInfo> AvatarInfo::Copy() const {
    auto copy = New<AvatarInfo>(*this);
    copy->dressupInfo = CloneIt(dressupInfo);
    return copy;
}

Ref<AvatarInfo> AvatarInfo::Copy(Ref<DressupInfo> dress, std::string_view extra) const {
    auto copy = New<AvatarInfo>(*this);
    copy->uid = fmt::format("{}_Copy_{}", uid, extra);
    // Taken as it is, not cloned, so a later change to the look shows in this copy too. With uid
    // "7" and extra "shop", the id is "7_Copy_shop".
    copy->dressupInfo = std::move(dress);
    return copy;
}

}  // namespace diorama
