#pragma once

#include "avatar/model/avatar_data.h"
#include "catalog/forward.h"
#include "services/users/equipment_conf.h"

namespace diorama {

/// Questions about the slots of dress assets.
namespace ActorTools {

/// Null for an unknown asset, and for one that is not worn.
const cfg::SlotType* GetSlotConfigByAssetId(std::string_view assetId);

bool CheckIsBodyOrHairOrMoustache(const cfg::SlotType& data);

/// Whether it is the face, eyes, nose, mouth or ears. The eyebrows do not count.
bool CheckIsWuGuan(const cfg::SlotType& data);

/// The clothes among them that pose a hand.
AssetIds GetHandTypeCloth(const AssetIds& assetIds);

}  // namespace ActorTools

namespace ActorHelper {

/// The weight that a cloth gives the head's blend shape; 0 if its row has no number there.
float HeadBsWeight(const ::Asset::Cloth& item);

/// Empty for a null row.
Ref<ClothingConf> Cloth2ClothingConf(const ::Asset::Cloth* item, std::string assetId);

}  // namespace ActorHelper
}  // namespace diorama
